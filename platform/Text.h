#pragma once
// Text helpers with the platform's semantics. Text is UTF-8; positions count
// bytes from 1 with 0 for "not found" (the markers searched for are ASCII), while
// widths of fields count code points.
#include <string>
#include <string_view>
#include <vector>

namespace quorlen::platform {

// 0-based position of the first sub in s at or after `from`, npos when
// absent. The string's own search stops at every occurrence of sub's first
// character (in markup, at every "<"); this one tries those places only while
// they are rare, then the places where sub's first, middle and last
// characters all stand, sixteen at a time, and leaves a text of many false
// starts to the C library's search, which stays linear.
size_t FindText(std::string_view s, std::string_view sub, size_t from = 0);
// 1-based position of sub in s at or after offset; 0 when absent or sub is empty.
int Pos(std::string_view sub, std::string_view s, int offset = 1);
// 1-based position of the last occurrence of sub in s; 0 when absent.
int PosLast(std::string_view sub, std::string_view s);
// count bytes from the 1-based index; out-of-range parts are clipped, never raised.
std::string Copy(std::string_view s, int index, int count);
// The same stretch of s as Copy, without a copy.
inline std::string_view CopyView(std::string_view s, int index, int count) {
    if (index < 1) index = 1;
    if (count <= 0 || static_cast<size_t>(index) > s.size()) return {};
    return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

// Characters up to and including the blank (code <= 32) are trimmed.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// The same stretch of s, without a copy; inline, for the readers' hot paths.
inline std::string_view TrimLeftView(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    return s.substr(i);
}
inline std::string_view TrimRightView(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    return s.substr(0, n);
}
inline std::string_view TrimView(std::string_view s) { return TrimRightView(TrimLeftView(s)); }

// The ASCII letter upper-cased; any other byte as it is. One unsigned
// comparison and no branch: the field reader folds every tag it looks for.
constexpr char UpperAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return static_cast<char>(byte - (static_cast<unsigned char>(byte - 'a') < 26 ? 'a' - 'A' : 0));
}
std::string UpperCaseAscii(std::string_view s);
std::string LowerCaseAscii(std::string_view s);
// Upper case over ASCII and the accented letters of Latin-1.
std::string UpperCaseText(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view s);

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The white space XML allows between a name and what follows it: blank, tab, CR, LF.
constexpr bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Only the decimal digits of s.
std::string OnlyNumber(std::string_view s);
// Only the ASCII letters and digits of s.
std::string OnlyAlphaNum(std::string_view s);
// True when s is not empty and holds only decimal digits.
bool StrIsNumber(std::string_view s);

// Accented Latin letters become their plain letters ("ç" -> "c", "Ã" -> "A",
// "º" -> "o", "ª" -> "a"); other text is kept.
std::string RemoveAccents(std::string_view s);

// Number of code points of a UTF-8 text.
int LengthCP(std::string_view s);
// The first n code points.
std::string LeftCP(std::string_view s, int n);
// Cut to width code points, or padded with fill on the left (PadLeft) or right.
std::string PadLeft(std::string_view s, int width, char fill = ' ');
std::string PadRight(std::string_view s, int width, char fill = ' ');
// Cut to width code points, or zero-padded on the left.
std::string ZeroPad(std::string_view s, int width);

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// s without its markup: every "<" up to the next ">" removed, those two
// included; a "<" that no ">" closes stays.
std::string RemoveTags(std::string_view s);

// The lines of s, split at CR LF, CR or LF; a final line break adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view s);
// The lines of s, each one (the last included) ended by CR LF.
std::string WithCrLfLines(std::string_view s);
// s with each line break (CR LF, CR or LF) written CR LF; unlike
// WithCrLfLines, nothing is added after a last line without one.
std::string CrLfLineBreaks(std::string_view s);

// Decimal text of value with its digits left-padded with zeros to width; a
// minus sign stays in front of the zeros.
std::string IntToStrZero(long long value, int width);

// The lines joined, each one (the last included) ended by CR LF: the text a
// list of lines is written as.
std::string JoinCrLf(const std::vector<std::string>& lines);

}  // namespace quorlen::platform
