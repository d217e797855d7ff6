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

void TNFeW::EscreveTransp(const Campo<TNFe>& grupo, const TNFe& nfe) {
    static constexpr Especial<TNFeW, TTransporta> kTransportadora[] = {
        {"IE", &TNFeW::EscreveIETransportadora},
        {"UF", &TNFeW::EscreveConferido<TTransporta, UFDadaValida<TTransporta>>},
    };
    static constexpr Especial<TNFeW, TretTransp> kRetencao[] = {
        {"CFOP", &TNFeW::EscreveSoDigitos<TretTransp>},
        {"cMunFG", &TNFeW::EscreveConferido<TretTransp, MunicipioFGValido<TretTransp>>},
    };
    static constexpr Especial<TNFeW, TVeiculo> kVeiculos[] = {
        {"UF", &TNFeW::EscreveConferido<TVeiculo, UFDadaValida<TVeiculo>>},
    };
    static constexpr FilhoDaEscrita<TNFeW> kSubgrupos[] = {
        kFilho<campos::kTransporta, kTransportadora>,
        kFilho<campos::kRetTransp, kRetencao>,
        kFilho<campos::kVeicTransp, kVeiculos>,
        kFilho<campos::kReboque, kVeiculos>,
    };
    Tabelas().Grupo(grupo, nfe.Transp, kTabela<campos::kTransp, kNenhumEspecial, kSubgrupos>);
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

}  // namespace quorlen::nfe
