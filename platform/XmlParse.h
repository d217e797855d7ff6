#pragma once
// The one door through which XML from outside the program reaches libxml2:
// the object model and the signature check parse their trees through it, the
// schema validation streams the text through it with no tree. Network access is off, no DTD is loaded and no entity expanded;
// a document that declares a DOCTYPE is refused outright, since no fiscal
// layout has one and its internal entities are the way a small text grows
// into gigabytes when a field is read.
//
// libxml2 2.9 spends the square of an element's attribute and namespace
// declaration count building it (a few hundred thousand take most of a
// minute), so the door counts them first, in one pass over the text, and
// refuses an element no layout comes near.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Exception.h"

struct _xmlDoc;
struct _xmlParserCtxt;

namespace quorlen::platform {

struct XmlDocFree {
    void operator()(_xmlDoc* doc) const;
};
using XmlDocPtr = std::unique_ptr<_xmlDoc, XmlDocFree>;

// The most attributes and namespace declarations, together, that one element
// of outside XML may carry. The fiscal layouts put a handful on an element.
inline constexpr size_t kMaxAttributesPerElement = 256;

// Raised for a document that declares a DOCTYPE.
class XmlDoctypeRefused : public Exception {
public:
    XmlDoctypeRefused();
};

// Raised for a text holding a NUL character, which no XML text may hold:
// libxml2 ends a text in memory at its first NUL, so what follows it would be
// seen by a reader that reads on and by no parser.
class XmlNulRefused : public Exception {
public:
    XmlNulRefused();
};

// Raises XmlNulRefused for a text in a byte encoding (UTF-8 or a single-byte
// one) that holds a NUL. A text that opens as UTF-16 or UCS-4 does (its byte
// order mark, or a NUL among its first two bytes, as a parser tells them) is
// decoded whole, a NUL character in it being an error there, and passes.
void RefuseNul(std::string_view text);
// Whether the text opens as UTF-16 or UCS-4, as a parser tells: a byte order
// mark, or a NUL among its first two bytes.
bool OpensAsWideEncoding(std::string_view text);

// Raised for an element with more than kMaxAttributesPerElement attributes and
// namespace declarations.
class XmlTooManyAttributes : public Exception {
public:
    XmlTooManyAttributes();
};

// The parsed document, with a root element. encoding, when given, overrides
// what the text declares. Raises XmlNulRefused and XmlTooManyAttributes before
// libxml2 sees the text, XmlDoctypeRefused at the DOCTYPE, before anything declared in it is
// read, and Exception "XML inválido: <reason>" for a text that is not well
// formed or has no root element.
XmlDocPtr ParseOutsideXml(std::string_view text, const char* encoding = nullptr);

// The door's first check, for a reader of its own (the streaming one):
// raises XmlTooManyAttributes for an element no layout comes near.
void RefuseCrowdedElements(std::string_view text);

struct XmlParserFree {
    void operator()(_xmlParserCtxt* ctxt) const;
};
using XmlParserPtr = std::unique_ptr<_xmlParserCtxt, XmlParserFree>;

// A parser of the text that builds no tree, for a reader that takes the
// parse's events itself (the schema validator, through xmlSchemaSAXPlug):
// the text has passed the door's checks, and the parser reads as
// ParseOutsideXml's does (no network, no DTD, no entity expanded, a DOCTYPE
// stops it). Run it with xmlParseDocument, then EndStreamedXml.
XmlParserPtr StreamingParser(std::string_view text, const char* encoding = nullptr);
// Raises what ParseOutsideXml raises for the text the parser has just read.
void EndStreamedXml(_xmlParserCtxt* ctxt);

// "XML inválido: <reason>" for a parse that failed, with libxml2's reason.
Exception InvalidXml(_xmlParserCtxt* ctxt);

// From now on libxml2's messages on the calling thread, and on threads that
// first use libxml2 after this call, go to a handler that keeps the last one
// (LastLibxmlMessage) and never to stderr. Every entry point into libxml2
// calls it, so a thread is quiet before its first parse.
void QuietLibxml();

// The last message libxml2 gave on this thread since QuietLibxml, trimmed.
const std::string& LastLibxmlMessage();

}  // namespace quorlen::platform
