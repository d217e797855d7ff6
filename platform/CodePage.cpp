#include "platform/CodePage.h"

#include <array>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quorlen::platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252ToCodePoint(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : b;
}

int CodePointToWindows1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// Length of the UTF-8 sequence at s[i] and its code point; 0 when invalid.
size_t DecodeOne(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// How many bytes from s[from] on are ASCII. Documents and statements are
// mostly ASCII: sixty-four bytes at a time while no byte has its high bit
// set, then sixteen to find the first that has (eight without vector
// instructions). A whole document is scanned so before it is parsed, so the
// wide step keeps that pass a small part of the parse.
size_t AsciiRun(std::string_view s, size_t from) {
    size_t i = from;
#ifdef __SSE2__
    const auto load = [&](size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at)); };
    for (; i + 64 <= s.size(); i += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(load(i), load(i + 16)), _mm_or_si128(load(i + 32), load(i + 48)));
        if (_mm_movemask_epi8(any) != 0) break;
    }
    for (; i + 16 <= s.size(); i += 16) {
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(load(i)));
        if (high != 0) return i + static_cast<size_t>(__builtin_ctz(high)) - from;
    }
#endif
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i - from;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string Utf8ToCodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        const size_t len = DecodeOne(s, i, cp);
        if (len == 0) {
            out += kReplacement;
            ++i;
        } else {
            out += cp;
            i += len;
        }
    }
    return out;
}

std::string CodePointsToUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) AppendUtf8(out, cp);
    return out;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        i += AsciiRun(s, i);
        if (i == s.size()) break;
        char32_t cp;
        const size_t len = DecodeOne(s, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

namespace {

// Bytes of a single-byte code page in UTF-8, each byte past ASCII the code
// point `codePoint` gives it.
template <class CodePoint>
std::string SingleBytesToUtf8(std::string_view bytes, CodePoint codePoint) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t ascii = AsciiRun(bytes, i);
        out.append(bytes.substr(i, ascii));
        i += ascii;
        if (i < bytes.size()) AppendUtf8(out, codePoint(static_cast<unsigned char>(bytes[i])));
    }
    return out;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) { return SingleBytesToUtf8(bytes, Windows1252ToCodePoint); }

std::string Latin1ToUtf8(std::string_view bytes) {
    return SingleBytesToUtf8(bytes, [](unsigned char b) { return static_cast<char32_t>(b); });
}

std::string Utf8ToWindows1252(std::string_view s) {
    // One byte out for each character in, so never more bytes than came in:
    // the ASCII runs go across whole, the rest one character at a time, an
    // invalid byte as the "?" its replacement character would have become.
    std::string out(s.size(), '\0');
    size_t o = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t ascii = AsciiRun(s, i);
        std::memcpy(out.data() + o, s.data() + i, ascii);
        o += ascii;
        i += ascii;
        if (i == s.size()) break;
        char32_t cp;
        const size_t len = DecodeOne(s, i, cp);
        const int b = len == 0 ? -1 : CodePointToWindows1252(cp);
        out[o++] = b < 0 ? '?' : static_cast<char>(b);
        i += len == 0 ? 1 : len;
    }
    out.resize(o);
    return out;
}

bool FitsWindows1252(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        i += AsciiRun(s, i);
        if (i == s.size()) break;
        char32_t cp;
        const size_t len = DecodeOne(s, i, cp);
        if (len == 0 || CodePointToWindows1252(cp) < 0) return false;
        i += len;
    }
    return true;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    const auto alta = [](char32_t u) { return u >= 0xD800 && u < 0xDC00; };
    const auto baixa = [](char32_t u) { return u >= 0xDC00 && u < 0xE000; };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (alta(cp) && i + 3 < bytes.size() && baixa(unit(i + 2))) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (alta(cp) || baixa(cp)) {
            // A surrogate without its partner is no character: UTF-8 has no
            // form for it.
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    // A lone last byte is half a character: shown, not dropped unseen.
    if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
    return out;
}

std::optional<std::string> DecodeByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        // A mark before bytes that are not UTF-8 tells nothing: they are read
        // as Windows-1252, as unmarked text that is not UTF-8 is.
        const std::string_view texto = bytes.substr(3);
        return IsValidUtf8(texto) ? std::string(texto) : Windows1252ToUtf8(texto);
    }
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    return std::nullopt;
}

}  // namespace quorlen::platform
