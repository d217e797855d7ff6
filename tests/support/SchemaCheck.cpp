/*
 * Compiles the named schema, parses the text in memory and gathers libxml2's validation messages
 * into one string, releasing the libxml2 objects on the way out.
 */
#include "tests/support/SchemaCheck.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "tests/support/TestSupport.h"

namespace quorlen::test {

std::string SchemaErrors(const std::string& xml, const std::string& schema) {
    std::string errors;
    const std::string path = SchemaPath("nfe_PL_009_V4/" + schema).string();
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(path.c_str());
    xmlSchemaPtr parsed = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    if (parsed == nullptr) return "unreadable schema: " + path;
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(parsed);
    xmlSchemaSetValidStructuredErrors(
        vctxt, [](void* out, xmlErrorPtr e) { *static_cast<std::string*>(out) += e->message; }, &errors);
    // Text that is not well-formed gives no document and no validation message, so the suffix
    // keeps the result non-empty for it as for a failed validation.
    if (doc == nullptr || xmlSchemaValidateDoc(vctxt, doc) != 0) errors += " (invalid)";
    xmlSchemaFreeValidCtxt(vctxt);
    xmlFreeDoc(doc);
    xmlSchemaFree(parsed);
    return errors;
}

}  // namespace quorlen::test
