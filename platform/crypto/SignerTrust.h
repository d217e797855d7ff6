#pragma once
// Who may sign a document: the signature's certificate must chain to trusted
// authorities at the moment the document says it was made, as an
// independent XML-signature checker given the same authorities would demand.
#include <openssl/x509.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Xml.h"
#include "platform/crypto/CertificateChain.h"

namespace quorlen::platform::crypto {

struct SignerTrust {
    TrustedBundles trusted;
    // Local names of elements inside the signed one whose text (an XML date
    // or date-time) is the moment of signing: the first element found, in
    // this order, decides; without any (or with an unreadable one) the
    // clock's present moment does.
    std::vector<std::string> momentElements;
};

// "" when the signer's chain holds at the signed element's moment, else the
// reason in Portuguese, beginning "Assinante não confiável".
std::string CheckSigner(X509* signer, XmlNode signedElement, const SignerTrust& trust);

// The instant of an XML date ("2024-05-10") or date-time
// ("2024-05-10T10:20:30-03:00", fractions and "Z" allowed); a text without an
// offset is taken at the computer's offset, a date at its start. nullopt for
// any other text.
std::optional<std::time_t> ParseXmlInstant(std::string_view text);

}  // namespace quorlen::platform::crypto
