// The groups after the items the reader reads in its own code: transport,
// billing and payments (the walk of infNFe's table reads the totals). The
// field reader holds the whole document again.
#include <string>

#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/campos/CamposTransporte.h"
#include "fiscal/nfe/leitura/NFeR.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::leitura;
using namespace leitura;

// The group's rows in the table's order, its Subgrupo rows among them, then
// each list cut in turn: a failing field leaves the fields before it read.
void TNFeR::LerTransporte() {
    if (Leitor.rExtrai(1, "transp").empty()) return;
    auto& transp = NFe.Transp;
    LerCampos(Leitor, transp, campos::kTransp, FVersao);
    LerLista(Leitor, 2, "reboque", transp.Reboque,
             [this](TreboqueCollectionItem& reboque, int) { LerCampos(Leitor, reboque, campos::kReboque, FVersao); });
    LerLista(Leitor, 2, "vol", transp.Vol, [this](TVolCollectionItem& volume, int) {
        LerCampos(Leitor, volume, campos::kVol, FVersao);
        LerLista(Leitor, 3, "lacres", volume.Lacres,
                 [this](TLacresCollectionItem& lacre, int) { LerCampos(Leitor, lacre, campos::kLacres, FVersao); });
    });
}

void TNFeR::LerCobranca() {
    if (Leitor.rExtrai(1, "cobr").empty()) return;
    if (!Leitor.rExtrai(1, "fat").empty()) LerCampos(Leitor, NFe.Cobr.Fat, campos::kFat, FVersao);
    LerLista(Leitor, 1, "dup", NFe.Cobr.Dup,
             [this](TDupCollectionItem& duplicata, int) { LerCampos(Leitor, duplicata, campos::kDup, FVersao); });
}

void TNFeR::LerPagamentos() {
    // The layouts before 3.00 have no payment group.
    if (FVersao < 3) return;
    NFe.pag.Clear();
    std::string grupo = "pag";
    if (FVersao >= 4) {
        if (!Leitor.rExtrai(1, "pag").empty()) LerCampos(Leitor, NFe.pag, campos::kPag, FVersao);
        grupo = "detPag";
    }
    LerLista(Leitor, 1, grupo, NFe.pag, [this](TpagCollectionItem& pagamento, int) {
        LerCampos(Leitor, pagamento, campos::kDetPag, FVersao);
        if (!Leitor.rExtrai(2, "card").empty()) LerCampos(Leitor, pagamento, campos::kCard, FVersao);
    });
}

}  // namespace quorlen::nfe
