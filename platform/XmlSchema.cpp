#include "platform/XmlSchema.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/XmlParse.h"

namespace quorlen::platform {
namespace {

using SchemaPtr = std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)>;

void Collect(void* out, xmlErrorPtr error) {
    if (error == nullptr || error->message == nullptr) return;
    auto* text = static_cast<std::string*>(out);
    if (!text->empty()) *text += "\n";
    *text += Trim(error->message);
}

// Compiled schemas are read-only once built, so validations may share them.
const xmlSchema* Compiled(const std::filesystem::path& schemaFile) {
    static std::mutex mutex;
    static std::map<std::string, SchemaPtr> cache;
    const std::string key = std::filesystem::absolute(schemaFile).lexically_normal().string();
    std::lock_guard lock(mutex);
    if (auto found = cache.find(key); found != cache.end()) return found->second.get();
    std::string errors;
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(xmlSchemaNewParserCtxt(key.c_str()),
                                                                                    xmlSchemaFreeParserCtxt);
    if (!parser) throw Exception("Falha ao ler o schema " + key);
    xmlSchemaSetParserStructuredErrors(parser.get(), Collect, &errors);
    SchemaPtr schema(xmlSchemaParse(parser.get()), xmlSchemaFree);
    if (!schema) throw Exception("Schema inválido: " + key + (errors.empty() ? "" : "\n" + errors));
    return cache.emplace(key, std::move(schema)).first->second.get();
}

}  // namespace

// The document is validated as the parser reads it, with no tree: a tree
// costs a block of memory per node and per text, far more than the
// validation itself. A text the parser refuses gives the parser's reason
// alone, whatever the validator said of its first part.
std::string ValidateWithSchema(std::string_view xml, const std::filesystem::path& schemaFile) {
    QuietLibxml();
    const xmlSchema* schema = Compiled(schemaFile);
    std::string errors;
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validator(
        xmlSchemaNewValidCtxt(const_cast<xmlSchema*>(schema)), xmlSchemaFreeValidCtxt);
    if (!validator) throw Exception("Falha ao criar o validador de schema");
    xmlSchemaSetValidStructuredErrors(validator.get(), Collect, &errors);
    XmlParserPtr parser;
    try {
        parser = StreamingParser(xml, "UTF-8");
    } catch (const Exception& e) {
        return e.what();
    }
    xmlSchemaSAXPlugPtr plug = xmlSchemaSAXPlug(validator.get(), &parser->sax, &parser->userData);
    if (plug == nullptr) throw Exception("Falha ao criar o validador de schema");
    xmlParseDocument(parser.get());
    xmlSchemaSAXUnplug(plug);
    try {
        EndStreamedXml(parser.get());
    } catch (const Exception& e) {
        return e.what();
    }
    if (xmlSchemaIsValid(validator.get()) != 1 && errors.empty()) errors = "XML inválido pelo schema";
    return errors;
}

}  // namespace quorlen::platform
