// The total group: ICMSTot always, ISSQNtot and retTrib when they hold a value.
// The fields are the rows of the totals' tables (campos/CamposTotais.h).
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"

namespace quorlen::nfe {

using escrita::Especial;

void TNFeW::EscreveTotal() {
    static constexpr Especial<TNFeW, TTotal> kGrupos[] = {
        {"ICMSTot", &TNFeW::EscreveICMSTot},
        {"ISSQNtot", &TNFeW::EscreveISSQNtot},
        {"retTrib", &TNFeW::EscreveRetTrib},
    };
    Tabelas().Grupo("total", "W01", NFe.Total, escrita::kTabela<campos::kTotal, kGrupos>);
}

void TNFeW::EscreveICMSTot(const campos::Campo<TTotal>& grupo, const TTotal& total) {
    Tabelas().Grupo(grupo, total.ICMSTot, escrita::kTabela<campos::kICMSTot>);
}

// The service totals are written when one of the values the group held before
// 3.10 is there.
void TNFeW::EscreveISSQNtot(const campos::Campo<TTotal>& grupo, const TTotal& total) {
    static constexpr auto kValoresQueDecidem = campos::Trecho(campos::kISSQNtot, "vServ", "vCOFINS");
    if (!campos::AlgumValor(total.ISSQNtot, kValoresQueDecidem)) return;
    Tabelas().Grupo(grupo, total.ISSQNtot, escrita::kTabela<campos::kISSQNtot>);
}

void TNFeW::EscreveRetTrib(const campos::Campo<TTotal>& grupo, const TTotal& total) {
    if (!campos::AlgumValor(total.retTrib, campos::kRetTrib)) return;
    Tabelas().Grupo(grupo, total.retTrib, escrita::kTabela<campos::kRetTrib>);
}

}  // namespace quorlen::nfe
