// The payments, which the reader reads in its own code: before 4.00 each is
// a pag group itself, and each holds the card's fields in its own object.
// The walk of infNFe's table reads the totals, the transport and the billing.
#include <string>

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
    std::string grupo = "pag";
    if (FVersao >= 4) {
        if (CortarGrupo(Leitor, 1, "pag")) LerCampos(Leitor, NFe.pag, campos::kPag, FVersao);
        grupo = "detPag";
    }
    LerLista(Leitor, 1, grupo, NFe.pag, [this](TpagCollectionItem& pagamento, int) {
        LerCampos(Leitor, pagamento, campos::kDetPag, FVersao);
        if (CortarGrupo(Leitor, 2, "card")) LerCampos(Leitor, pagamento, campos::kCard, FVersao);
    });
}

}  // namespace quorlen::nfe
