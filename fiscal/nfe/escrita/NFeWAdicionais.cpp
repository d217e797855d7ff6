// The additional information group infAdic with its observations and process
// references. The fields are the rows of their tables
// (campos/CamposAdicionais.h); what the writer alone does with them is below.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposAdicionais.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

// The group stands when its fields or its lists hold anything.
void TNFeW::EscreveInfAdic(const Campo<TNFe>& grupo, const TNFe& nfe) {
    static constexpr Especial<TNFeW, TInfAdic> kGrupos[] = {
        {"obsCont", &TNFeW::EscreveObsCont},
        {"obsFisco", &TNFeW::EscreveObsFisco},
    };
    const TInfAdic& adic = nfe.InfAdic;
    if (!campos::InfAdicPresente(adic)) return;
    Tabelas().Grupo(grupo, adic, kTabela<campos::kInfAdic, kGrupos>);
}

// The contributor's observation's name is written as given.
void TNFeW::EscreveObsCont(const Campo<TInfAdic>& lista, const TInfAdic& adic) {
    EscreveObs(lista, adic.obsCont, false);
}

// The fiscal observation's name is written trimmed.
void TNFeW::EscreveObsFisco(const Campo<TInfAdic>& lista, const TInfAdic& adic) {
    EscreveObs(lista, adic.obsFisco, true);
}

void TNFeW::EscreveObs(const Campo<TInfAdic>& lista, const TobsContCollection& observacoes, bool fisco) {
    static constexpr Especial<TNFeW, TobsItem> kEspeciais[] = {
        {"xCampo", &TNFeW::ConfereAtributo<TobsItem>},
    };
    const TabelaDaEscrita<TNFeW, TobsItem> tabela =
        fisco ? kTabela<campos::kObsFisco, kEspeciais> : kTabela<campos::kObsCont, kEspeciais>;
    AlertaOcorrencias(observacoes.Count(), lista);
    for (int i = 0; i < observacoes.Count(); ++i) {
        const TobsItem& obs = observacoes.Items(i);
        const std::string xCampo = fisco ? platform::Trim(obs.xCampo) : obs.xCampo;
        EscreverGrupo(Gerador, lista.tag, lista.ID, {{"xCampo", xCampo}}, [&] { Tabelas().Campos(obs, tabela); });
    }
}

}  // namespace quorlen::nfe
