#pragma once
// The reader of NF-e event codes and its registration under the document kind
// "NFe" in the fiscal layer's registry of event converters.
#include <span>
#include <string_view>

#include "fiscal/common/conversao/ConversaoEngine.h"
#include "fiscal/common/conversao/ConversaoEvento.h"

namespace quorlen::nfe {

// The event kind that an NF-e code names; teNaoMapeado with ok false for a code
// outside the NF-e table. Besides the NF-e's own events it reads the codes that
// other documents and authorities record against an NF-e.
common::TpcnTpEvento TextoParaTpEventoNFe(bool& ok, std::string_view texto);

// The rows of that table, each code and each kind once.
std::span<const common::TLinhaConversao<common::TpcnTpEvento>> TabelaTpEventoNFe();

// Registers TextoParaTpEventoNFe under "NFe". The program calls it once at start,
// before any event is read; calling it again registers nothing.
void RegistrarConversorTpEventoNFe();

}  // namespace quorlen::nfe
