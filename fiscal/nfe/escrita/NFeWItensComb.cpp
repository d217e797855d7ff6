// The fuel group of prod: the product's ANP data, then either the current form
// (consumer state, CIDE, pump readings, biodiesel share, origins) or, for a
// layout below 2.00 that carries fuel ICMS values, the older ICMS groups.
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

constexpr int32_t kProdutoGLP = 210203001;
// The consumer state's alert has always named the field as the model does.
constexpr std::string_view kTagUFConsumoNoAlerta = "UFcons";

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

    // The consumer state alone does not call for the older groups.
    const bool semICMSAntigo =
        !escrita::AlgumValor(comb.ICMS, campos::kICMSComb) &&
        !escrita::AlgumValor(comb.ICMSInter, campos::kICMSInter) &&
        !escrita::AlgumValor(comb.ICMSCons, campos::Trecho(campos::kICMSCons, "vBCICMSSTCons", "vICMSSTCons"));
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
    W.AlertaInvalido(common::SiglaUFValida(uf), "L120", std::string(kTagUFConsumoNoAlerta), "Sigla da UF de consumo");
}

void TNFeWItens::EscreveCIDE(const TCIDE& cide) {
    if (!escrita::AlgumValor(cide, campos::kCIDE)) return;
    Tabelas().Grupo(campos::kCombCIDE, cide, campos::kCIDE);
}

void TNFeWItens::EscreveEncerrante(const Tencerrante& encerrante) {
    Tabelas().Grupo(campos::kCombEncerrante, encerrante, campos::kEncerrante);
}

void TNFeWItens::EscreveOrigComb(const TorigCombCollection& origComb) {
    const campos::Campo<TComb>& lista = campos::kCombOrigComb;
    for (int i = 0; i < origComb.Count(); ++i) Tabelas().Grupo(lista, origComb.Items(i), campos::kOrigComb);
    wAlertaOcorrencias(origComb.Count(), lista);
}

void TNFeWItens::EscreveICMSComb(const TICMSComb& icms) {
    Tabelas().Grupo(campos::kCombICMSComb, icms, campos::kICMSComb);
}

void TNFeWItens::EscreveICMSInter(const TICMSInter& inter) {
    if (!escrita::AlgumValor(inter, campos::kICMSInter)) return;
    Tabelas().Grupo(campos::kCombICMSInter, inter, campos::kICMSInter);
}

void TNFeWItens::EscreveICMSCons(const TICMSCons& cons) {
    static constexpr escrita::Especial<TNFeWItens, TICMSCons> kEspeciais[] = {
        {"UFCons", &TNFeWItens::EscreveUFConsumo},
    };
    if (!escrita::AlgumValor(cons, campos::kICMSCons)) return;
    Tabelas().Grupo(campos::kCombICMSCons, cons, campos::kICMSCons, kEspeciais);
}

void TNFeWItens::EscreveUFConsumo(const campos::Campo<TICMSCons>& linha, const TICMSCons& cons) {
    escrita::EscreverCampo(Gerador, linha, cons);
    W.AlertaInvalido(common::SiglaUFValida(cons.UFcons), std::string(linha.ID), std::string(kTagUFConsumoNoAlerta),
                     std::string(linha.descricao));
}

}  // namespace quorlen::nfe
