// The items of the CF-e writer: det, and the walk of its product (with the
// product's observations) and of its taxes. The forms chosen by codes are in
// CFeWImpostos.cpp.
#include "fiscal/cfe_sat/cfe/CFeVersoes.h"
#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/cfe_sat/cfe/CFeWVenda.h"
#include "fiscal/cfe_sat/cfe/campos/CamposItens.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Text.h"

namespace quorlen::sat {

using namespace cfew;
using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

constexpr auto kDetVenda = DadosDeVenda(campos::kDet, {{"prod"}, {"imposto"}, {"infAdProd"}});
constexpr auto kProdVenda = DadosDeVenda(campos::kProd, {{"cProd"},
                                                         {"cEAN"},
                                                         {"xProd"},
                                                         {"NCM"},
                                                         {"CEST", 0.08},
                                                         {"CFOP"},
                                                         {"uCom"},
                                                         {"qCom"},
                                                         {"vUnCom"},
                                                         {"indRegra"},
                                                         {"vDesc"},
                                                         {"vOutro"},
                                                         {"obsFiscoDet"},
                                                         {"cANP", 0.10}});

constexpr auto kImpostoVenda =
    DadosDeVenda(campos::kImposto, {{"vItem12741"}, {"ICMS"}, {"ISSQN"}, {"PIS"}, {"PISST"}, {"COFINS"}, {"COFINSST"}});
constexpr auto kISSQNVenda =
    DadosDeVenda(campos::kISSQN,
                 {{"vDeducISSQN"}, {"vAliq"}, {"cMunFG"}, {"cListServ"}, {"cServTribMun"}, {"cNatOp"}, {"indIncFisc"}});
// The values are the device's.
constexpr NaVenda kSTVenda[] = {{"vBC"}, {"pPIS"}, {"pCOFINS"}, {"qBCProd"}, {"vAliqProd"}};
constexpr auto kPISSTVenda = DadosDeVenda(campos::kPISST, kSTVenda);
constexpr auto kCOFINSSTVenda = DadosDeVenda(campos::kCOFINSST, kSTVenda);

}  // namespace

// Each item opened with its number; the limit is told after the items. The
// product and the taxes are the walk's: prod with its specials, imposto with
// the writers of the forms its codes choose, ISSQN with its specials, each
// with its table's copy in the sale data (imposto first in each list: the
// build checks that the list holds its table by comparing tables' addresses,
// which the compiler folds only where they are the same).
void TCFeW::EscreveDet(const Campo<TCFe>& linha, const TCFe&) {
    static constexpr Especial<TCFeW, TProd> kProduto[] = {
        {"cEAN", &TCFeW::EscreveCodigoDeBarras},
        {"NCM", &TCFeW::EscreveNCM},
        {"CFOP", &TCFeW::EscreveSoDigitos<TProd>},
        {"vUnCom", &TCFeW::EscreveValorUnitario},
    };
    static constexpr Especial<TCFeW, TImposto> kImposto[] = {
        {"ICMS", &TCFeW::EscreveICMS},
        {"PIS", &TCFeW::EscrevePIS},
        {"COFINS", &TCFeW::EscreveCOFINS},
    };
    static constexpr Especial<TCFeW, TISSQN> kServico[] = {
        {"cMunFG", &TCFeW::EscreveConferidoDescrito<TISSQN, &MunicipioFGValido<TISSQN>>},
        {"cListServ", &TCFeW::EscreveListaServicos},
    };
    static constexpr FilhoDaEscrita<TCFeW> kCompleto[] = {
        kFilho<campos::kImposto, kImposto>,
        kFilho<campos::kProd, kProduto>,
        kFilho<campos::kISSQN, kServico>,
    };
    static constexpr FilhoDaEscrita<TCFeW> kVenda[] = {
        kFilhoNaVenda<campos::kImposto, kImpostoVenda, kImposto>, kFilhoNaVenda<campos::kProd, kProdVenda, kProduto>,
        kFilhoNaVenda<campos::kISSQN, kISSQNVenda, kServico>,     kFilhoNaVenda<campos::kPISST, kPISSTVenda>,
        kFilhoNaVenda<campos::kCOFINSST, kCOFINSSTVenda>,
    };
    for (TDetCollectionItem& item : CFe.Det) {
        TProd& prod = item.Prod;
        prod.indRegra =
            prod.EhCombustivel ? common::TpcnindRegra::irTruncamento : common::TpcnindRegra::irArredondamento;
        EscreverGrupo(Gerador, linha.tag, linha.ID, {{"nItem", std::to_string(item.nItem)}}, [&] {
            Tabelas().Campos(item, Tabela<campos::kDet, kDetVenda, kNenhumEspecial, kCompleto, kVenda>());
        });
    }
    AlertaOcorrencias(Gerador, CFe.Det.Count(), linha.Maximo(), "H02", "nItem", "Numero do item");
}

// From layout 0.10 the barcode is required, "SEM GTIN" for goods without one.
void TCFeW::EscreveCodigoDeBarras(const Campo<TProd>& linha, const TProd& prod) {
    if (!Desde(kLeiaute010)) return EscreverCampo(Gerador, linha, prod);
    Campo<TProd> exigida = linha;
    exigida.ocorrencias = 1;
    EscreverValor(Gerador, exigida, platform::Trim(prod.cEAN).empty() ? std::string("SEM GTIN") : prod.cEAN);
}

// Required from layout 0.10.
void TCFeW::EscreveNCM(const Campo<TProd>& linha, const TProd& prod) {
    Campo<TProd> exigida = linha;
    if (Desde(kLeiaute010)) exigida.ocorrencias = 1;
    EscreverCampo(Gerador, exigida, prod);
}

// Fuel prices carry three decimals.
void TCFeW::EscreveValorUnitario(const Campo<TProd>& linha, const TProd& prod) {
    Campo<TProd> forma = linha;
    if (prod.EhCombustivel) forma.tipo = common::TpcnTipoCampo::tcDe3;
    EscreverCampo(Gerador, forma, prod);
}

}  // namespace quorlen::sat
