/*
 * Turns the raw text of a message into a tree of parts. ParseMime reads the headers, then either
 * splits a multipart body at its boundary and calls itself on each piece, or decodes the body by
 * its transfer encoding. The splitting works on views into the caller's text, while the finished
 * parts own their strings. Encoded words in headers stay as they came until DecodeHeaderWords is
 * called on a value.
 */
#include "tests/support/MimeMessage.h"

#include "platform/Base64.h"
#include "platform/Text.h"

namespace quorlen::test {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "=XX" is a byte, "=" at the end of a line a soft break; with underscores
// (the Q form of header words) "_" is a blank.
std::string DecodeQuotedPrintable(std::string_view text, bool underscores) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' && underscores) {
            out += ' ';
        } else if (c != '=') {
            out += c;
        } else if (text.substr(i + 1, 2) == "\r\n") {
            // Skips the CR LF, and the loop's own step passes the "=".
            i += 2;
        } else if (text.substr(i + 1, 1) == "\n") {
            i += 1;
        } else if (i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Headers up to the first empty line, continuation lines joined to theirs;
// `rest` is left at the body.
std::vector<std::pair<std::string, std::string>> ReadHeaders(std::string_view text, std::string_view& rest) {
    std::vector<std::pair<std::string, std::string>> headers;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        if (line.empty()) break;
        if ((line[0] == ' ' || line[0] == '\t') && !headers.empty()) {
            // The leading blank stays, so "a" continued by " b" reads "a b".
            headers.back().second += std::string(line);
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            headers.emplace_back(platform::Trim(line.substr(0, colon)), platform::Trim(line.substr(colon + 1)));
        }
    }
    // After a last line without a line feed, pos is one past the end, where substr would throw.
    rest = pos < text.size() ? text.substr(pos) : std::string_view();
    return headers;
}

// The bodies between the delimiter lines of a multipart body.
std::vector<std::string_view> SplitMultipart(std::string_view body, const std::string& boundary) {
    const std::string delimiter = "--" + boundary;
    std::vector<std::string_view> parts;
    size_t pos = body.find(delimiter);
    // With boundary "b" and the body "--b\r\nA\r\n--b--", the first delimiter is at 0 and its line
    // ends at 4. The next one is found from the line feed at 7, and the CR at 6 is cut, which
    // leaves "A". At 8 the delimiter is followed by "--", which ends the loop. Text before the
    // first delimiter is skipped.
    while (pos != std::string_view::npos && body.substr(pos + delimiter.size(), 2) != "--") {
        const size_t start = body.find('\n', pos);
        if (start == std::string_view::npos) break;
        const size_t next = body.find("\n" + delimiter, start + 1);
        if (next == std::string_view::npos) break;
        size_t end = next;
        // The line break before a delimiter belongs to the delimiter, not to the part.
        if (end > start + 1 && body[end - 1] == '\r') --end;
        parts.push_back(body.substr(start + 1, end - start - 1));
        pos = next + 1;
    }
    return parts;
}

}  // namespace

std::string MimePart::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (platform::SameText(n, name)) return v;
    return {};
}

std::string MimePart::ContentType() const {
    const std::string value = Header("Content-Type");
    if (value.empty()) return "text/plain";
    // Without a ";" find gives npos and substr takes the whole value.
    return platform::LowerCaseAscii(platform::Trim(std::string_view(value).substr(0, value.find(';'))));
}

std::string MimePart::Parameter(std::string_view header, std::string_view name) const {
    const std::string value = Header(header);
    size_t pos = value.find(';');
    while (pos != std::string::npos) {
        const size_t equals = value.find('=', pos);
        if (equals == std::string::npos) return {};
        const std::string key = platform::Trim(std::string_view(value).substr(pos + 1, equals - pos - 1));
        std::string found;
        size_t next;
        // A quoted value may itself hold a ";", so the search for the next parameter starts at the
        // closing quote: filename="a;b.xml" gives a;b.xml. The quotes are dropped and the text
        // between them is not trimmed.
        if (equals + 1 < value.size() && value[equals + 1] == '"') {
            const size_t close = value.find('"', equals + 2);
            found = value.substr(equals + 2, close - equals - 2);
            next = value.find(';', close);
        } else {
            next = value.find(';', equals);
            found = platform::Trim(std::string_view(value).substr(equals + 1, next - equals - 1));
        }
        if (platform::SameText(key, name)) return found;
        pos = next;
    }
    return {};
}

// The pointers lead into this tree, so they hold only while it lives and its parts are not
// changed.
std::vector<const MimePart*> MimePart::Leaves() const {
    if (parts.empty()) return {this};
    std::vector<const MimePart*> leaves;
    for (const MimePart& part : parts)
        for (const MimePart* leaf : part.Leaves()) leaves.push_back(leaf);
    return leaves;
}

MimePart ParseMime(std::string_view text) {
    MimePart part;
    std::string_view body;
    part.headers = ReadHeaders(text, body);
    if (platform::StartsText("multipart/", part.ContentType())) {
        // The boundary is taken through Parameter, which keeps its letter case; ContentType would
        // have lowered it, and the delimiters are matched exactly.
        for (std::string_view child : SplitMultipart(body, part.Parameter("Content-Type", "boundary")))
            part.parts.push_back(ParseMime(child));
        return part;
    }
    const std::string encoding = platform::LowerCaseAscii(part.Header("Content-Transfer-Encoding"));
    if (encoding == "base64")
        part.body = platform::DecodeBase64(body);
    else if (encoding == "quoted-printable")
        part.body = DecodeQuotedPrintable(body, false);
    else
        part.body = std::string(body);
    return part;
}

std::string DecodeHeaderWords(std::string_view value) {
    std::string out;
    bool afterWord = false;
    size_t pos = 0;
    while (pos < value.size()) {
        // Each search runs only if the one before it found something, so a missing piece ends up
        // as npos in close. In "=?UTF-8?Q?a_b?=" open is 0, charsetEnd 7, textStart 10 and close
        // 13; "a_b" becomes "a b" and pos moves to 15.
        const size_t open = value.find("=?", pos);
        const size_t charsetEnd = open == std::string_view::npos ? open : value.find('?', open + 2);
        const size_t textStart = charsetEnd == std::string_view::npos ? charsetEnd : charsetEnd + 3;
        // The search starts at the text, because in "?Q?=C3" the "?" before the text and its first
        // "=" would pass for the end of the word.
        const size_t close = textStart == std::string_view::npos ? textStart : value.find("?=", textStart);
        // With no complete word ahead, the remainder is copied unchanged, blanks included.
        if (close == std::string_view::npos || value[charsetEnd + 2] != '?') {
            out += value.substr(pos);
            break;
        }
        const std::string_view between = value.substr(pos, open - pos);
        // Blanks between two encoded words are no part of the text.
        if (!(afterWord && platform::Trim(between).empty())) out += between;
        // Clearing this bit makes an ASCII letter upper case, so "b" and "B" are the same form;
        // whatever is not B is read as Q.
        const char form = static_cast<char>(value[charsetEnd + 1] & ~0x20);
        const std::string_view encoded = value.substr(textStart, close - textStart);
        out += form == 'B' ? platform::DecodeBase64(encoded) : DecodeQuotedPrintable(encoded, true);
        afterWord = true;
        pos = close + 2;
    }
    return out;
}

}  // namespace quorlen::test
