#include "platform/XmlParse.h"

#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <mutex>

#include "platform/Text.h"
#include "platform/XmlMarkup.h"

namespace quorlen::platform {
namespace {

thread_local std::string lastMessage;

void KeepMessage(void*, xmlErrorPtr error) {
    if (error != nullptr && error->message != nullptr) lastMessage = Trim(error->message);
}

// The printf-style channel: what libxml2 sends here it also reports through
// the structured one, or it is a debugging aid.
void DropMessage(void*, const char*, ...) {}

// Called by the parser as soon as it has read "<!DOCTYPE name ...": the parse
// stops there, so not one declaration of the subset is looked at.
void StopAtDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxt*>(context);
    *static_cast<bool*>(ctxt->_private) = true;
    xmlStopParser(ctxt);
}

// Where a streaming parser records that it met a DOCTYPE: no two parses of a
// thread run at once.
thread_local bool streamedDoctype = false;

// No NOENT (entities stay unexpanded), no DTDLOAD, no HUGE; NONET refuses any
// fetch over the network.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Just past the ">" that closes a tag, counting the quoted values on the
// way: every attribute and every namespace declaration has exactly one, and a
// quoted value may hold ">". The text's end when the tag does not close
// (libxml2 then refuses the text).
size_t PastClose(std::string_view text, size_t from, size_t& values) {
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
            ++values;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

// One pass over the markup, skipping what holds no tags as the element scan
// does, so that no text reaches libxml2 with an element it would take the
// square of its size to build.
void RefuseCrowdedElements(std::string_view text) {
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        if (const std::optional<OpaqueMarkup> opaque = OpaqueMarkupAt(text, i)) {
            if (opaque->end == std::string_view::npos) return;
            i = opaque->end;
            continue;
        }
        size_t values = 0;
        i = PastClose(text, i + 1, values);
        if (values > kMaxAttributesPerElement) throw XmlTooManyAttributes();
    }
}

void XmlDocFree::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

XmlDoctypeRefused::XmlDoctypeRefused()
    : Exception("XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa") {}

XmlNulRefused::XmlNulRefused()
    : Exception("XML recusado: o documento traz um caractere nulo, que nenhum texto XML admite") {}

XmlTooManyAttributes::XmlTooManyAttributes()
    : Exception("XML recusado: um elemento traz mais de " + std::to_string(kMaxAttributesPerElement) +
                " atributos e declarações de espaço de nomes, o que nenhum leiaute fiscal usa") {}

void QuietLibxml() {
    static std::once_flag threadsToCome;
    std::call_once(threadsToCome, [] {
        xmlThrDefSetStructuredErrorFunc(nullptr, KeepMessage);
        xmlThrDefSetGenericErrorFunc(nullptr, DropMessage);
    });
    if (xmlStructuredError != KeepMessage) xmlSetStructuredErrorFunc(nullptr, KeepMessage);
    if (xmlGenericError != DropMessage) xmlSetGenericErrorFunc(nullptr, DropMessage);
}

const std::string& LastLibxmlMessage() { return lastMessage; }

Exception InvalidXml(_xmlParserCtxt* ctxt) {
    const xmlError* error = xmlCtxtGetLastError(ctxt);
    const std::string reason = error != nullptr && error->message != nullptr ? Trim(error->message)
                               : !lastMessage.empty()                        ? lastMessage
                                                                             : std::string("documento vazio");
    return Exception("XML inválido: " + reason);
}

bool OpensAsWideEncoding(std::string_view text) {
    return (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0')) || text.starts_with("\xFE\xFF") ||
           text.starts_with("\xFF\xFE");
}

void RefuseNul(std::string_view text) {
    if (!OpensAsWideEncoding(text) && text.find('\0') != std::string_view::npos) throw XmlNulRefused();
}

namespace {

// What every parse of outside XML goes through before libxml2 sees the text.
void PassDoor(std::string_view text) {
    RefuseNul(text);
    RefuseCrowdedElements(text);
    QuietLibxml();
    lastMessage.clear();
}

}  // namespace

XmlDocPtr ParseOutsideXml(std::string_view text, const char* encoding) {
    PassDoor(text);
    XmlParserPtr ctxt(xmlNewParserCtxt());
    if (!ctxt) throw Exception("Falha ao criar o leitor de XML");
    bool doctype = false;
    ctxt->_private = &doctype;
    ctxt->sax->internalSubset = StopAtDoctype;
    XmlDocPtr doc(
        xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr, encoding, kOptions));
    if (doctype) throw XmlDoctypeRefused();
    if (!doc || xmlDocGetRootElement(doc.get()) == nullptr || !ctxt->wellFormed) throw InvalidXml(ctxt.get());
    return doc;
}

void XmlParserFree::operator()(_xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }

XmlParserPtr StreamingParser(std::string_view text, const char* encoding) {
    PassDoor(text);
    XmlParserPtr ctxt(xmlCreateMemoryParserCtxt(text.data(), static_cast<int>(text.size())));
    if (!ctxt) throw Exception("Falha ao criar o leitor de XML");
    xmlCtxtUseOptions(ctxt.get(), kOptions);
    if (encoding != nullptr) {
        xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding);
        if (handler != nullptr) xmlSwitchToEncoding(ctxt.get(), handler);
    }
    // The parser's own handlers would build the tree: only the DOCTYPE's
    // stays, and a reader plugs its own in front.
    *ctxt->sax = xmlSAXHandler{};
    ctxt->sax->initialized = XML_SAX2_MAGIC;
    ctxt->sax->internalSubset = StopAtDoctype;
    streamedDoctype = false;
    ctxt->_private = &streamedDoctype;
    return ctxt;
}

void EndStreamedXml(_xmlParserCtxt* ctxt) {
    if (streamedDoctype) throw XmlDoctypeRefused();
    if (!ctxt->wellFormed) throw InvalidXml(ctxt);
}

}  // namespace quorlen::platform
