#pragma once
// The witness of the signer's streaming canonical form: libxml2's
// canonicalisation over a tree of the same text, with the signed element,
// the element that receives the signature and the Signature already there
// found in the tree as the signer finds them. Header only, so that the fuzz
// targets use it too.
#include <libxml/tree.h>

#include <string>
#include <string_view>

#include "platform/XmlC14N.h"
#include "platform/XmlParse.h"
#include "platform/crypto/SigningScan.h"

namespace quorlen::test {

inline std::string_view NodeName(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// The first element of that local name at or under node, in document order.
inline const xmlNode* FirstElementNamed(const xmlNode* node, std::string_view name) {
    if (NodeName(node) == name) return node;
    for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (const xmlNode* found = FirstElementNamed(c, name)) return found;
    }
    return nullptr;
}

// The first child element of that local name, in the signature namespace
// when dsig.
inline const xmlNode* ChildNamed(const xmlNode* parent, std::string_view name, bool dsig) {
    for (const xmlNode* c = parent == nullptr ? nullptr : parent->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || NodeName(c) != name) continue;
        if (!dsig ||
            (c->ns != nullptr && reinterpret_cast<const char*>(c->ns->href) == platform::crypto::kDsigNamespace))
            return c;
    }
    return nullptr;
}

struct TreeSigningPlace {
    platform::XmlDocPtr doc;
    const xmlNode* docElement = nullptr;
    const xmlNode* infElement = nullptr;
    const xmlNode* signature = nullptr;
};

// names' signatureNode must be given.
inline TreeSigningPlace FindInTree(std::string_view xml, const platform::crypto::SigningNames& names) {
    TreeSigningPlace place{platform::ParseOutsideXml(xml, "UTF-8")};
    const xmlNode* root = xmlDocGetRootElement(place.doc.get());
    place.docElement = names.docElement.empty() ? root : FirstElementNamed(root, names.docElement);
    if (place.docElement == nullptr) return place;
    place.infElement =
        names.infElement.empty() ? place.docElement : FirstElementNamed(place.docElement, names.infElement);
    place.signature = ChildNamed(place.docElement, names.signatureNode, true);
    return place;
}

// infElement's canonical form with the Signature of docElement left out;
// empty when an element is missing.
inline std::string TreeCanonicalForm(std::string_view xml, const platform::crypto::SigningNames& names) {
    const TreeSigningPlace place = FindInTree(xml, names);
    return place.infElement == nullptr ? std::string()
                                       : platform::CanonicalizeElement(place.infElement, place.signature);
}

// The canonical form of the SignedInfo of the Signature under docElement in
// a signed text.
inline std::string TreeCanonicalSignedInfo(std::string_view xml, const platform::crypto::SigningNames& names) {
    const TreeSigningPlace place = FindInTree(xml, names);
    const xmlNode* signedInfo = ChildNamed(place.signature, "SignedInfo", false);
    return signedInfo == nullptr ? std::string("(no SignedInfo)") : platform::CanonicalizeElement(signedInfo);
}

// A signature template with empty values, as a signer fills it.
inline std::string SignatureTemplate(std::string_view id) {
    return "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
           "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
           "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
           "<Reference URI=\"#" +
           std::string(id) +
           "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
           "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue></DigestValue>"
           "</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate>"
           "</X509Certificate></X509Data></KeyInfo></Signature>";
}

}  // namespace quorlen::test
