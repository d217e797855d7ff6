// The item observations (obsItem): a contributor's and a tax authority's
// field, each named by its xCampo attribute.
#include "fiscal/common/XmlTexto.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

struct TGrupoObsItem {
    const char* tag;
    const char* idGrupo;
    const char* idCampo;
    const char* idTexto;
};

constexpr TGrupoObsItem kObsCont{"obsCont", "VA02", "VA03", "VA04"};
constexpr TGrupoObsItem kObsFisco{"obsFisco", "VA05", "VA06", "VA07"};

void EscreveObs(common::TGerador& gerador, const TGrupoObsItem& grupo, const TobsItem& obs) {
    if (obs.xTexto.empty()) return;
    // The field name is user text inside an attribute: escaped, so that a
    // quote or an ampersand in it cannot break the element.
    gerador.wGrupo(std::string(grupo.tag) + " xCampo=\"" + common::ConverterEntidadesXml(obs.xCampo) + "\"",
                   grupo.idGrupo);
    const std::string xCampo = platform::Trim(obs.xCampo);
    const int tamanho = platform::LengthCP(xCampo);
    if (tamanho > 20)
        gerador.wAlerta(grupo.idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    if (tamanho == 0) gerador.wAlerta(grupo.idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
    gerador.wCampo(TpcnTipoCampo::tcStr, grupo.idTexto, "xTexto", 1, 60, 1, obs.xTexto, "Conteúdo do Campo");
    gerador.wGrupo(std::string("/") + grupo.tag);
}

}  // namespace

void TNFeWItens::EscreveObsItem(int Index) {
    const TDetCollectionItem& det = NFe.Det.Items(Index);
    if (det.obsCont.xTexto.empty() && det.obsFisco.xTexto.empty()) return;
    Gerador.wGrupo("obsItem", "VA01");
    EscreveObs(Gerador, kObsCont, det.obsCont);
    EscreveObs(Gerador, kObsFisco, det.obsFisco);
    Gerador.wGrupo("/obsItem");
}

}  // namespace quorlen::nfe
