#pragma once
// Element contents taken from the text of a tax authority's reply as they
// stand, where the reply is cut into pieces and saved rather than rebuilt by
// a document reader. The elements are the reply's, as a parser sees them
// (platform/XmlStructure.h): never a name in a comment or a CDATA section,
// and an element nested in one of its own name stays inside it.
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorlen::nfecomp {

// The content, as written, of the first element of that local name (with or
// without a namespace prefix and attributes, whatever blanks its tags hold);
// "" when the element is absent, empty or never closed. IgnorarCaixa compares the
// names without letter case.
std::string ConteudoDoElemento(std::string_view texto, std::string_view nome, bool IgnorarCaixa = false);

// The trimmed content of the first of the elements (names in any letter case)
// that has any; "" when none has.
std::string PrimeiroConteudo(std::string_view texto, std::initializer_list<std::string_view> nomes);

}  // namespace quorlen::nfecomp
