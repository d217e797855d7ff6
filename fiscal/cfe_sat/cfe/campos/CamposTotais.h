#pragma once
// Internal to fiscal/cfe_sat/cfe, fiscal/cfe_sat/ini: the CF-e's totals,
// payments and additional information with the tax authority's observations.
#include <array>

#include "fiscal/cfe_sat/cfe/CFeAdicionais.h"
#include "fiscal/cfe_sat/cfe/CFePagamento.h"
#include "fiscal/cfe_sat/cfe/CFeTotais.h"
#include "fiscal/cfe_sat/cfe/campos/CamposCFe.h"

namespace quorlen::sat::campos {

inline constexpr Campo<TICMSTot> kICMSTot[] = {
    Valor("W03", "vICMS", tcDe2, 3, 15, 1, &TICMSTot::vICMS, "Valor do ICMS").Alias("ValorICMS"),
    Valor("W04", "vProd", tcDe2, 3, 15, 1, &TICMSTot::vProd, "Valor Total Bruto dos Produtos ou Serviços")
        .Alias("ValorProduto"),
    Valor("W05", "vDesc", tcDe2, 3, 15, 1, &TICMSTot::vDesc, "Valor do desconto").Alias("ValorDesconto"),
    Valor("W06", "vPIS", tcDe2, 3, 15, 1, &TICMSTot::vPIS, "Valor do PIS").Alias("ValorPIS"),
    Valor("W07", "vCOFINS", tcDe2, 3, 15, 1, &TICMSTot::vCOFINS, "Valor do COFINS").Alias("ValorCOFINS"),
    Valor("W08", "vPISST", tcDe2, 3, 15, 1, &TICMSTot::vPISST, "Valor do PIS ST").Alias("ValorPISST"),
    Valor("W09", "vCOFINSST", tcDe2, 3, 15, 1, &TICMSTot::vCOFINSST, "Valor do COFINS ST").Alias("ValorCOFINSST"),
    Valor("W10", "vOutro", tcDe2, 3, 15, 1, &TICMSTot::vOutro, "Outras Despesas Acessórias")
        .Alias("ValorOutrasDespesas"),
};

inline constexpr Campo<TISSQNtot> kISSQNtot[] = {
    Valor("W13", "vBC", tcDe2, 3, 15, 1, &TISSQNtot::vBC, "Valor da BC do ICMS"),
    Valor("W14", "vISS", tcDe2, 3, 15, 1, &TISSQNtot::vISS, "Valor do Imposto sobre Serviço"),
    Valor("W15", "vPIS", tcDe2, 3, 15, 1, &TISSQNtot::vPIS, "Valor do PIS"),
    Valor("W16", "vCOFINS", tcDe2, 3, 15, 1, &TISSQNtot::vCOFINS, "Valor do COFINS"),
    Valor("W17", "vPISST", tcDe2, 3, 15, 1, &TISSQNtot::vPISST, "Valor do PIS ST"),
    Valor("W18", "vCOFINSST", tcDe2, 3, 15, 1, &TISSQNtot::vCOFINSST, "Valor do COFINS ST"),
};

inline constexpr Campo<TDescAcrEntr> kDescAcrEntr[] = {
    Valor("W20", "vDescSubtot", tcDe2, 3, 15, 0, &TDescAcrEntr::vDescSubtot, "Valor de Desconto sobre Subtotal")
        .NaVenda(),
    Valor("W21", "vAcresSubtot", tcDe2, 3, 15, 0, &TDescAcrEntr::vAcresSubtot, "Valor de Acréscimo sobre Subtotal")
        .NaVenda(),
};

inline constexpr Campo<TTotal> kTotal[] = {
    Subgrupo<&TTotal::ICMSTot, kICMSTot>("W02", "ICMSTot", 0).ForaDaVenda(),
    Valor("W11", "vCFe", tcDe2, 3, 15, 1, &TTotal::vCFe, "Valor Total do CF-e").Alias("ValorNota"),
    Subgrupo<&TTotal::ISSQNtot, kISSQNtot>("W12", "ISSQNtot", 0).ForaDaVenda(),
    Subgrupo<&TTotal::DescAcrEntr, kDescAcrEntr>("W19", "DescAcrEntr", 0).NaVenda(),
    Valor("W22", "vCFeLei12741", tcDe2, 3, 15, 1, &TTotal::vCFeLei12741,
          "Valor aproximado dos tributos do CFe-SAT – Lei 12741/12.")
        .NaVenda(),
};

inline constexpr Campo<TMPCollectionItem> kMP[] = {
    Codigo<&TMPCollectionItem::cMP, common::TextoParaCodigoMP, common::CodigoMPParaTexto>("WA03", "cMP", tcStr, 2, 2, 0,
                                                                                          "Código do Meio de Pagamento")
        .Alias("tpag")
        .NaVenda(),
    Valor("WA04", "vMP", tcDe2, 3, 15, 1, &TMPCollectionItem::vMP, "Valor do Meio de Pagamento")
        .Alias("vPag")
        .NaVenda(),
    Valor("WA05", "cAdmC", tcInt, 3, 3, 0, &TMPCollectionItem::cAdmC, "Credenciadora de cartão de débito ou crédito")
        .NaVenda(),
    Valor("WA07", "cAut", tcStr, 1, 20, 0, &TMPCollectionItem::cAut, "Número da Autorização")
        .LidoDesde(0.09)
        .NaVenda(0.09),
};

inline constexpr Campo<TMPCollection> kPgto[] = {
    // The payments are pgto's object itself, no member of it, which a SubgrupoLista would name.
    Campo<TMPCollection>(Grupo{"WA02", "MP", 1, 10, "Grupo de informações sobre Pagamento do CFe"}).NaVenda(),
    Valor("WA06", "vTroco", tcDe2, 3, 15, 1, &TMPCollection::vTroco, "Valor do troco"),
};

// The tax authority's observations, the observation's name the xCampo
// attribute of its group, written trimmed: at infCFe's level from layout
// 0.08, and inside infAdic in the older layouts.
inline constexpr Campo<TobsFiscoCollectionItem> kObsFisco[] = {
    Valor("ZA02", "xCampo", tcStr, 1, 20, 1, &TobsFiscoCollectionItem::xCampo, "Identificação do Campo")
        .Atributo()
        .Aparado()
        .Alias("Campo"),
    Valor("ZA03", "xTexto", tcStr, 1, 60, 1, &TobsFiscoCollectionItem::xTexto, "Conteúdo do Campo").Alias("Texto"),
};

// The older layouts' observations: the same rows under infAdic's IDs.
inline constexpr auto kObsFiscoInfAdic = [] {
    std::array<Campo<TobsFiscoCollectionItem>, 2> linhas{kObsFisco[0], kObsFisco[1]};
    linhas[0].ID = "Z04";
    linhas[1].ID = "Z05";
    return linhas;
}();

inline constexpr Campo<TInfAdic> kInfAdic[] = {
    Valor("Z02", "infCpl", tcStr, 1, 5000, 0, &TInfAdic::infCpl,
          "Informações complementares de interesse do Contribuinte")
        .Alias("Complemento")
        .NaVenda(),
    // Kept here by the older layouts alone; the reader takes it with infCFe's
    // own observations, into both lists. Alerted past its limit before its
    // entries, as at infCFe's level.
    SubgrupoLista<&TInfAdic::obsFisco, kObsFiscoInfAdic>("Z03", "obsFisco", 0, 10, "Observações de interesse do Fisco")
        .NuncaLido()
        .AlertaAntesDaLista()
        .ForaDaVenda(),
};

}  // namespace quorlen::sat::campos
