/*
 * Checks addresses and produces header values, with no state kept between calls. EncodeHeaderText
 * blanks control characters, returns plain text as it is, and otherwise walks the line with
 * WordEnd, turning each stretch into one base64 word. FormatMailDate derives the weekday from the
 * platform's day count.
 */
#include "platform/mail/MailHeaders.h"

#include <cmath>
#include <cstdlib>

#include "platform/Base64.h"
#include "platform/Text.h"

namespace quorlen::platform::mail {
namespace {

constexpr std::string_view kAddressSpecials = "<>,;:\"()[]\\";

// Bytes of one encoded word: 45 bytes give 60 base64 characters, and with
// "=?UTF-8?B?" and "?=" the word stays within 75 characters.
constexpr size_t kBytesPerWord = 45;

bool IsPlainAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return text.find("=?") == std::string_view::npos;
}

// Where a word that starts at `start` may end: no further than kBytesPerWord
// on, and never inside a UTF-8 character.
size_t WordEnd(std::string_view text, size_t start) {
    // When byte 45 lies inside a character the end steps back: a two-byte character at 44 and 45
    // moves it to 44. Stopping at start + 1 makes the loop in EncodeHeaderText advance even on a
    // run of stray continuation bytes.
    size_t end = std::min(text.size(), start + kBytesPerWord);
    while (end < text.size() && end > start + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

std::string TwoDigits(int value) { return IntToStrZero(value, 2); }

}  // namespace

bool IsMailAddress(std::string_view address) {
    const size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so an address with UTF-8 letters is accepted.
        if (byte <= 0x20 || byte == 0x7F || kAddressSpecials.find(c) != std::string_view::npos) return false;
    }
    return true;
}

std::string EncodeHeaderText(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (IsPlainAscii(line)) return line;

    std::string encoded;
    for (size_t start = 0; start < line.size();) {
        const size_t end = WordEnd(line, start);
        // Readers drop the line break and blank between two encoded words, so the folded text
        // reads as one.
        if (!encoded.empty()) encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + EncodeBase64(std::string_view(line).substr(start, end - start)) + "?=";
        start = end;
    }
    return encoded;
}

std::string FormatMailDate(TDateTime local, int utcOffsetMinutes) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const DateParts parts = DecodeDateTime(local);
    // Day 0 of the platform's dates, 30 December 1899, was a Saturday.
    const long long days = static_cast<long long>(std::floor(DateOf(local)));
    // The 13 is 6 for Saturday plus 7 against a negative remainder: day 0 gives 13 % 7 = 6, "Sat",
    // and day -1 gives 12 % 7 = 5, "Fri".
    const int weekday = static_cast<int>(((days % 7) + 13) % 7);
    // The sign is written apart, from the original value: -180 gives "-0300" and -30 gives
    // "-0030", where the hours alone would lose it.
    const int offset = std::abs(utcOffsetMinutes);
    return std::string(kDays[weekday]) + ", " + TwoDigits(parts.day) + " " + kMonths[parts.month - 1] + " " +
           std::to_string(parts.year) + " " + TwoDigits(parts.hour) + ":" + TwoDigits(parts.minute) + ":" +
           TwoDigits(parts.second) + " " + (utcOffsetMinutes < 0 ? "-" : "+") + TwoDigits(offset / 60) +
           TwoDigits(offset % 60);
}

}  // namespace quorlen::platform::mail
