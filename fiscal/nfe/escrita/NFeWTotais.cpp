// The total group: ICMSTot always, ISSQNtot and retTrib when they hold a value.
// The fields are the rows of the totals' tables (campos/CamposTotais.h).
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe/escrita/NFeW.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

void TNFeW::EscreveTotal() {
    static constexpr Especial<TNFeW, TTotal> kGrupos[] = {
        {"ICMSTot", &TNFeW::EscreveICMSTot},
        {"ISSQNtot", &TNFeW::EscreveISSQNtot},
        {"retTrib", &TNFeW::EscreveRetTrib},
    };
    Tabelas().Grupo("total", "W01", NFe.Total, kTabela<campos::kTotal, kGrupos>);
}

void TNFeW::EscreveICMSTot(const Campo<TTotal>& grupo, const TTotal& total) {
    Tabelas().Grupo(grupo, total.ICMSTot, kTabela<campos::kICMSTot>);
}

void TNFeW::EscreveISSQNtot(const Campo<TTotal>& grupo, const TTotal& total) {
    if (!campos::ISSQNtotPresente(total.ISSQNtot)) return;
    Tabelas().Grupo(grupo, total.ISSQNtot, kTabela<campos::kISSQNtot>);
}

void TNFeW::EscreveRetTrib(const Campo<TTotal>& grupo, const TTotal& total) {
    if (!GrupoPresente(total.retTrib, campos::kRetTrib)) return;
    Tabelas().Grupo(grupo, total.retTrib, kTabela<campos::kRetTrib>);
}

}  // namespace quorlen::nfe
