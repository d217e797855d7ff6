// The fuel group of prod: the product's ANP data, then either the current form
// (consumer state, CIDE, pump readings, biodiesel share, origins) or, for a
// layout below 2.00 that carries fuel ICMS values, the older ICMS groups.
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

constexpr int32_t kProdutoGLP = 210203001;

}  // namespace

void TNFeWItens::EscreveComb(const TComb& comb) {
    if (comb.cProdANP <= 0) return;
    Gerador.wGrupo("comb", "L01");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "L102", "cProdANP", 9, 9, 1, comb.cProdANP, "Código do produto ANP");
    if (FVersao >= 4.00) {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "LA03", "descANP", 2, 95, 1, comb.descANP,
                       "Descrição do produto conforme ANP");
        if (comb.cProdANP == kProdutoGLP) {
            // A share of exactly 100% is written with two decimals and may be left out.
            const auto wParcelaGLP = [this](const std::string& ID, const std::string& TAG, Currency valor,
                                            const std::string& Descricao) {
                const bool cem = valor == Currency(100);
                Gerador.wCampo(cem ? TpcnTipoCampo::tcDe2 : TpcnTipoCampo::tcDe4, ID, TAG, 1, 7, cem ? 0 : 1, valor,
                               Descricao);
            };
            wParcelaGLP("LA03a", "pGLP", comb.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
            wParcelaGLP("LA03b", "pGNn", comb.pGNn, "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
            wParcelaGLP("LA03c", "pGNi", comb.pGNi, "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
            Gerador.wCampo(TpcnTipoCampo::tcDe2, "LA03d", "vPart", 1, 15, 1, comb.vPart, "Valor de partida");
        }
    } else {
        Gerador.wCampo(TpcnTipoCampo::tcDe4, "L102a", "pMixGN", 0, 6, 0, comb.pMixGN, "Percentual de Gás Natural");
    }
    if (!platform::Trim(comb.CODIF).empty())
        Gerador.wCampo(TpcnTipoCampo::tcEsp, "L103", "CODIF", 0, 21, 1, comb.CODIF,
                       "Código de autorização / registro do CODIF");
    if (comb.qTemp != Currency())
        Gerador.wCampo(TpcnTipoCampo::tcDe4, "L104", "qTemp", 1, 16, 1, comb.qTemp,
                       "Quantidade de combustível faturada à temperatura ambiente.");

    const bool semICMSAntigo = !AlgumPositivo(
        {comb.ICMS.vBCICMS, comb.ICMS.vICMS, comb.ICMS.vBCICMSST, comb.ICMS.vICMSST, comb.ICMSInter.vBCICMSSTDest,
         comb.ICMSInter.vICMSSTDest, comb.ICMSCons.vBCICMSSTCons, comb.ICMSCons.vICMSSTCons});
    if (FVersao >= 2.00 || semICMSAntigo) {
        EscreveCombAtual(comb);
    } else {
        EscreveCIDE(comb.CIDE);
        EscreveICMSComb(comb.ICMS);
        EscreveICMSInter(comb.ICMSInter);
        EscreveICMSCons(comb.ICMSCons);
    }
    Gerador.wGrupo("/comb");
}

void TNFeWItens::EscreveCombAtual(const TComb& comb) {
    EscreveUFCons(comb.UFcons);
    EscreveCIDE(comb.CIDE);
    if (comb.encerrante.nBico > 0) EscreveEncerrante(comb.encerrante);
    Gerador.wCampo(TpcnTipoCampo::tcDe4, "LA17", "pBio", 1, 7, 0, comb.pBio,
                   "Percentual do índice de mistura do Biodiesel");
    EscreveOrigComb(*comb.origComb);
}

void TNFeWItens::EscreveUFCons(const std::string& uf) {
    Gerador.wCampo(TpcnTipoCampo::tcStr, "L120", "UFCons", 2, 2, 1, uf, "Sigla da UF de consumo");
    W.AlertaInvalido(common::SiglaUFValida(uf), "L120", "UFcons", "Sigla da UF de consumo");
}

void TNFeWItens::EscreveCIDE(const TCIDE& cide) {
    if (!AlgumPositivo({cide.qBCProd, cide.vAliqProd, cide.vCIDE})) return;
    Gerador.wGrupo("CIDE", "L105");
    Gerador.wCampo(TpcnTipoCampo::tcDe4, "L106", "qBCProd", 1, 16, 1, cide.qBCProd, "BC da CIDE");
    Gerador.wCampo(TpcnTipoCampo::tcDe4, "L107", "vAliqProd", 1, 15, 1, cide.vAliqProd, "Valor da alíquota (em reais)");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "L108", "vCIDE", 1, 15, 1, cide.vCIDE, "Valor da CIDE");
    Gerador.wGrupo("/CIDE");
}

void TNFeWItens::EscreveEncerrante(const Tencerrante& encerrante) {
    Gerador.wGrupo("encerrante", "LA11");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "LA12", "nBico", 1, 3, 1, encerrante.nBico, "Número de identificação do bico");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "LA13", "nBomba", 1, 3, 0, encerrante.nBomba,
                   "Número de identificação da bomba");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "LA14", "nTanque", 1, 3, 1, encerrante.nTanque,
                   "Número de identificação do tanque");
    Gerador.wCampo(TpcnTipoCampo::tcDe3, "LA15", "vEncIni", 1, 15, 1, encerrante.vEncIni,
                   "Valor do Encerrante no início do abastecimento");
    Gerador.wCampo(TpcnTipoCampo::tcDe3, "LA16", "vEncFin", 1, 15, 1, encerrante.vEncFin,
                   "Valor do Encerrante no final do abastecimento");
    Gerador.wGrupo("/encerrante");
}

void TNFeWItens::EscreveOrigComb(const TorigCombCollection& origComb) {
    for (int i = 0; i < origComb.Count(); ++i) {
        const TorigCombCollectionItem& item = origComb.Items(i);
        Gerador.wGrupo("origComb", "LA18");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "LA19", "indImport", 1, 1, 1, indImportParaTexto(item.indImport),
                       "indicador de importação");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "LA20", "cUFOrig", 2, 2, 1, item.cUFOrig, "Código IBGE da UF");
        Gerador.wCampo(TpcnTipoCampo::tcDe4, "LA21", "pOrig", 1, 7, 1, item.pOrig, "Percentual originário para a UF");
        Gerador.wGrupo("/origComb");
    }
    wAlertaOcorrencias(origComb.Count(), 30, "LA18", "origComb");
}

void TNFeWItens::EscreveICMSComb(const TICMSComb& icms) {
    Gerador.wGrupo("ICMSComb", "L109");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "L110", "vBCICMS", 1, 15, 1, icms.vBCICMS, "BC do ICMS");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "L111", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "L112", "vBCICMSST", 1, 15, 1, icms.vBCICMSST, "BC do ICMS ST retido");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "L113", "vICMSST", 1, 15, 1, icms.vICMSST,
                   "Valor do ICMS Substituição Tributaria");
    Gerador.wGrupo("/ICMSComb");
}

void TNFeWItens::EscreveICMSInter(const TICMSInter& inter) {
    if (!AlgumPositivo({inter.vBCICMSSTDest, inter.vICMSSTDest})) return;
    Gerador.wGrupo("ICMSInter", "L114");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "L115", "vBCICMSSTDest", 1, 15, 1, inter.vBCICMSSTDest,
                   "BC do ICMS ST da UF de destino");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "L116", "vICMSSTDest", 1, 15, 1, inter.vICMSSTDest,
                   "Valor do ICMS Substituição Tributaria da UF de Destino");
    Gerador.wGrupo("/ICMSInter");
}

void TNFeWItens::EscreveICMSCons(const TICMSCons& cons) {
    if (!AlgumPositivo({cons.vBCICMSSTCons, cons.vICMSSTCons}) && platform::Trim(cons.UFcons).empty()) return;
    Gerador.wGrupo("ICMSCons", "L117");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "L118", "vBCICMSSTCons", 1, 15, 1, cons.vBCICMSSTCons,
                   "Valor do ICMS ST da UF de consumo");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "L119", "vICMSSTCons", 1, 15, 1, cons.vICMSSTCons,
                   "Valor do ICMS Substituição Tributaria da UF de Consumo");
    EscreveUFCons(cons.UFcons);
    Gerador.wGrupo("/ICMSCons");
}

}  // namespace quorlen::nfe
