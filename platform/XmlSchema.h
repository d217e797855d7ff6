#pragma once
// Validation of XML text against an XML Schema file, through libxml2. Each
// schema file is compiled once per process and kept: the NF-e schemas take
// far longer to compile than a document takes to validate.
#include <filesystem>
#include <string>
#include <string_view>

namespace quorlen::platform {

// The validator's complaints, one per line; "" when the text is valid. The text
// is read as UTF-8 through ParseOutsideXml: a text that does not parse or that
// declares a DOCTYPE gives the reason it was refused. Raises Exception when
// the schema file does not compile.
std::string ValidateWithSchema(std::string_view xml, const std::filesystem::path& schemaFile);

}  // namespace quorlen::platform
