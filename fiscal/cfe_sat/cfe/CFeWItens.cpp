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

// Each item opened with its number; the limit is told after the items. The
// product and the taxes are the walk's: prod with its specials, imposto with
// the writers of the forms its codes choose, ISSQN with its specials
// (imposto first in the list: the build checks that the list holds its table
// by comparing tables' addresses, which the compiler folds only where they
// are the same).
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
    static constexpr FilhoDaEscrita<TCFeW> kSubgrupos[] = {
        kFilho<campos::kImposto, kImposto>,
        kFilho<campos::kProd, kProduto>,
        kFilho<campos::kISSQN, kServico>,
    };
    for (TDetCollectionItem& item : CFe.Det) {
        TProd& prod = item.Prod;
        prod.indRegra =
            prod.EhCombustivel ? common::TpcnindRegra::irTruncamento : common::TpcnindRegra::irArredondamento;
        EscreverGrupo(Gerador, linha.tag, linha.ID, {{"nItem", std::to_string(item.nItem)}},
                      [&] { Tabelas().Campos(item, kTabelaDoCupom<campos::kDet, kNenhumEspecial, kSubgrupos>); });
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
