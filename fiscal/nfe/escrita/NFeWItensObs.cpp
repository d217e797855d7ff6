// The item observations (obsItem): a contributor's and a tax authority's
// field, each named by its xCampo attribute, written from their tables
// (campos/CamposItens.h).
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWItens.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

// The two xTexto values alone decide whether obsItem exists: an item with an xCampo but no xTexto
// in either observation gets no group. Both child writers receive the whole det, and each picks
// its own observation out of it.
void TNFeWItens::EscreveObsItem(int Index) {
    static constexpr Especial<TNFeWItens, TDetCollectionItem> kGrupos[] = {
        {"obsCont", &TNFeWItens::EscreveObsCont},
        {"obsFisco", &TNFeWItens::EscreveObsFisco},
    };
    const TDetCollectionItem& det = NFe.Det.Items(Index);
    if (det.obsCont.xTexto.empty() && det.obsFisco.xTexto.empty()) return;
    static constexpr const Campo<TDetCollectionItem>& kGrupo = LinhaDaTag(campos::kDet, "obsItem");
    Tabelas().Grupo(kGrupo, det, kTabela<campos::kObsItem, kGrupos>);
}

void TNFeWItens::EscreveObsCont(const Campo<TDetCollectionItem>& grupo, const TDetCollectionItem& det) {
    EscreveObservacao(grupo, det.obsCont, false);
}

void TNFeWItens::EscreveObsFisco(const Campo<TDetCollectionItem>& grupo, const TDetCollectionItem& det) {
    EscreveObservacao(grupo, det.obsFisco, true);
}

void TNFeWItens::EscreveObservacao(const Campo<TDetCollectionItem>& grupo, const TobsItem& obs, bool fisco) {
    // The value of xCampo goes out as the group's attribute below, so its row gets a handler of
    // its own here.
    static constexpr Especial<TNFeWItens, TobsItem> kEspeciais[] = {
        {"xCampo", &TNFeWItens::ConfereAtributo<TobsItem>},
    };
    // obsItem is opened when either text is present, so the absent one is dropped here: with text
    // in obsFisco alone, obsCont returns at this point.
    if (obs.xTexto.empty()) return;
    EscreverGrupo(Gerador, grupo.tag, grupo.ID, {{"xCampo", obs.xCampo}}, [&] {
        Tabelas().Campos(
            obs, fisco ? kTabela<campos::kObsFiscoItem, kEspeciais> : kTabela<campos::kObsContItem, kEspeciais>);
    });
}

}  // namespace quorlen::nfe
