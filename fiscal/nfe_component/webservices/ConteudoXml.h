#pragma once
// Element contents read straight from the text of a tax authority's reply,
// where the reply is cut into pieces and saved as it stands rather than
// rebuilt by a document reader.
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorlen::nfecomp {

// The text between the start tag of the first element of that local name
// (with or without a namespace prefix and attributes) and its end tag; "" when
// the element is absent, empty or never closed. IgnorarCaixa compares the
// names without letter case.
std::string ConteudoDoElemento(std::string_view texto, std::string_view nome, bool IgnorarCaixa = false);

// The trimmed content of the first of the elements (names in any letter case)
// that has any; "" when none has.
std::string PrimeiroConteudo(std::string_view texto, std::initializer_list<std::string_view> nomes);

}  // namespace quorlen::nfecomp
