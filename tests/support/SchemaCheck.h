#pragma once
// Validation against the project's copy of the official NF-e schema package,
// through libxml2.
#include <string>

namespace quorlen::test {

// The schema's complaints about the text (schema is a file of the package,
// such as "nfe_v4.00.xsd"); empty when the text is valid.
std::string SchemaErrors(const std::string& xml, const std::string& schema);

}  // namespace quorlen::test
