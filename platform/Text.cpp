#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/CodePage.h"

namespace quorlen::platform {

namespace {

size_t LibrarySearch(std::string_view s, std::string_view sub, size_t from) {
    const void* found = memmem(s.data() + from, s.size() - from, sub.data(), sub.size());
    return found == nullptr ? std::string_view::npos : static_cast<size_t>(static_cast<const char*>(found) - s.data());
}

// False starts (places where the characters tried match and the rest of sub
// does not) are allowed a few at once, then one per so many bytes passed (per
// sub's length, for a longer sub): about what the next way of searching
// spends on those bytes. Past that budget the next way takes over, and the
// last, the C library's substring search, stays linear whatever the text
// holds.
class FalseStarts {
public:
    FalseStarts(size_t start, size_t bytesEach, size_t subSize)
        : start_(start), bytesEach_(std::max(bytesEach, subSize)) {}
    bool Allowed(size_t at) { return ++count_ <= kFree + (at - start_) / bytesEach_; }

private:
    static constexpr size_t kFree = 4;
    size_t start_;
    size_t bytesEach_;
    size_t count_ = 0;
};

// Sixteen places at a time, each kept only when sub's first, middle and last
// characters all stand where they would: in markup the first alone ("<")
// matches every few bytes, the three together seldom. sub has two
// characters at least.
size_t SearchByThreeCharacters(std::string_view s, std::string_view sub, size_t from) {
#ifdef __SSE2__
    const char* const data = s.data();
    FalseStarts falseStarts(from, 16, sub.size());
    const size_t middleOffset = sub.size() / 2;
    const size_t lastOffset = sub.size() - 1;
    const __m128i first = _mm_set1_epi8(sub.front());
    const __m128i middle = _mm_set1_epi8(sub[middleOffset]);
    const __m128i last = _mm_set1_epi8(sub.back());
    const auto matches = [data](size_t at, __m128i character) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)), character);
    };
    for (; from + lastOffset + 16 <= s.size(); from += 16) {
        unsigned places = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(matches(from, first), matches(from + middleOffset, middle)),
                                            matches(from + lastOffset, last))));
        for (; places != 0; places &= places - 1) {
            const size_t at = from + static_cast<size_t>(__builtin_ctz(places));
            if (std::memcmp(data + at + 1, sub.data() + 1, sub.size() - 2) == 0) return at;
            if (!falseStarts.Allowed(at)) return LibrarySearch(s, sub, at + 1);
        }
    }
#endif
    // The last few places (or all, without vector instructions).
    return LibrarySearch(s, sub, from);
}

}  // namespace

size_t FindText(std::string_view s, std::string_view sub, size_t from) {
    constexpr size_t npos = std::string_view::npos;
    if (from > s.size()) return npos;
    if (sub.empty()) return from;
    if (sub.size() > s.size() - from) return npos;
    // First the first character's places one by one, the C library's
    // character search skipping what lies between them: the fastest way
    // while that character is rare.
    const char* const data = s.data();
    const size_t last = s.size() - sub.size();
    FalseStarts falseStarts(from, 64, sub.size());
    for (;;) {
        const void* first = std::memchr(data + from, sub[0], last + 1 - from);
        if (first == nullptr) return npos;
        from = static_cast<size_t>(static_cast<const char*>(first) - data);
        if (std::memcmp(data + from + 1, sub.data() + 1, sub.size() - 1) == 0) return from;
        if (++from > last) return npos;
        if (!falseStarts.Allowed(from)) return SearchByThreeCharacters(s, sub, from);
    }
}

int Pos(std::string_view sub, std::string_view s, int offset) {
    if (sub.empty() || offset < 1 || static_cast<size_t>(offset) > s.size()) return 0;
    const size_t found = FindText(s, sub, static_cast<size_t>(offset - 1));
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

int PosLast(std::string_view sub, std::string_view s) {
    if (sub.empty()) return 0;
    const auto found = s.rfind(sub);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string Copy(std::string_view s, int index, int count) { return std::string(CopyView(s, index, count)); }

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }
std::string TrimLeft(std::string_view s) { return std::string(TrimLeftView(s)); }
std::string TrimRight(std::string_view s) { return std::string(TrimRightView(s)); }

std::string UpperCaseAscii(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = UpperAscii(c);
    return out;
}

std::string LowerCaseAscii(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

std::string UpperCaseText(std::string_view s) {
    std::u32string cps = Utf8ToCodePoints(s);
    for (auto& cp : cps) {
        if (cp >= U'a' && cp <= U'z') cp -= 32;
        else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 32;
    }
    return CodePointsToUtf8(cps);
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameText(prefix, s.substr(0, prefix.size()));
}

std::string OnlyNumber(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (IsDigit(c)) out += c;
    return out;
}

std::string OnlyAlphaNum(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (IsDigit(c) || IsLetter(c)) out += c;
    return out;
}

bool StrIsNumber(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); }

namespace {
// Plain letter for each code point from U+00C0 to U+00FF; 0 keeps the character.
constexpr std::string_view kLatin1Plain =
    "AAAAAAACEEEEIIII"     // C0-CF
    "DNOOOOO\0OUUUUY\0s"   // D0-DF
    "aaaaaaaceeeeiiii"     // E0-EF
    "dnooooo\0ouuuuy\0y";  // F0-FF
}  // namespace

std::string RemoveAccents(std::string_view s) {
    std::u32string cps = Utf8ToCodePoints(s);
    for (auto& cp : cps) {
        if (cp >= 0xC0 && cp <= 0xFF) {
            const char plain = kLatin1Plain[cp - 0xC0];
            if (plain != '\0') cp = static_cast<unsigned char>(plain);
        } else if (cp == 0xBA) {
            cp = U'o';
        } else if (cp == 0xAA) {
            cp = U'a';
        }
    }
    return CodePointsToUtf8(cps);
}

static bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int LengthCP(std::string_view s) {
    // The writer measures every value it writes: eight bytes at a time, a
    // continuation byte (10xxxxxx) is the one whose top bit is set and the
    // next bit clear, and the marked bytes are summed into the top byte.
    constexpr uint64_t kTopos = 0x8080808080808080;
    size_t continuacoes = 0;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= s.size(); i += sizeof(uint64_t)) {
        uint64_t palavra = 0;
        std::memcpy(&palavra, s.data() + i, sizeof palavra);
        const uint64_t marcas = palavra & ~(palavra << 1) & kTopos;
        continuacoes += ((marcas >> 7) * 0x0101010101010101) >> 56;
    }
    for (; i < s.size(); ++i)
        if (IsContinuation(s[i])) ++continuacoes;
    return static_cast<int>(s.size() - continuacoes);
}

std::string LeftCP(std::string_view s, int n) {
    if (n <= 0) return {};
    size_t i = 0;
    int seen = 0;
    for (; i < s.size(); ++i) {
        if (!IsContinuation(s[i])) {
            if (seen == n) break;
            ++seen;
        }
    }
    return std::string(s.substr(0, i));
}

std::string PadLeft(std::string_view s, int width, char fill) {
    const int len = LengthCP(s);
    if (len >= width) return LeftCP(s, width);
    return std::string(static_cast<size_t>(width - len), fill) + std::string(s);
}

std::string PadRight(std::string_view s, int width, char fill) {
    const int len = LengthCP(s);
    if (len >= width) return LeftCP(s, width);
    return std::string(s) + std::string(static_cast<size_t>(width - len), fill);
}

std::string ZeroPad(std::string_view s, int width) { return PadLeft(s, width, '0'); }

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    out.reserve(s.size());
    size_t start = 0;
    for (size_t at; (at = s.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        out.append(s.substr(start, at - start));
        out.append(to);
    }
    out.append(s.substr(start));
    return out;
}

std::string RemoveTags(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t start = 0;
    for (size_t open; (open = s.find('<', start)) != std::string_view::npos;) {
        const size_t close = s.find('>', open + 1);
        if (close == std::string_view::npos) break;
        out.append(s.substr(start, open - start));
        start = close + 1;
    }
    out.append(s.substr(start));
    return out;
}

std::vector<std::string_view> SplitLines(std::string_view s) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        lines.push_back(s.substr(start, i - start));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < s.size()) lines.push_back(s.substr(start));
    return lines;
}

std::string WithCrLfLines(std::string_view s) {
    std::string out = CrLfLineBreaks(s);
    if (!s.empty() && s.back() != '\r' && s.back() != '\n') out.append("\r\n");
    return out;
}

std::string CrLfLineBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 32 + 2);
    // Each break character is looked for with memchr, on its own: a text holds
    // few of them against its length, and a batch of coupons is all text.
    const char* const end = s.data() + s.size();
    const auto next = [end](const char* from, char c) {
        const void* found = from == end ? nullptr : std::memchr(from, c, static_cast<size_t>(end - from));
        return found == nullptr ? end : static_cast<const char*>(found);
    };
    const char* start = s.data();
    const char* cr = next(start, '\r');
    const char* lf = next(start, '\n');
    while (cr != end || lf != end) {
        const char* const lineBreak = std::min(cr, lf);
        out.append(start, lineBreak).append("\r\n");
        start = lineBreak + (lineBreak == cr && cr + 1 != end && cr[1] == '\n' ? 2 : 1);
        if (cr < start) cr = next(start, '\r');
        if (lf < start) lf = next(start, '\n');
    }
    return out.append(start, end);
}

std::string IntToStrZero(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) out.append(line).append("\r\n");
    return out;
}

}  // namespace quorlen::platform
