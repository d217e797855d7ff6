// The sugar-cane supply group cana with its daily supplies and deductions.
// The fields are the rows of their tables (campos/CamposAdicionais.h); what
// the writer alone does with them is below.
#include <string>

#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposAdicionais.h"
#include "fiscal/nfe/escrita/NFeW.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

void TNFeW::EscreveCana() {
    static constexpr Especial<TNFeW, TCana> kGrupos[] = {
        {"forDia", &TNFeW::EscreveForDia},
    };
    const TCana& cana = NFe.cana;
    if (!campos::CanaPresente(cana)) return;
    Tabelas().Grupo("cana", "ZC01", cana, kTabela<campos::kCana, kGrupos>);
}

// The limit of the list is reported before its groups. The day is the
// group's attribute.
void TNFeW::EscreveForDia(const Campo<TCana>& lista, const TCana& cana) {
    AlertaOcorrencias(cana.fordia.Count(), lista);
    for (int i = 0; i < cana.fordia.Count(); ++i) {
        const TForDiaCollectionItem& dia = cana.fordia.Items(i);
        EscreverGrupo(Gerador, lista.tag, lista.ID, {{"dia", std::to_string(dia.dia)}},
                      [&] { Tabelas().Campos(dia, kTabela<campos::kForDia>); });
    }
}

}  // namespace quorlen::nfe
