// The payments, which the reader reads in its own code: before 4.00 each is
// a pag group itself.
// The walk of infNFe's table reads the totals, the transport and the billing.
#include <string_view>

#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/leitura/NFeR.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::leitura;
using namespace leitura;

void TNFeR::LerPagamentos() {
    // The layouts before 3.00 have no payment group.
    if (FVersao < 3) return;
    NFe.pag.Clear();
    // From 4.00 the payments are the detPag of the one pag group.
    std::string_view grupo = "pag";
    int nivel = 1;
    if (FVersao >= 4) {
        if (!CortarGrupo(Leitor, 1, "pag")) return;
        LerCampos(Leitor, NFe.pag, campos::kPag, FVersao);
        grupo = "detPag";
        nivel = 2;
    }
    LerLista(Leitor, nivel, grupo, NFe.pag,
             [this](TpagCollectionItem& pagamento, int) { LerCampos(Leitor, pagamento, campos::kDetPag, FVersao); });
}

}  // namespace quorlen::nfe
