// The payment group pag. The fields are the rows of its tables
// (campos/CamposCobranca.h).
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/escrita/NFeW.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

void TNFeW::EscrevePag() {
    static constexpr Especial<TNFeW, TpagCollection> kGrupos[] = {
        {"detPag", &TNFeW::EscreveDetPag},
    };
    // Before 3.00 no payment is written, before 4.00 only a consumer receipt's.
    if (!((VersaoMinima(3.00) && NFe.Ide.modelo != 55) || VersaoMinima(4.00))) return;
    const auto pagamentos = [&] { Tabelas().Campos(NFe.pag, kTabela<campos::kPag, kGrupos>); };
    if (VersaoMinima(4.00)) EscreverGrupo(Gerador, "pag", "YA01", pagamentos);
    else pagamentos();
    AlertaOcorrencias(NFe.pag.Count(), LinhaDaTag(campos::kPag, "detPag").Maximo(), "YA01", "pag", "");
}

// Before 4.00 each payment is a pag group of its own.
void TNFeW::EscreveDetPag(const Campo<TpagCollection>& lista, const TpagCollection& pagamentos) {
    static constexpr Campo<TpagCollection> kPagAntigo = Grupo{"YA01", "pag", 1, 100};
    const Campo<TpagCollection>& grupo = VersaoMinima(4.00) ? lista : kPagAntigo;
    for (int i = 0; i < pagamentos.Count(); ++i) Tabelas().Grupo(grupo, pagamentos.Items(i), kTabela<campos::kDetPag>);
}

}  // namespace quorlen::nfe
