#pragma once
// Enveloped XML signatures (XML-DSig) over libxml2 and OpenSSL, as the tax
// authorities ask for them: one reference to the Id of the signed element,
// the enveloped-signature and inclusive C14N 1.0 transforms, an RSA signature
// and the signer's certificate in KeyInfo.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/XmlStructure.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/SignerTrust.h"
#include "platform/crypto/SigningScan.h"

namespace quorlen::platform::crypto {

// Local names (prefixes do not count); an empty one takes the default.
struct XmlSignaturePlace {
    std::string docElement;     // receives the Signature as its last child; default the root
    std::string infElement;     // the signed element, the first inside docElement; default docElement
    std::string signatureNode;  // the Signature element; default "Signature"
    std::string idAttribute;    // infElement's attribute (of no namespace) the reference names; default "Id"
};

struct XmlSignatureInput {
    XmlSignaturePlace place;
    // The Signature element for the signed element's Id, with empty
    // DigestValue, SignatureValue and X509Certificate, and algorithms that
    // agree with digest.
    std::function<std::string(std::string_view id)> signatureTemplate;
    DigestAlgorithm digest = DigestAlgorithm::Sha1;
    std::string certificateDer;
    // The raw signature of the canonical SignedInfo.
    std::function<std::string(std::string_view signedInfo)> sign;
};

// Signs one document after another with the same working memory: the text is
// read in one streaming pass that writes the signed element's canonical form
// as it goes (no tree is built), and the element list, the canonical texts
// and the parser's lists grow to the largest document signed and stay, so a
// batch pays for their pages once, whatever the allocator did with freed
// memory between two signatures. One signer serves one thread at a time.
class XmlSigner {
public:
    // Into out (its capacity reused; never xml's own storage; left as it was
    // when signing fails): the text with the filled Signature spliced in as
    // the last child of docElement, or in the place of the Signature
    // docElement already has; every other byte of the text is kept. The text
    // is read as UTF-8 whatever its declaration says; a text that breaks the
    // namespace rules is refused as one that is not well formed.
    // Raises Exception with a Portuguese message.
    void Sign(std::string_view xml, const XmlSignatureInput& input, std::string& out);
    // The filled Signature element the last Sign spliced into its text.
    std::string_view Signature() const { return signature_; }

private:
    XmlEventReader reader_;
    SigningScan scan_;
    SignedInfoScan signedInfoScan_;
    XmlStructure structure_;
    std::string canonical_;
    std::string signedInfo_;
    std::string signature_;
};

// Checks the signature that sits beside (or inside) infElement against the
// certificate it carries: "" when it holds, else the reason in Portuguese.
// The text's bytes are decoded as every reader decodes them (DecodeXml): the
// check holds for the characters a reader shows, and an encoding the program
// does not read raises its XmlEncodingRefused.
// The element checked is the first infElement in document order, the one the
// readers read; it is refused when another element has its name or its Id
// (AmbiguousSignedElement), since the signature could then hold for one and
// the fields be read from the other. Only what XmlSigner writes is accepted: a
// same-document reference to infElement's Id (the attribute of no namespace
// the readers read; one that names another attribute, a prefixed Id, is
// refused), the enveloped-signature and C14N 1.0 transforms, RSA with SHA-1,
// SHA-256 or SHA-512. With a signer trust, a signature that holds is also
// refused when its certificate does not chain to the trusted authorities
// (CheckSigner), so that a broken signature and an untrusted signer give
// different reasons.
std::string VerifyXmlSignature(std::string_view xml, const XmlSignaturePlace& place,
                               const SignerTrust* signer = nullptr);

}  // namespace quorlen::platform::crypto
