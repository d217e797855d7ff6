// The additional information group infAdic with its observations and process
// references. The fields are the rows of their tables
// (campos/CamposAdicionais.h); what the writer alone does with them is below.
#include "fiscal/common/XmlTexto.h"
#include "fiscal/nfe/campos/CamposAdicionais.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using escrita::Especial;

void TNFeW::EscreveInfAdic() {
    static constexpr Especial<TNFeW, TInfAdic> kGrupos[] = {
        {"obsCont", &TNFeW::EscreveObsCont},
        {"obsFisco", &TNFeW::EscreveObsFisco},
        {"procRef", &TNFeW::EscreveProcRef},
    };
    const TInfAdic& adic = NFe.InfAdic;
    if (!escrita::AlgumValor(adic, campos::kInfAdic) && adic.obsCont.Count() == 0 && adic.obsFisco.Count() == 0 &&
        adic.procRef.Count() == 0)
        return;
    Tabelas().Grupo("infAdic", "Z01", adic, campos::kInfAdic, kGrupos);
}

// The contributor's observation's name is written as given.
void TNFeW::EscreveObsCont(const campos::Campo<TInfAdic>& lista, const TInfAdic& adic) {
    EscreveObs(lista, adic.obsCont, campos::kObsCont, false);
}

// The fiscal observation's name is written trimmed.
void TNFeW::EscreveObsFisco(const campos::Campo<TInfAdic>& lista, const TInfAdic& adic) {
    EscreveObs(lista, adic.obsFisco, campos::kObsFisco, true);
}

void TNFeW::EscreveObs(const campos::Campo<TInfAdic>& lista, const TobsContCollection& observacoes,
                       std::span<const campos::Campo<TobsItem>> linhas, bool aparaXCampo) {
    static constexpr Especial<TNFeW, TobsItem> kEspeciais[] = {
        {"xCampo", &TNFeW::ConfereXCampo},
    };
    const std::string tag(lista.tag);
    const std::string ID(lista.ID);
    AlertaOcorrencias(observacoes.Count(), lista.Maximo(), ID, tag, std::string(lista.descricao));
    for (int i = 0; i < observacoes.Count(); ++i) {
        const TobsItem& obs = observacoes.Items(i);
        const std::string xCampo = aparaXCampo ? platform::Trim(obs.xCampo) : obs.xCampo;
        // The name is an attribute value: escaped in the XML so that quotes,
        // "&" or "<" in it cannot break the element, and given to the text
        // form as it is, as the field values are.
        Gerador.gtNivel(ID);
        Gerador.gtCampo("xCampo", xCampo);
        SemLayoutTXT([&] { Gerador.wGrupo(tag + " xCampo=\"" + common::ConverterEntidadesXml(xCampo) + "\"", ID); });
        Tabelas().Campos(obs, linhas, kEspeciais);
        Gerador.wGrupo("/" + tag);
    }
}

// The name, written with the group's opening, is checked in its place.
void TNFeW::ConfereXCampo(const campos::Campo<TobsItem>& linha, const TobsItem& obs) {
    const int tamanho = platform::LengthCP(platform::Trim(obs.xCampo));
    const std::string ID(linha.ID);
    const std::string tag(linha.tag);
    const std::string descricao(linha.descricao);
    if (tamanho > linha.max) Gerador.wAlerta(ID, tag, descricao, "Tamanho maior que o máximo permitido");
    else if (tamanho == 0) Gerador.wAlerta(ID, tag, descricao, "Nenhum valor informado");
}

void TNFeW::EscreveProcRef(const campos::Campo<TInfAdic>& lista, const TInfAdic& adic) {
    for (int i = 0; i < adic.procRef.Count(); ++i) Tabelas().Grupo(lista, adic.procRef.Items(i), campos::kProcRef);
    AlertaOcorrencias(adic.procRef.Count(), lista.Maximo(), std::string(lista.ID), std::string(lista.tag),
                      std::string(lista.descricao));
}

}  // namespace quorlen::nfe
