#pragma once
// The record templates of the NF-e's pipe-separated text form, one set per
// layout version. The NF-e writer loads them into its field writer, whose
// text-layout mode fills them while the XML is written.
#include <string>
#include <string_view>

namespace quorlen::nfe {

// The templates of layout "1.10", "2.00", "3.10" or "4.00" (exact text), in
// order, each followed by a line feed and a carriage return, upper-cased
// (ASCII letters only). Each template is "<group ID>", blanks, the record name
// and "|TAG¨" per field; a few records carry fixed texts between bars. Any
// other version gives the empty text.
std::string ObterLayoutTXT(std::string_view versao);

}  // namespace quorlen::nfe
