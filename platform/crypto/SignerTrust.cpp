/*
 * Decides whether a signer's certificate chain held at the time its document was signed.
 * CheckSigner takes that time from MomentOf, which reads it from the signed element or else from
 * the clock, has VerifyChain judge the chain at that instant, and words the verdict through the
 * problem table. The text parsing is strict, and times are brought to UTC before they are compared
 * with the certificates' validity.
 */
#include "platform/crypto/SignerTrust.h"

#include <charconv>
#include <chrono>

#include "platform/Clock.h"

namespace quorlen::platform::crypto {
namespace {

constexpr std::string_view kUntrusted = "Assinante não confiável: ";

struct ProblemText {
    CertificateProblem problem;
    std::string_view text;
    bool namesTheMoment;  // the moment follows the text
};

// A problem without a row here would give a message with no reason, only the detail. Texts that
// take the moment end in a blank because it is appended directly.
constexpr ProblemText kProblemTexts[] = {
    {CertificateProblem::NotTrusted, "o certificado da assinatura não leva a uma autoridade certificadora confiável",
     false},
    {CertificateProblem::Expired, "o certificado da assinatura, ou o de sua autoridade, estava vencido em ", true},
    {CertificateProblem::NotYetValid, "o certificado da assinatura, ou o de sua autoridade, ainda não valia em ", true},
    {CertificateProblem::Other, "o certificado da assinatura foi recusado", false},
};

// Reads the digits of text[from, from + count) into value.
bool Digits(std::string_view text, size_t from, size_t count, int& value) {
    if (text.size() < from + count) return false;
    const char* first = text.data() + from;
    const char* last = first + count;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars would accept a minus sign, so "-5" could pass for a two-digit field; testing the
    // first character refuses it, and end == last refuses "5x".
    return error == std::errc() && end == last && (*first >= '0' && *first <= '9');
}

std::time_t InstantOf(const DateParts& parts, int offsetMinutes) {
    using namespace std::chrono;
    const sys_days day{year{parts.year} / month{static_cast<unsigned>(parts.month)} /
                       std::chrono::day{static_cast<unsigned>(parts.day)}};
    const sys_seconds local = day + hours{parts.hour} + minutes{parts.minute} + seconds{parts.second};
    // The offset is subtracted because it counts minutes east of UTC: 10:20:30 at -03:00 is
    // 10:20:30 plus 180 minutes, 13:20:30 UTC.
    return system_clock::to_time_t(local - minutes{offsetMinutes});
}

// "+hh:mm", "-hh:mm" or "Z" into minutes east of UTC.
bool Offset(std::string_view text, int& minutes) {
    if (text == "Z") {
        minutes = 0;
        return true;
    }
    int h = 0, m = 0;
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':' || !Digits(text, 1, 2, h) ||
        !Digits(text, 4, 2, m) || h > 14 || m > 59)
        return false;
    // The sign covers hours and minutes together: "-03:30" gives -210.
    minutes = (text[0] == '-' ? -1 : 1) * (h * 60 + m);
    return true;
}

struct Moment {
    std::time_t at;
    std::string description;  // as the user is told it
};

// Depth first: a child's whole subtree is searched before its next sibling, so the match is the
// first in document order. An empty node means none.
XmlNode FindDescendant(const XmlNode& node, std::string_view localName) {
    for (const XmlNode& child : node.Children()) {
        if (child.LocalName() == localName) return child;
        if (XmlNode found = FindDescendant(child, localName)) return found;
    }
    return {};
}

Moment MomentOf(const XmlNode& signedElement, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const XmlNode element = FindDescendant(signedElement, name);
        if (!element) continue;
        const std::string text = element.Text();
        if (const auto at = ParseXmlInstant(text)) return {*at, text + " (" + name + ")"};
        // The first name found decides even when its text is unreadable: later names are not tried
        // and the clock is used.
        break;
    }
    DateParts now = DecodeDateTime(Now());
    now.millisecond = 0;
    return {InstantOf(now, Clock().LocalUtcOffsetMinutes()), "o momento presente"};
}

}  // namespace

std::optional<std::time_t> ParseXmlInstant(std::string_view text) {
    DateParts parts;
    if (!Digits(text, 0, 4, parts.year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        !Digits(text, 5, 2, parts.month) || !Digits(text, 8, 2, parts.day) ||
        !IsValidDate(parts.year, parts.month, parts.day))
        return std::nullopt;
    // Stands for texts that carry no offset; Offset replaces it when one follows the time.
    int offset = Clock().LocalUtcOffsetMinutes();
    if (text.size() == 10) return InstantOf(parts, offset);
    if (text.size() < 19 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || !Digits(text, 11, 2, parts.hour) ||
        !Digits(text, 14, 2, parts.minute) || !Digits(text, 17, 2, parts.second) || parts.hour > 23 ||
        parts.minute > 59 || parts.second > 59)
        return std::nullopt;
    std::string_view rest = text.substr(19);
    if (rest.starts_with('.')) {
        // Fractions are checked for digits and dropped: ".250-03:00" leaves "-03:00" for Offset.
        const size_t digits = rest.find_first_not_of("0123456789", 1);
        if (digits == 1) return std::nullopt;
        rest.remove_prefix(digits == std::string_view::npos ? rest.size() : digits);
    }
    // Whatever is left must be an offset in full, so trailing characters make the text unreadable.
    if (!rest.empty() && !Offset(rest, offset)) return std::nullopt;
    return InstantOf(parts, offset);
}

std::string CheckSigner(X509* signer, XmlNode signedElement, const SignerTrust& trust) {
    const Moment moment = MomentOf(signedElement, trust.momentElements);
    const ChainVerdict verdict = VerifyChain(signer, trust.trusted, moment.at);
    // An empty result is the only sign of acceptance; every refusal starts with kUntrusted.
    if (verdict.problem == CertificateProblem::None) return {};
    std::string reason;
    for (const auto& row : kProblemTexts)
        if (row.problem == verdict.problem)
            reason = std::string(row.text) + (row.namesTheMoment ? moment.description : "");
    return std::string(kUntrusted) + reason + " (" + verdict.detail + ")";
}

}  // namespace quorlen::platform::crypto
