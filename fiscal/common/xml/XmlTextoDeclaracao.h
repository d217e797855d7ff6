#pragma once
// The XML declaration at the head of a document text, as the document
// components handle it: texts inside the program are UTF-8, so a text that
// leaves as a file or a message must say so, and a text that comes in saying
// so is handed to the text readers without the declaration.
#include <string>
#include <string_view>

namespace quorlen::common {

// The declaration written in front of the texts that carry none.
inline constexpr std::string_view kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// True when the text opens (after blanks) with an XML declaration whose
// encoding is UTF-8, in any letter case and between either quote.
bool XmlDeclaraUTF8(std::string_view xml);

// The text unchanged when it already declares UTF-8; otherwise the text with
// kDeclaracaoUTF8 in front, in place of any other declaration at its head
// (a second declaration would make the document unreadable).
std::string DeclararUTF8(std::string_view xml);

// The text without its declaration when that declares UTF-8; any other text
// unchanged.
std::string RetirarDeclaracaoUTF8(std::string_view xml);

}  // namespace quorlen::common
