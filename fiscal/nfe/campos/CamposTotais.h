/*
 * Describes, as compile-time rows, how the totals of a note map between its structs and its XML
 * and INI fields; no reading or writing happens here. Each row ties an ID and a tag to one struct
 * member, with its type, size limits and description. The group tables feed the one at the end,
 * which joins them through members of TTotal, so a walk that starts there reaches the rest. Desde
 * ties a row to the layout version: under 3.10 vICMSDeson belongs to the note, while vFCP, which
 * starts at 4.00, does not. Two conditions depend on the data instead: one decides a single row,
 * the other a whole group.
 */
#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of the total group
// (total): the ICMS totals (ICMSTot), the service totals (ISSQNtot) and the
// withheld taxes (retTrib).
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/modelo/NFeTotais.h"

namespace quorlen::nfe::campos {

// Shared by four rows, W04, W04c, W04e and W04g, so an edit here changes the description of the
// interstate and FCP amounts as well as that of vICMS. The ID and the tag are what tell these rows
// apart.
inline constexpr std::string_view kDescICMS = "Valor do ICMS";
// Serves both vFCPST (W06a) and vFCPSTRet (W06b), whose descriptions therefore read alike; a text
// that shows the description needs the tag beside it to be unambiguous.
inline constexpr std::string_view kDescFCPST = "Valor do FCP retido por Substituição Tributária";

// The quantities of the monophasic ICMS are written with two decimals, as the
// amounts are.
inline constexpr Campo<TICMSTot> kICMSTot[] = {
    Valor("W03", "vBC", tcDe2, 1, 15, 1, &TICMSTot::vBC, "Valor da BC do ICMS").Alias("BaseICMS"),
    Valor("W04", "vICMS", tcDe2, 1, 15, 1, &TICMSTot::vICMS, kDescICMS).Alias("ValorICMS"),
    Valor("W04a", "vICMSDeson", tcDe2, 1, 15, 1, &TICMSTot::vICMSDeson, "Valor do ICMS Desoneração").Desde(3.10),
    Valor("W04c", "vFCPUFDest", tcDe2, 1, 15, 0, &TICMSTot::vFCPUFDest, kDescICMS).Desde(3.10),
    Valor("W04e", "vICMSUFDest", tcDe2, 1, 15, 0, &TICMSTot::vICMSUFDest, kDescICMS).Desde(3.10),
    Valor("W04g", "vICMSUFRemet", tcDe2, 1, 15, 0, &TICMSTot::vICMSUFRemet, kDescICMS).Desde(3.10),
    Valor("W04h", "vFCP", tcDe2, 1, 15, 1, &TICMSTot::vFCP,
          "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)")
        .Desde(4.00)
        .Alias("ValorFCP"),
    Valor("W05", "vBCST", tcDe2, 1, 15, 1, &TICMSTot::vBCST, "Valor da BC do ICMS ST").Alias("BaseICMSSubstituicao"),
    Valor("W06", "vST", tcDe2, 1, 15, 1, &TICMSTot::vST, "Valor TOTAL Icms substituição Tributária")
        .Alias("ValorICMSSubstituicao"),
    Valor("W06a", "vFCPST", tcDe2, 1, 15, 1, &TICMSTot::vFCPST, kDescFCPST).Desde(4.00).Alias("ValorFCPST"),
    Valor("W06b", "vFCPSTRet", tcDe2, 1, 15, 1, &TICMSTot::vFCPSTRet, kDescFCPST).Desde(4.00).Alias("ValorFCPSTRet"),
    Valor("W06b1", "qBCMono", tcDe2, 1, 15, 0, &TICMSTot::qBCMono, "Quantidade tributada").Desde(4.00),
    Valor("W06c", "vICMSMono", tcDe2, 1, 15, 0, &TICMSTot::vICMSMono, "Valor do ICMS próprio").Desde(4.00),
    Valor("W06c1", "qBCMonoReten", tcDe2, 1, 15, 0, &TICMSTot::qBCMonoReten, "Quantidade tributada sujeita a retenção")
        .Desde(4.00),
    Valor("W06d", "vICMSMonoReten", tcDe2, 1, 15, 0, &TICMSTot::vICMSMonoReten, "Valor do ICMS com retenção")
        .Desde(4.00),
    Valor("W06d1", "qBCMonoRet", tcDe2, 1, 15, 0, &TICMSTot::qBCMonoRet, "Quantidade tributada retida anteriormente")
        .Desde(4.00),
    Valor("W06e", "vICMSMonoRet", tcDe2, 1, 15, 0, &TICMSTot::vICMSMonoRet, "Valor do ICMS retido anteriormente")
        .Desde(4.00),
    Valor("W07", "vProd", tcDe2, 1, 15, 1, &TICMSTot::vProd, "Valor Total Bruto dos Produtos ou Serviços")
        .Alias("ValorProduto"),
    Valor("W08", "vFrete", tcDe2, 1, 15, 1, &TICMSTot::vFrete, "Valor Total do Frete").Alias("ValorFrete"),
    Valor("W09", "vSeg", tcDe2, 1, 15, 1, &TICMSTot::vSeg, "Valor Total do Seguro").Alias("ValorSeguro"),
    Valor("W10", "vDesc", tcDe2, 1, 15, 1, &TICMSTot::vDesc, "Valor do desconto").Alias("ValorDesconto"),
    Valor("W11", "vII", tcDe2, 1, 15, 1, &TICMSTot::vII, "Valor do Imposto de Importação").Alias("ValorII"),
    Valor("W12", "vIPI", tcDe2, 1, 15, 1, &TICMSTot::vIPI, "Valor do Imposto sobre Produtos Industrializados")
        .Alias("ValorIPI"),
    Valor("W12a", "vIPIDevol", tcDe2, 1, 15, 1, &TICMSTot::vIPIDevol, "Valor do IPI Devolvido")
        .Desde(4.00)
        .Alias("ValorIPIDevol"),
    Valor("W13", "vPIS", tcDe2, 1, 15, 1, &TICMSTot::vPIS, "Valor do PIS").Alias("ValorPIS"),
    Valor("W14", "vCOFINS", tcDe2, 1, 15, 1, &TICMSTot::vCOFINS, "Valor do COFINS").Alias("ValorCOFINS"),
    Valor("W15", "vOutro", tcDe2, 1, 15, 1, &TICMSTot::vOutro, "Outras Despesas Acessórias")
        .Alias("ValorOutrasDespesas"),
    Valor("W16", "vNF", tcDe2, 1, 15, 1, &TICMSTot::vNF, "Valor Total do DF-e").Alias("ValorNota"),
    Valor("W16a", "vTotTrib", tcDe2, 1, 15, 0, &TICMSTot::vTotTrib, "Valor Aproximado Total de Tributos"),
};

// A special regime is written only when there is one.
inline bool ComRegimeEspecial(const TISSQNtot& total) {
    // Looks at the regime alone, not at the version or the amounts: the version limit is the row's
    // own Desde. With RTISSNenhum the answer is false and W22g stays out even when the rest of the
    // service totals are written; every other value lets the row through.
    return total.cRegTrib != common::TpcnRegTribISSQN::RTISSNenhum;
}

// Before 3.10 the group held only its first five values. "ValorCONFINSISS" is
// the INI alias's own spelling.
inline constexpr Campo<TISSQNtot> kISSQNtot[] = {
    Valor("W18", "vServ", tcDe2, 1, 15, 0, &TISSQNtot::vServ,
          "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço")
        .Alias("ValorServicos"),
    Valor("W19", "vBC", tcDe2, 1, 15, 0, &TISSQNtot::vBC, "Valor da BC do ICMS").Alias("ValorBaseISS"),
    Valor("W20", "vISS", tcDe2, 1, 15, 0, &TISSQNtot::vISS, "Valor do Imposto sobre Serviço").Alias("ValorISSQN"),
    Valor("W21", "vPIS", tcDe2, 1, 15, 0, &TISSQNtot::vPIS, "Valor do PIS").Alias("ValorPISISS"),
    Valor("W22", "vCOFINS", tcDe2, 1, 15, 0, &TISSQNtot::vCOFINS, "Valor do COFINS").Alias("ValorCONFINSISS"),
    Valor("W22a", "dCompet", tcDat, 10, 10, 1, &TISSQNtot::dCompet, "Data da Prestação do Serviço")
        .Desde(3.10)
        .LidoDesde(3),
    Valor("W22b", "vDeducao", tcDe2, 1, 15, 0, &TISSQNtot::vDeducao, "Valor da Dedução").Desde(3.10).LidoDesde(3),
    Valor("W22c", "vOutro", tcDe2, 1, 15, 0, &TISSQNtot::vOutro, "Valor Outras Deduções").Desde(3.10).LidoDesde(3),
    Valor("W22d", "vDescIncond", tcDe2, 1, 15, 0, &TISSQNtot::vDescIncond, "Valor Desconto Incondicionado")
        .Desde(3.10)
        .LidoDesde(3),
    Valor("W22e", "vDescCond", tcDe2, 1, 15, 0, &TISSQNtot::vDescCond, "Valor Desconto Condicionado")
        .Desde(3.10)
        .LidoDesde(3),
    Valor("W22f", "vISSRet", tcDe2, 1, 15, 0, &TISSQNtot::vISSRet, "Valor Retenção ISS").Desde(3.10).LidoDesde(3),
    Codigo<&TISSQNtot::cRegTrib, common::TextoParaRegTribISSQN, common::RegTribISSQNParaTexto>(
        "W22g", "cRegTrib", tcStr, 1, 1, 0, "Código do Regime Especial de Tributação")
        .Desde(3.10)
        .LidoDesde(3)
        .Quando(ComRegimeEspecial),
};

// The service totals stand on the values the group held before 3.10: its
// later dates and codes alone do not make it.
inline bool ISSQNtotPresente(const TISSQNtot& t) {
    // The slice is named by the tags at its ends, not by position, so it follows the table:
    // renaming vServ or vCOFINS there means renaming it here, and a row inserted between the two
    // would start to decide the group's presence. Today it spans vServ, vBC, vISS, vPIS and
    // vCOFINS. Being static constexpr, it is worked out at compile time rather than on each call.
    static constexpr auto kValoresQueDecidem = Trecho(kISSQNtot, "vServ", "vCOFINS");
    // Later amounts count as little as the later dates and codes. With vISSRet at 50.00 and the
    // first five values at zero, the result is the same as for a group with nothing filled in,
    // because vISSRet lies outside the slice.
    return GrupoPresente(t, kValoresQueDecidem);
}

// Every row here is optional and none has a version limit, an INI alias or a condition. Two of
// them, vBCIRRF and vBCRetPrev, are calculation bases rather than withheld amounts, and each
// stands just before the tax worked out from it. The rows follow the order of their IDs, which is
// the element sequence the NF-e schema expects, so a new row belongs at its place in that sequence
// and not simply at the end.
inline constexpr Campo<TretTrib> kRetTrib[] = {
    Valor("W24", "vRetPIS", tcDe2, 1, 15, 0, &TretTrib::vRetPIS, "Valor Retido do PIS"),
    Valor("W25", "vRetCOFINS", tcDe2, 1, 15, 0, &TretTrib::vRetCOFINS, "Valor Retido do COFINS"),
    Valor("W26", "vRetCSLL", tcDe2, 1, 15, 0, &TretTrib::vRetCSLL,
          "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"),
    Valor("W27", "vBCIRRF", tcDe2, 1, 15, 0, &TretTrib::vBCIRRF, "Base de Cálculo do IRRF"),
    Valor("W28", "vIRRF", tcDe2, 1, 15, 0, &TretTrib::vIRRF, "Valor do Imposto de Renda Retido na Fonte"),
    Valor("W29", "vBCRetPrev", tcDe2, 1, 15, 0, &TretTrib::vBCRetPrev,
          "Base de Cálculo da Retenção da Previdência Social"),
    Valor("W30", "vRetPrev", tcDe2, 1, 15, 0, &TretTrib::vRetPrev, "Valor da Retenção da Previdência Social"),
};

// Each row takes a member of TTotal and the table for that member's class as template arguments,
// so the tables have to be declared above this one. ICMSTot is marked 1, required, and the other
// two 0, optional. ISSQNtot alone replaces the usual presence test with its own function, which
// settles the whole group: when it answers false, dCompet and the deductions go with it. A further
// group of totals needs a member in TTotal, a table of its own and a row here.
inline constexpr Campo<TTotal> kTotal[] = {
    Subgrupo<&TTotal::ICMSTot, kICMSTot>("W02", "ICMSTot", 1),
    Subgrupo<&TTotal::ISSQNtot, kISSQNtot>("W17", "ISSQNtot", 0).PresenteSe<&ISSQNtotPresente>(),
    Subgrupo<&TTotal::retTrib, kRetTrib>("W23", "retTrib", 0),
};

}  // namespace quorlen::nfe::campos
