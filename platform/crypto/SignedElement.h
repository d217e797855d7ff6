#pragma once
// Which element a signature check vouches for. A signature covers the
// element its reference names by Id; the document's readers read the first
// element of that name in document order (comments, CDATA sections and
// processing instructions hold no elements, for the readers as for the
// parser). The two are the same element only when the document leaves no
// choice: one element of that name under a parent of the signed one's name,
// one element with that Id. A second one,
// signed or not, would let a reader show values the signature never covered,
// while a checker that resolves the reference its own way (xmlsec1 registers
// Ids on the element it is told to) still says the signature holds.
#include <string>
#include <string_view>

#include "platform/Xml.h"

namespace quorlen::platform::crypto {

// "" when no element under root other than signedElement has its local name
// under a parent of its parent's name, and none other carries its idAttribute
// value; else the reason in Portuguese.
std::string AmbiguousSignedElement(const XmlNode& root, const XmlNode& signedElement, std::string_view idAttribute);

// The same over a whole text, for a check that verifies a part cut out of
// it: the first element of localName is the signed one, and any other
// element of that name, under any parent, makes the text ambiguous. "" also when the text
// holds no such element (the check then fails on its own); the reason the
// parser gives when the text does not parse. The text's bytes are decoded as
// every reader decodes them (DecodeXml).
std::string AmbiguousSignedElement(std::string_view xml, std::string_view localName, std::string_view idAttribute);

}  // namespace quorlen::platform::crypto
