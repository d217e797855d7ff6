// The transport group transp: freight modality, carrier, ICMS retained on the
// transport, vehicle, trailers, wagon, ferry and volumes with their seals. The
// fields are the rows of the transport tables (campos/CamposTransporte.h);
// what the writer alone does with them is below, by tag.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposTransporte.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

// A state is checked only when given.
template <typename T>
bool UFDadaValida(const T& objeto) {
    return objeto.UF.empty() || common::SiglaUFValida(objeto.UF);
}

}  // namespace

void TNFeW::EscreveTransp() {
    static constexpr Especial<TNFeW, TTransp> kGrupos[] = {
        {"transporta", &TNFeW::EscreveTransporta},
        {"retTransp", &TNFeW::EscreveRetTransp},
        {"veicTransp", &TNFeW::EscreveVeicTransp},
        {"reboque", &TNFeW::EscreveReboque},
        {"vol", &TNFeW::EscreveVol},
    };
    Tabelas().Grupo("transp", "X01", NFe.Transp, kTabela<campos::kTransp, kGrupos>);
}

void TNFeW::EscreveTransporta(const Campo<TTransp>& grupo, const TTransp& transp) {
    static constexpr Especial<TNFeW, TTransporta> kEspeciais[] = {
        {"IE", &TNFeW::EscreveIETransportadora},
        {"UF", &TNFeW::EscreveConferido<TTransporta, UFDadaValida<TTransporta>>},
    };
    if (!GrupoPresente(transp.Transporta, campos::kTransporta)) return;
    Tabelas().Grupo(grupo, transp.Transporta, kTabela<campos::kTransporta, kEspeciais>);
}

// "ISENTO" stands as it is; any other registration is written as its digits.
void TNFeW::EscreveIETransportadora(const Campo<TTransporta>& linha, const TTransporta& t) {
    if (platform::Trim(t.IE) == "ISENTO") {
        EscreverValor(Gerador, linha, t.IE);
        return;
    }
    EscreverValor(Gerador, linha, platform::OnlyNumber(t.IE));
    if (Opcoes.ValidarInscricoes() && !t.IE.empty()) AlertaInvalido(common::IEValida(t.IE, t.UF), linha.ID, linha.tag);
}

void TNFeW::EscreveRetTransp(const Campo<TTransp>& grupo, const TTransp& transp) {
    static constexpr Especial<TNFeW, TretTransp> kEspeciais[] = {
        {"CFOP", &TNFeW::EscreveSoDigitos<TretTransp>},
        {"cMunFG", &TNFeW::EscreveConferido<TretTransp, MunicipioFGValido<TretTransp>>},
    };
    if (!GrupoPresente(transp.retTransp, campos::kRetTransp)) return;
    Tabelas().Grupo(grupo, transp.retTransp, kTabela<campos::kRetTransp, kEspeciais>);
}

void TNFeW::EscreveVeicTransp(const Campo<TTransp>& grupo, const TTransp& transp) {
    if (!GrupoPresente(transp.veicTransp, campos::kVeicTransp)) return;
    EscreveVeiculo(grupo, transp.veicTransp, false);
}

// Unlike the other lists, the limit is reported before the groups.
void TNFeW::EscreveReboque(const Campo<TTransp>& lista, const TTransp& transp) {
    const TreboqueCollection& reboques = transp.Reboque;
    AlertaOcorrencias(reboques.Count(), lista);
    for (int i = 0; i < reboques.Count(); ++i) EscreveVeiculo(lista, reboques.Items(i), true);
}

void TNFeW::EscreveVeiculo(const Campo<TTransp>& grupo, const TVeiculo& veiculo, bool reboque) {
    static constexpr Especial<TNFeW, TVeiculo> kEspeciais[] = {
        {"UF", &TNFeW::EscreveConferido<TVeiculo, UFDadaValida<TVeiculo>>},
    };
    Tabelas().Grupo(grupo, veiculo,
                    reboque ? kTabela<campos::kReboque, kEspeciais> : kTabela<campos::kVeicTransp, kEspeciais>);
}

// Neither the volumes nor their seals have a limit the writer reports.
void TNFeW::EscreveVol(const Campo<TTransp>& lista, const TTransp& transp) {
    static constexpr Especial<TNFeW, TVolCollectionItem> kLacres[] = {
        {"lacres", &TNFeW::EscreveLacres},
    };
    for (int i = 0; i < transp.Vol.Count(); ++i)
        Tabelas().Grupo(lista, transp.Vol.Items(i), kTabela<campos::kVol, kLacres>);
}

void TNFeW::EscreveLacres(const Campo<TVolCollectionItem>& lista, const TVolCollectionItem& vol) {
    for (int i = 0; i < vol.Lacres.Count(); ++i) Tabelas().Grupo(lista, vol.Lacres.Items(i), kTabela<campos::kLacres>);
}

}  // namespace quorlen::nfe
