// The transport group transp: freight modality, carrier, ICMS retained on the
// transport, vehicle, trailers, wagon, ferry and volumes with their seals. The
// fields are the rows of the transport tables (campos/CamposTransporte.h);
// what the writer alone does with them is below, by tag.
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposTransporte.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using escrita::Especial;

void TNFeW::EscreveTransp() {
    static constexpr Especial<TNFeW, TTransp> kGrupos[] = {
        {"transporta", &TNFeW::EscreveTransporta},
        {"retTransp", &TNFeW::EscreveRetTransp},
        {"veicTransp", &TNFeW::EscreveVeicTransp},
        {"reboque", &TNFeW::EscreveReboque},
        {"vol", &TNFeW::EscreveVol},
    };
    Tabelas().Grupo("transp", "X01", NFe.Transp, campos::kTransp, kGrupos);
}

void TNFeW::EscreveTransporta(const campos::Campo<TTransp>& grupo, const TTransp& transp) {
    static constexpr Especial<TNFeW, TTransporta> kEspeciais[] = {
        {"IE", &TNFeW::EscreveIETransportadora},
        {"UF", &TNFeW::EscreveSiglaUF<TTransporta>},
    };
    if (!escrita::AlgumValor(transp.Transporta, campos::kTransporta)) return;
    Tabelas().Grupo(grupo, transp.Transporta, campos::kTransporta, kEspeciais);
}

// "ISENTO" stands as it is; any other registration is written as its digits.
void TNFeW::EscreveIETransportadora(const campos::Campo<TTransporta>& linha, const TTransporta& t) {
    if (platform::Trim(t.IE) == "ISENTO") {
        escrita::EscreverValor(Gerador, linha, t.IE);
        return;
    }
    escrita::EscreverValor(Gerador, linha, platform::OnlyNumber(t.IE));
    if (Opcoes.ValidarInscricoes() && !t.IE.empty())
        AlertaInvalido(common::IEValida(t.IE, t.UF), std::string(linha.ID), std::string(linha.tag));
}

// A state given is checked after it is written.
template <typename T>
void TNFeW::EscreveSiglaUF(const campos::Campo<T>& linha, const T& objeto) {
    escrita::EscreverCampo(Gerador, linha, objeto);
    if (!objeto.UF.empty())
        AlertaInvalido(common::SiglaUFValida(objeto.UF), std::string(linha.ID), std::string(linha.tag));
}

void TNFeW::EscreveRetTransp(const campos::Campo<TTransp>& grupo, const TTransp& transp) {
    static constexpr Especial<TNFeW, TretTransp> kEspeciais[] = {
        {"CFOP", &TNFeW::EscreveCFOPRetencao},
        {"cMunFG", &TNFeW::EscreveMunicipioRetencao},
    };
    if (!escrita::AlgumValor(transp.retTransp, campos::kRetTransp)) return;
    Tabelas().Grupo(grupo, transp.retTransp, campos::kRetTransp, kEspeciais);
}

void TNFeW::EscreveCFOPRetencao(const campos::Campo<TretTransp>& linha, const TretTransp& ret) {
    escrita::EscreverValor(Gerador, linha, platform::OnlyNumber(ret.CFOP));
}

void TNFeW::EscreveMunicipioRetencao(const campos::Campo<TretTransp>& linha, const TretTransp& ret) {
    escrita::EscreverCampo(Gerador, linha, ret);
    AlertaInvalido(common::CodigoMunicipioValido(ret.cMunFG), std::string(linha.ID), std::string(linha.tag));
}

void TNFeW::EscreveVeicTransp(const campos::Campo<TTransp>& grupo, const TTransp& transp) {
    if (!escrita::AlgumValor(transp.veicTransp, campos::kVeicTransp)) return;
    EscreveVeiculo(grupo, transp.veicTransp, campos::kVeicTransp);
}

// Unlike the other lists, the limit is reported before the groups.
void TNFeW::EscreveReboque(const campos::Campo<TTransp>& lista, const TTransp& transp) {
    const TreboqueCollection& reboques = transp.Reboque;
    AlertaOcorrencias(reboques.Count(), lista.Maximo(), std::string(lista.ID), std::string(lista.tag),
                      std::string(lista.descricao));
    for (int i = 0; i < reboques.Count(); ++i) EscreveVeiculo(lista, reboques.Items(i), campos::kReboque);
}

void TNFeW::EscreveVeiculo(const campos::Campo<TTransp>& grupo, const TVeiculo& veiculo,
                           std::span<const campos::Campo<TVeiculo>> linhas) {
    static constexpr Especial<TNFeW, TVeiculo> kEspeciais[] = {
        {"UF", &TNFeW::EscreveSiglaUF<TVeiculo>},
    };
    Tabelas().Grupo(grupo, veiculo, linhas, kEspeciais);
}

// Neither the volumes nor their seals have a limit the writer reports.
void TNFeW::EscreveVol(const campos::Campo<TTransp>& lista, const TTransp& transp) {
    static constexpr Especial<TNFeW, TVolCollectionItem> kLacres[] = {
        {"lacres", &TNFeW::EscreveLacres},
    };
    for (int i = 0; i < transp.Vol.Count(); ++i) Tabelas().Grupo(lista, transp.Vol.Items(i), campos::kVol, kLacres);
}

void TNFeW::EscreveLacres(const campos::Campo<TVolCollectionItem>& lista, const TVolCollectionItem& vol) {
    for (int i = 0; i < vol.Lacres.Count(); ++i) Tabelas().Grupo(lista, vol.Lacres.Items(i), campos::kLacres);
}

}  // namespace quorlen::nfe
