#include "tests/support/SchemaCheck.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "tests/support/TestSupport.h"

namespace quorlen::test {

std::string SchemaErrors(const std::string& xml, const std::string& esquema) {
    std::string erros;
    const std::string caminho = SchemaPath("nfe_PL_009_V4/" + esquema).string();
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(caminho.c_str());
    xmlSchemaPtr schema = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    if (schema == nullptr) return "esquema ilegível: " + caminho;
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(
        vctxt, [](void* out, xmlErrorPtr e) { *static_cast<std::string*>(out) += e->message; }, &erros);
    if (doc == nullptr || xmlSchemaValidateDoc(vctxt, doc) != 0) erros += " (inválido)";
    xmlSchemaFreeValidCtxt(vctxt);
    xmlFreeDoc(doc);
    xmlSchemaFree(schema);
    return erros;
}

}  // namespace quorlen::test
