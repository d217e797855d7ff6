#pragma once
// The one door through which XML from outside the program becomes a libxml2
// tree: the object model, schema validation and the signature check all parse
// through it. Network access is off, no DTD is loaded and no entity expanded;
// a document that declares a DOCTYPE is refused outright, since no fiscal
// layout has one and its internal entities are the way a small text grows
// into gigabytes when a field is read.
#include <memory>
#include <string_view>

#include "platform/Exception.h"

struct _xmlDoc;

namespace quorlen::platform {

struct XmlDocFree {
    void operator()(_xmlDoc* doc) const;
};
using XmlDocPtr = std::unique_ptr<_xmlDoc, XmlDocFree>;

// Raised for a document that declares a DOCTYPE.
class XmlDoctypeRefused : public Exception {
public:
    XmlDoctypeRefused();
};

// The parsed document, with a root element. encoding, when given, overrides
// what the text declares. Raises XmlDoctypeRefused at the DOCTYPE, before
// anything declared in it is read, and Exception "XML inválido: <reason>" for
// a text that is not well formed or has no root element.
XmlDocPtr ParseOutsideXml(std::string_view text, const char* encoding = nullptr);

}  // namespace quorlen::platform
