#include "platform/XmlParse.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "platform/Text.h"

namespace quorlen::platform {
namespace {

struct ParserFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

// Called by the parser as soon as it has read "<!DOCTYPE name ...": the parse
// stops there, so not one declaration of the subset is looked at.
void StopAtDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxt*>(context);
    *static_cast<bool*>(ctxt->_private) = true;
    xmlStopParser(ctxt);
}

}  // namespace

void XmlDocFree::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

XmlDoctypeRefused::XmlDoctypeRefused()
    : Exception("XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa") {}

XmlDocPtr ParseOutsideXml(std::string_view text, const char* encoding) {
    std::unique_ptr<xmlParserCtxt, ParserFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) throw Exception("Falha ao criar o leitor de XML");
    bool doctype = false;
    ctxt->_private = &doctype;
    ctxt->sax->internalSubset = StopAtDoctype;
    // No NOENT (entities stay unexpanded), no DTDLOAD, no HUGE; NONET refuses
    // any fetch over the network.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    XmlDocPtr doc(
        xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr, encoding, options));
    if (doctype) throw XmlDoctypeRefused();
    if (!doc || xmlDocGetRootElement(doc.get()) == nullptr || !ctxt->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(ctxt.get());
        throw Exception("XML inválido: " + (error != nullptr && error->message != nullptr
                                                ? Trim(error->message)
                                                : std::string("documento vazio")));
    }
    return doc;
}

}  // namespace quorlen::platform
