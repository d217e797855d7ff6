#pragma once
// What signing needs of a text, found in one streaming pass with no tree
// (XmlCanonical.h): the element that receives the signature, the signed
// element, its Id and canonical form, and a Signature already there; and the
// canonical form of the filled signature's SignedInfo as it will stand in the
// document.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/XmlCanonical.h"

namespace quorlen::platform::crypto {

// Local names; an empty one takes the default (see XmlSignaturePlace).
struct SigningNames {
    std::string_view docElement;
    std::string_view infElement;
    std::string_view signatureNode;
    std::string_view idAttribute;
};

inline constexpr std::string_view kDsigNamespace = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr size_t kNoElement = static_cast<size_t>(-1);

class SigningScan final : public XmlCanonicalHandler {
public:
    // Reads xml and writes infElement's canonical form into canonical (the
    // Signature docElement already has left out when it lies inside). Raises
    // what XmlEventReader::Read raises; returns false when the text breaks
    // the namespace rules.
    bool Run(XmlEventReader& reader, std::string_view xml, const SigningNames& names, std::string& canonical);

    // Positions count the elements in document order from 0; kNoElement when
    // not found.
    size_t DocElement() const { return docElement_; }
    size_t InfElement() const { return infElement_; }
    size_t Signature() const { return signature_; }
    // The qualified names, as written.
    const std::string& DocElementName() const { return docName_; }
    const std::string& InfElementName() const { return infName_; }
    const std::string& SignatureName() const { return signatureName_; }
    // infElement's Id attribute (the first of that local name); empty when it has none.
    const std::string& Id() const { return id_; }
    // The namespaces and xml: attributes in scope at docElement, written as
    // attributes of a start tag.
    const std::string& Context() const { return context_; }

private:
    Choice Choose(const XmlEventElement& element) override;
    void Closing() override;
    void KeepContext();

    SigningNames names_;
    size_t count_ = 0;
    size_t docElement_ = kNoElement, infElement_ = kNoElement, signature_ = kNoElement;
    size_t docDepth_ = 0;
    bool docOpen_ = false;
    std::string docName_, infName_, signatureName_, id_, context_;
    std::vector<const XmlScope::Binding*> bindings_;
    std::vector<const XmlScope::XmlAttribute*> xmlAttributes_;
};

// The canonical form of the SignedInfo of the Signature element named
// signatureNode in the signature text, as it stands under an element whose
// scope SigningScan::Context gives. Raises Exception "Modelo da assinatura
// inválido..." when the text has no such element.
class SignedInfoScan final : public XmlCanonicalHandler {
public:
    void Run(XmlEventReader& reader, std::string_view context, std::string_view signature,
             std::string_view signatureNode, std::string& canonical);

private:
    Choice Choose(const XmlEventElement& element) override;
    void Closing() override;

    std::string_view signatureNode_;
    std::string text_;
    size_t signatureDepth_ = 0;
    bool signatureSeen_ = false, found_ = false;
};

}  // namespace quorlen::platform::crypto
