#pragma once
// Canonical XML 1.0 (inclusive, without comments) of one element of a parsed
// libxml2 document, in its document context: the namespaces and xml:
// attributes in scope from its ancestors are rendered on it, as an XML
// signature's reference needs.
//
// It uses libxml2's visibility-callback form, whose cost grows with the size of
// the element; the XPath node-set form grows with the square of the document.
#include <string>

struct _xmlNode;

namespace quorlen::platform {

// excluded (when given) is a subtree of element left out, as the
// enveloped-signature transform leaves out the Signature element.
std::string CanonicalizeElement(const _xmlNode* element, const _xmlNode* excluded = nullptr);
// The same into out, emptied first and keeping its capacity: a signer that
// canonicalises one document after another grows its text once.
void CanonicalizeElement(const _xmlNode* element, const _xmlNode* excluded, std::string& out);

}  // namespace quorlen::platform
