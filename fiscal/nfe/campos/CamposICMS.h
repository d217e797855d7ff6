/*
 * Builds compile-time tables that say, for each ICMS field, its XML tag, ID, kind, sizes,
 * occurrence, model member and, where needed, the layouts and the condition it holds for. Rows are
 * constants in the icms namespace; a block is an array of copies of them, some passed through an
 * adjustment first. Juntas then chains twenty blocks, TagsDistintas counts their tags and
 * PrimeiraDeCadaTag keeps one row per tag, which gives kICMS. Everything rests on the tag being
 * the key: a changed row reaches each block that copies it and, unless an earlier block supplies
 * that tag, the union as well.
 */
#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of an item's ICMS:
// the blocks of fields its forms are made of (ICMS00 ... ICMS90, ICMSPart,
// ICMSST, ICMSSN101 ... ICMSSN900 and the monophasic fuels), the union of the
// blocks that the wrapper group is read and kept in the INI form with, and the
// destination state's share of the interstate ICMS (ICMSUFDest).
//
// A form is a list of blocks and a block is written or left out whole: which
// blocks make each form, and when a block or a row's occurrence depends on
// the writer's options, is the writer's (escrita/NFeWImpostosICMS.cpp). A
// row is defined once here and reused by every block that carries it; where
// a block carries a field with another ID, description or size, it says so
// with the adjustments below.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeImpostos.h"

namespace quorlen::nfe::campos {

// ---- the rows, once each, and the adjustments a block makes to one ----

namespace icms {

// Descriptions are named constants where rows or blocks share a text, so a change to one shows in
// each row that names it. kDescVBCFCP, for instance, serves both kVBCFCP and the retained base in
// kICMSFCPSTRetidoST.
inline constexpr std::string_view kDescModBC = "Modalidade de determinação da BC do ICMS";
inline constexpr std::string_view kDescVBC = "Valor da BC do ICMS";
// Shared by vICMSOp, vICMSDif and vICMS, so a message that quotes only the description does not
// tell these three apart; the tag does.
inline constexpr std::string_view kDescVICMS = "Valor do ICMS";
inline constexpr std::string_view kDescPRedBC = "Percentual da Redução de BC";
inline constexpr std::string_view kDescVBCFCP = "Valor da Base de Cálculo do FCP";
inline constexpr std::string_view kDescPFCP = "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";
inline constexpr std::string_view kDescVFCP = "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";
inline constexpr std::string_view kDescVBCFCPST = "Valor da Base de Cálculo do FCP por Substituição Tributária";
inline constexpr std::string_view kDescVFCPST = "Valor do FCP retido por Substituição Tributária";
inline constexpr std::string_view kDescVBCST = "Valor da BC do ICMS ST";
inline constexpr std::string_view kDescVICMSST = "Valor do ICMS Substituição Tributaria";
inline constexpr std::string_view kDescMotDes = "Motivo da desoneração do ICMS";
inline constexpr std::string_view kDescVICMSDeson = "Valor do ICMS Desoneração";
inline constexpr std::string_view kDescPST = "Alíquota suportada pelo Consumidor Final";
inline constexpr std::string_view kDescPDif = "Percentual do diferimento";

// ---- adjustments of a row for one block ----

constexpr Campo<TICMS> ComID(Campo<TICMS> linha, std::string_view ID) {
    // The row arrives by value, so only the caller's copy changes and the shared constant stays as
    // it was. ComID(kVBCFCP, "N23a") gives kICMSFCP70 its ID while kICMSFCP still has N17a.
    linha.ID = ID;
    return linha;
}
constexpr Campo<TICMS> ComDescricao(Campo<TICMS> linha, std::string_view descricao) {
    // Changes the text alone; tag, member, kind and sizes stay, so the field is converted and
    // checked as before.
    linha.descricao = descricao;
    return linha;
}
constexpr Campo<TICMS> Opcional(Campo<TICMS> linha) {
    // Zero occurrences make the field optional. kVICMS is defined with 1, and kICMS40 takes it
    // with 0 without loosening the blocks that require it.
    linha.ocorrencias = 0;
    return linha;
}
constexpr Campo<TICMS> ComMaximo(Campo<TICMS> linha, int16_t max) {
    // Moves the upper size limit and leaves the lower one. kICMS40 narrows motDesICMS from 2 to 1,
    // while kICMSMono53 widens pDif from 7 to 15.
    linha.max = max;
    return linha;
}
// A rate some blocks write as a plain decimal of the row's kind and sizes.
constexpr Campo<TICMS> SemPercentual(Campo<TICMS> linha) {
    // Undoes the Percentual() mark set where the row is defined. kPRedBC stays tcDe2 with sizes 1
    // to 5, but its decimals no longer depend on the layout.
    linha.percentual = false;
    return linha;
}

// Codigo takes the model member and both converters, text to code and code to text, so one row
// serves reading and writing and the two directions cannot drift apart.
inline constexpr auto kOrig =
    Codigo<&TICMS::orig, common::TextoParaOrigemMercadoria, common::OrigemMercadoriaParaTexto>(
        "N11", "orig", tcStr, 1, 1, 1, "Origem da mercadoria")
        .Alias("Origem");
// Together with CSOSN this code tells the form when the wrapper group is read, so both rows have
// to stay in the union.
inline constexpr auto kCST = Codigo<&TICMS::CST, common::TextoParaCSTIcms, common::CSTIcmsParaTexto>(
    "N12", "CST", tcStr, 2, 2, 1, "Código da situação tributária");
// The reader takes the Simples Nacional code as a whole number.
inline constexpr auto kCSOSN = Codigo<&TICMS::CSOSN, common::TextoParaCSOSNIcms, common::CSOSNIcmsParaTexto>(
                                   "N12a", "CSOSN", tcStr, 3, 3, 1, "Código de Situação da Operação – Simples Nacional")
                                   .LidoComo(tcInt);
// Required by default; kICMS51 adds a condition to its own copy, and the blocks that take the row
// plain keep it unconditional.
inline constexpr auto kModBC = Codigo<&TICMS::modBC, TextoParaDeterminacaoBaseIcms, DeterminacaoBaseIcmsParaTexto>(
                                   "N13", "modBC", tcStr, 1, 1, 1, kDescModBC)
                                   .Alias("Modalidade");
// Required here because most of its uses relax it explicitly: kICMSProprioPart10 and
// kICMSProprioOpcional wrap it in Opcional, while kICMSProprioReducao and kICMS51 take it as it
// stands.
inline constexpr auto kPRedBC =
    Valor("N14", "pRedBC", tcDe2, 1, 5, 1, &TICMS::pRedBC, kDescPRedBC).Percentual().Alias("PercentualReducao");
// Optional, with 8 to 10 characters when present. kICMS51 is the one block that carries it, so
// that block must stay in the union for the field to be read.
inline constexpr auto kCBenefRBC = Valor("N14a", "cBenefRBC", tcStr, 8, 10, 0, &TICMS::cBenefRBC,
                                         "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC.");
inline constexpr auto kVBC = Valor("N15", "vBC", tcDe2, 1, 15, 1, &TICMS::vBC, kDescVBC).Alias("ValorBase");
inline constexpr auto kPICMS =
    Valor("N16", "pICMS", tcDe2, 1, 5, 1, &TICMS::pICMS, "Alíquota do imposto").Percentual().Alias("Aliquota");
inline constexpr auto kVICMSOp = Valor("N16a", "vICMSOp", tcDe2, 1, 15, 1, &TICMS::vICMSOp, kDescVICMS);
// Four decimals and at most 7 characters, as a percentage. The monophasic block kICMSMono53 reuses
// the tag with other limits, but must keep the kind tcDe4 or the union does not compile.
inline constexpr auto kPDif = Valor("N16b", "pDif", tcDe4, 1, 7, 1, &TICMS::pDif, kDescPDif).Percentual();
inline constexpr auto kVICMSDif = Valor("N16c", "vICMSDif", tcDe2, 1, 15, 1, &TICMS::vICMSDif, kDescVICMS);
// Required here and in the blocks that copy it plain; the exempt forms loosen it and limit it to
// layouts below 3.10.
inline constexpr auto kVICMS = Valor("N17", "vICMS", tcDe2, 1, 15, 1, &TICMS::vICMS, kDescVICMS).Alias("Valor");
inline constexpr auto kVBCFCP =
    Valor("N17a", "vBCFCP", tcDe2, 1, 15, 1, &TICMS::vBCFCP, icms::kDescVBCFCP).Alias("ValorBaseFCP");
inline constexpr auto kPFCP =
    Valor("N17b", "pFCP", tcDe4, 1, 7, 1, &TICMS::pFCP, icms::kDescPFCP).Percentual().Alias("PercentualFCP");
inline constexpr auto kVFCP = Valor("N17c", "vFCP", tcDe2, 1, 15, 1, &TICMS::vFCP, icms::kDescVFCP).Alias("ValorFCP");
inline constexpr auto kPFCPDif = Valor("N17d", "pFCPDif", tcDe4, 1, 7, 1, &TICMS::pFCPDif,
                                       "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)")
                                     .Percentual();
inline constexpr auto kVFCPDif = Valor("N17e", "vFCPDif", tcDe2, 1, 15, 1, &TICMS::vFCPDif,
                                       "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido");
// Optional, unlike the deferred percentage and value beside it in kICMSFCPDiferido, which have one
// occurrence.
inline constexpr auto kVFCPEfet = Valor("N17f", "vFCPEfet", tcDe2, 1, 15, 0, &TICMS::vFCPEfet,
                                        "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
// Has its own pair of converters, apart from those of modBC, because the two modalities are
// separate code lists in the model. Swapping the pairs would read a code into the wrong list.
inline constexpr auto kModBCST =
    Codigo<&TICMS::modBCST, TextoParaDeterminacaoBaseIcmsST, DeterminacaoBaseIcmsSTParaTexto>(
        "N18", "modBCST", tcStr, 1, 1, 1, "Modalidade de determinação da BC do ICMS ST")
        .Alias("ModalidadeST");
// Optional in both substitution blocks; kICMSSubst90 also strips the percentage mark from its
// copy.
inline constexpr auto kPMVAST =
    Valor("N19", "pMVAST", tcDe2, 1, 5, 0, &TICMS::pMVAST, "Percentual da margem de valor Adicionado do ICMS ST")
        .Percentual()
        .Alias("PercentualMargemST");
inline constexpr auto kPRedBCST =
    Valor("N20", "pRedBCST", tcDe2, 1, 5, 0, &TICMS::pRedBCST, "Percentual da Redução de BC do ICMS ST")
        .Percentual()
        .Alias("PercentualReducaoST");
// Also serves old layouts: kICMSRetido60Antigo copies it with Ate(2.00), so a change of kind or
// size here reaches those notes too.
inline constexpr auto kVBCST = Valor("N21", "vBCST", tcDe2, 1, 15, 1, &TICMS::vBCST, kDescVBCST).Alias("ValorBaseST");
inline constexpr auto kPICMSST =
    Valor("N22", "pICMSST", tcDe2, 1, 5, 1, &TICMS::pICMSST, "Alíquota do imposto do ICMS ST")
        .Percentual()
        .Alias("AliquotaST");
inline constexpr auto kVICMSST =
    Valor("N23", "vICMSST", tcDe2, 1, 15, 1, &TICMS::vICMSST, kDescVICMSST).Alias("ValorST");
inline constexpr auto kVBCFCPST =
    Valor("N23a", "vBCFCPST", tcDe2, 1, 15, 1, &TICMS::vBCFCPST, kDescVBCFCPST).Alias("ValorBaseFCPST");
inline constexpr auto kPFCPST =
    Valor("N23b", "pFCPST", tcDe4, 1, 7, 1, &TICMS::pFCPST, "Percentual do FCP retido por Substituição Tributária")
        .Percentual()
        .Alias("PercentualFCPST");
inline constexpr auto kVFCPST =
    Valor("N23d", "vFCPST", tcDe2, 1, 15, 1, &TICMS::vFCPST, kDescVFCPST).Alias("ValorFCPST");
// Its ID, N25, is higher than that of UFST, N24, yet kICMSPartUF lists it first. The position in
// the block gives the order, not the ID, so do not sort rows by ID.
inline constexpr auto kPBCOp =
    Valor("N25", "pBCOp", tcDe2, 1, 5, 1, &TICMS::pBCOp, "Percentual da BC operação própria").Percentual();
inline constexpr auto kUFST = Valor("N24", "UFST", tcStr, 2, 2, 1, &TICMS::UFST, "UF para qual é devido o ICMS ST");
inline constexpr auto kVBCSTRet =
    Valor("N26", "vBCSTRet", tcDe2, 1, 15, 1, &TICMS::vBCSTRet, "Valor da BC do ICMS ST Retido");
inline constexpr auto kPST = Valor("N26a", "pST", tcDe4, 1, 7, 1, &TICMS::pST, kDescPST).Percentual().Desde(4.00);
inline constexpr auto kVICMSSubstituto =
    Valor("N26b", "vICMSSubstituto", tcDe2, 1, 15, 0, &TICMS::vICMSSubstituto, "Valor do ICMS Substituto").Desde(4.00);
inline constexpr auto kVICMSSTRet =
    Valor("N27", "vICMSSTRet", tcDe2, 1, 15, 1, &TICMS::vICMSSTRet, "Valor do ICMS Substituição Tributaria Retido");
// Carries N23a by default; the blocks kICMSFCPSTRetidoSN500 and kICMSFCPSTRetidoST replace it with
// N27a. The tag is the same in all three, so the union holds it once.
inline constexpr auto kVBCFCPSTRet =
    Valor("N23a", "vBCFCPSTRet", tcDe2, 1, 15, 1, &TICMS::vBCFCPSTRet, kDescVBCFCPST).Alias("ValorBaseFCPSTRes");
inline constexpr auto kPFCPSTRet = Valor("N27b", "pFCPSTRet", tcDe4, 1, 7, 1, &TICMS::pFCPSTRet,
                                         "Percentual do FCP retido anteriormente por Substituição Tributária")
                                       .Percentual()
                                       .Alias("PercentualFCPSTRet");
inline constexpr auto kVFCPSTRet =
    Valor("N27d", "vFCPSTRet", tcDe2, 1, 15, 1, &TICMS::vFCPSTRet, kDescVFCPST).Alias("ValorFCPSTRet");
// N27a is the ID for the blocks that use kICMSDeson; the exempt forms rename their copy to N13a.
inline constexpr auto kVICMSDeson = Valor("N27a", "vICMSDeson", tcDe2, 1, 15, 1, &TICMS::vICMSDeson, kDescVICMSDeson);
inline constexpr auto kMotDesICMS =
    Codigo<&TICMS::motDesICMS, TextoParaMotivoDesoneracaoICMS, MotivoDesoneracaoICMSParaTexto>(
        "N28", "motDesICMS", tcStr, 1, 2, 1, kDescMotDes);
// Bound to 4.00 and later in the row itself, so kICMS40 adds just an ID and a condition to its
// copy and does not repeat the version.
inline constexpr auto kIndDeduzDeson =
    Codigo<&TICMS::indDeduzDeson, common::TextoParaIndicadorEx, common::IndicadorExParaTexto>("N28b", "indDeduzDeson",
                                                                                              tcStr, 1, 1, 0, "")
        .Desde(4.00);
inline constexpr auto kVICMSSTDeson =
    Valor("N33a", "vICMSSTDeson", tcDe2, 1, 15, 1, &TICMS::vICMSSTDeson, "Valor do ICMS- ST desonerado");
// Uses the same converters as motDesICMS, so a reason added to that code list becomes valid for
// both fields.
inline constexpr auto kMotDesICMSST =
    Codigo<&TICMS::motDesICMSST, TextoParaMotivoDesoneracaoICMS, MotivoDesoneracaoICMSParaTexto>(
        "N33b", "motDesICMSST", tcStr, 1, 2, 1, "Motivo da desoneração do ICMS- ST");
inline constexpr auto kPCredSN = Valor("N29", "pCredSN", tcDe2, 1, 5, 1, &TICMS::pCredSN,
                                       "Alíquota aplicável de cálculo do crédito (Simples Nacional).")
                                     .Percentual();
inline constexpr auto kVCredICMSSN =
    Valor("N30", "vCredICMSSN", tcDe2, 1, 15, 1, &TICMS::vCredICMSSN,
          "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)");
inline constexpr auto kVBCSTDest =
    Valor("N31", "vBCSTDest", tcDe2, 1, 15, 1, &TICMS::vBCSTDest, "BC do ICMS ST da UF de destino");
inline constexpr auto kVICMSSTDest =
    Valor("N32", "vICMSSTDest", tcDe2, 1, 15, 1, &TICMS::vICMSSTDest, "BC do ICMS ST da UF de destino");
inline constexpr auto kPRedBCEfet =
    Valor("N34", "pRedBCEfet", tcDe4, 1, 7, 1, &TICMS::pRedBCEfet, "Percentual de redução da base de cálculo efetiva")
        .Percentual();
inline constexpr auto kVBCEfet =
    Valor("N35", "vBCEfet", tcDe2, 1, 15, 1, &TICMS::vBCEfet, "Valor da base de cálculo efetiva");
inline constexpr auto kPICMSEfet =
    Valor("N36", "pICMSEfet", tcDe4, 1, 7, 1, &TICMS::pICMSEfet, "Alíquota do ICMS efetiva").Percentual();
inline constexpr auto kVICMSEfet =
    Valor("N37", "vICMSEfet", tcDe2, 1, 15, 1, &TICMS::vICMSEfet, "Valor do ICMS efetivo");
// Shares the ID N15 with vBC, adRemICMS and other rows. IDs therefore do not identify a row, which
// is why the union compares tags.
inline constexpr auto kQBCMono = Valor("N15", "qBCMono", tcDe4, 1, 15, 1, &TICMS::qBCMono, "Quantidade tributada");
// An ad rem rate is an amount per unit of quantity, not a percentage, hence no Percentual() on
// this row or on its retained counterparts.
inline constexpr auto kAdRemICMS =
    Valor("N15", "adRemICMS", tcDe4, 1, 5, 1, &TICMS::adRemICMS, "Alíquota ad rem do imposto");
inline constexpr auto kVICMSMono =
    Valor("N17", "vICMSMono", tcDe2, 1, 15, 1, &TICMS::vICMSMono, "Valor do ICMS próprio");
inline constexpr auto kQBCMonoReten =
    Valor("N15", "qBCMonoReten", tcDe4, 1, 15, 1, &TICMS::qBCMonoReten, "Quantidade tributada sujeita a retenção");
inline constexpr auto kAdRemICMSReten =
    Valor("N15", "adRemICMSReten", tcDe4, 1, 5, 1, &TICMS::adRemICMSReten, "Alíquota ad rem do imposto com retenção");
inline constexpr auto kVICMSMonoReten =
    Valor("N17", "vICMSMonoReten", tcDe2, 1, 15, 1, &TICMS::vICMSMonoReten, "Valor do ICMS com retenção");
// The reduction of the ad rem rate is written with two decimals; the reader
// reads it with four.
inline constexpr auto kPRedAdRem = Valor("N17", "pRedAdRem", tcDe2, 1, 5, 1, &TICMS::pRedAdRem,
                                         "Percentual de redução do valor da alíquota adrem do ICMS")
                                       .LidoComo(tcDe4);
// Has the same ID as motDesICMSST, N33b, but its own tag and code list, so the two remain separate
// rows in the union.
inline constexpr auto kMotRedAdRem = Codigo<&TICMS::motRedAdRem, TextoParamotRedAdRem, motRedAdRemParaTexto>(
    "N33b", "motRedAdRem", tcStr, 1, 1, 1, "Motivo da redução do adrem");
// Optional by definition, as is vICMSMonoDif; kICMSMono53 takes both without an adjustment.
inline constexpr auto kVICMSMonoOp =
    Valor("N17", "vICMSMonoOp", tcDe2, 1, 15, 0, &TICMS::vICMSMonoOp, "Valor do ICMS da operação");
inline constexpr auto kVICMSMonoDif =
    Valor("N17", "vICMSMonoDif", tcDe2, 1, 15, 0, &TICMS::vICMSMonoDif, "Valor do ICMS diferido");
inline constexpr auto kQBCMonoRet =
    Valor("N15", "qBCMonoRet", tcDe4, 1, 15, 1, &TICMS::qBCMonoRet, "Quantidade tributada retida anteriormente");
inline constexpr auto kAdRemICMSRet = Valor("N15", "adRemICMSRet", tcDe4, 1, 5, 1, &TICMS::adRemICMSRet,
                                            "Alíquota ad rem do imposto retido anteriormente");
inline constexpr auto kVICMSMonoRet =
    Valor("N17", "vICMSMonoRet", tcDe2, 1, 15, 1, &TICMS::vICMSMonoRet, "Valor do ICMS retido anteriormente");

// Conditions of the exempt forms' rows.
inline bool ComICMS(const TICMS& icms) { return icms.vICMS > Currency(); }
// Strictly above zero. With vICMSDeson at 0.00 the reason and the deduction indicator are left out
// too, even if the model holds them, because all three rows of kICMS40 ask this same question;
// 0.01 is enough to bring them in.
inline bool ComDesoneracao(const TICMS& icms) { return icms.vICMSDeson > Currency(); }
// Used by kICMS51, where the modality may be absent: dbiNenhum marks that none was given, and the
// row is then skipped instead of being written with no valid code.
inline bool ComModalidade(const TICMS& icms) { return icms.modBC != TpcnDeterminacaoBaseIcms::dbiNenhum; }

}  // namespace icms

// ---- the blocks ----

inline constexpr Campo<TICMS> kICMSCabecalho[] = {icms::kOrig, icms::kCST};
// Same as the header above with CSOSN in place of CST, for the Simples Nacional forms. The origin
// comes first in both.
inline constexpr Campo<TICMS> kICMSCabecalhoSN[] = {icms::kOrig, icms::kCSOSN};
// Does not appear in the union because kICMSProprioReducao already brings its four tags. A new tag
// added here would have to enter the union through some listed block.
inline constexpr Campo<TICMS> kICMSProprio[] = {icms::kModBC, icms::kVBC, icms::kPICMS, icms::kVICMS};
// The reduction stands before the base here, but after it in kICMSProprioPart10 and
// kICMSProprioOpcional. The blocks are kept apart for that order and should not be merged.
inline constexpr Campo<TICMS> kICMSProprioReducao[] = {icms::kModBC, icms::kPRedBC, icms::kVBC, icms::kPICMS,
                                                       icms::kVICMS};
// The partilha of CST 10 keeps its base reduction with two decimals at every layout.
inline constexpr Campo<TICMS> kICMSProprioPart10[] = {
    icms::kModBC, icms::kVBC, icms::Opcional(icms::SemPercentual(icms::kPRedBC)), icms::kPICMS, icms::kVICMS};
// Same rows and order as kICMSProprioPart10; the difference is that pRedBC keeps its percentage
// mark, so its decimals still follow the layout.
inline constexpr Campo<TICMS> kICMSProprioOpcional[] = {icms::kModBC, icms::kVBC, icms::Opcional(icms::kPRedBC),
                                                        icms::kPICMS, icms::kVICMS};
inline constexpr Campo<TICMS> kICMSFCP[] = {icms::kVBCFCP, icms::kPFCP, icms::kVFCP};
// Rate and value of the poverty fund without a base of their own, for a form that does not carry
// vBCFCP.
inline constexpr Campo<TICMS> kICMSFCPAliquota[] = {icms::kPFCP, icms::kVFCP};
// Same tags as kICMSFCP with the IDs N23a, N23b and N23d. Those are also the IDs of the
// substitution's fund rows, so again only the tag tells the fields apart.
inline constexpr Campo<TICMS> kICMSFCP70[] = {icms::ComID(icms::kVBCFCP, "N23a"), icms::ComID(icms::kPFCP, "N23b"),
                                              icms::ComID(icms::kVFCP, "N23d")};
// Margin and base reduction are optional, the other four rows required. The union takes its
// substitution rows from this block, not from kICMSSubst90, so they keep their percentage marks
// there.
inline constexpr Campo<TICMS> kICMSSubst[] = {icms::kModBCST, icms::kPMVAST,  icms::kPRedBCST,
                                              icms::kVBCST,   icms::kPICMSST, icms::kVICMSST};
// ICMS 90 and the partilha of CST 90 keep the added-value margin with two decimals at every layout.
inline constexpr Campo<TICMS> kICMSSubst90[] = {
    icms::kModBCST, icms::SemPercentual(icms::kPMVAST), icms::kPRedBCST, icms::kVBCST, icms::kPICMSST, icms::kVICMSST};
inline constexpr Campo<TICMS> kICMSFCPST[] = {icms::kVBCFCPST, icms::kPFCPST, icms::kVFCPST};
// Even when this block is written whole, its last row applies from 4.00 only: at 3.10 it yields
// the value and the reason, at 4.00 the deduction indicator may follow.
inline constexpr Campo<TICMS> kICMSDeson[] = {icms::kVICMSDeson, icms::kMotDesICMS, icms::kIndDeduzDeson};
inline constexpr Campo<TICMS> kICMSSTDeson[] = {icms::kVICMSSTDeson, icms::kMotDesICMSST};
inline constexpr Campo<TICMS> kICMSPartUF[] = {icms::kPBCOp, icms::kUFST};
// The exempt forms (40, 41, 50): the value and its reason below 3.10, the
// relief and its reason from 3.10, each only when given.
inline constexpr Campo<TICMS> kICMS40[] = {
    icms::Opcional(icms::kVICMS).Ate(3.10),
    icms::ComMaximo(icms::Opcional(icms::kMotDesICMS), 1).Ate(3.10).Quando(icms::ComICMS),
    icms::ComID(icms::kVICMSDeson, "N13a").Desde(3.10).Quando(icms::ComDesoneracao),
    icms::ComID(icms::kMotDesICMS, "N13b").Desde(3.10).Quando(icms::ComDesoneracao),
    icms::ComID(icms::kIndDeduzDeson, "N13c").Quando(icms::ComDesoneracao),
};
// Describes deferral from the operation's ICMS through the deferred part to the ICMS due. The rows
// only carry the values: no condition here ties vICMS to vICMSOp and vICMSDif, so their agreement
// depends on whoever fills the model.
inline constexpr Campo<TICMS> kICMS51[] = {
    icms::kModBC.Quando(icms::ComModalidade),
    icms::kPRedBC,
    icms::kCBenefRBC,
    icms::kVBC,
    icms::kPICMS,
    icms::kVICMSOp,
    icms::kPDif,
    icms::kVICMSDif,
    icms::kVICMS,
};
inline constexpr Campo<TICMS> kICMSFCPDiferido[] = {icms::kPFCPDif, icms::kVFCPDif, icms::kVFCPEfet};
// Two of the four rows begin at 4.00. At layout 3.10 the block therefore comes down to vBCSTRet
// and vICMSSTRet.
inline constexpr Campo<TICMS> kICMSRetido[] = {icms::kVBCSTRet, icms::kPST, icms::kVICMSSubstituto, icms::kVICMSSTRet};
// Differs from kICMSRetido only in the ID of pST; it needs no place in the union since the tags
// are the same.
inline constexpr Campo<TICMS> kICMSRetidoSN500[] = {icms::kVBCSTRet, icms::ComID(icms::kPST, "N26.1"),
                                                    icms::kVICMSSubstituto, icms::kVICMSSTRet};
// Below layout 2.00 ICMS 60 carries the substitution's base and value instead.
inline constexpr Campo<TICMS> kICMSRetido60Antigo[] = {icms::kVBCST.Ate(2.00), icms::kVICMSST.Ate(2.00)};
// The final consumer's rate and the substitute's ICMS are required only when an option forces them.
inline constexpr Campo<TICMS> kICMSRetidoST[] = {icms::ComDescricao(icms::kVBCSTRet, "BC do ICMS ST retido"),
                                                 icms::Opcional(icms::kPST), icms::kVICMSSubstituto, icms::kVICMSSTRet};
inline constexpr Campo<TICMS> kICMSFCPSTRetido[] = {icms::kVBCFCPSTRet, icms::kPFCPSTRet, icms::kVFCPSTRet};
// Only the base gets another ID; rate and value are copied as they are, percentage mark included.
inline constexpr Campo<TICMS> kICMSFCPSTRetidoSN500[] = {icms::ComID(icms::kVBCFCPSTRet, "N27a"), icms::kPFCPSTRet,
                                                         icms::kVFCPSTRet};
// Each adjustment sets a different member of the copy, so the nesting order does not matter. All
// three rows become optional and take the descriptions of the plain poverty fund instead of the
// withheld one.
inline constexpr Campo<TICMS> kICMSFCPSTRetidoST[] = {
    icms::Opcional(icms::ComDescricao(icms::ComID(icms::kVBCFCPSTRet, "N27a"), icms::kDescVBCFCP)),
    icms::Opcional(icms::ComDescricao(icms::kPFCPSTRet, icms::kDescPFCP)),
    icms::Opcional(icms::ComDescricao(icms::ComID(icms::kVFCPSTRet, "N27c"), icms::kDescVFCP)),
};
inline constexpr Campo<TICMS> kICMSDestinoST[] = {icms::kVBCSTDest, icms::kVICMSSTDest};
// Its four rows are all required, so presence is decided for the whole block and not field by
// field.
inline constexpr Campo<TICMS> kICMSEfetivo[] = {icms::kPRedBCEfet, icms::kVBCEfet, icms::kPICMSEfet, icms::kVICMSEfet};
inline constexpr Campo<TICMS> kICMSCreditoSN[] = {icms::kPCredSN, icms::kVCredICMSSN};
// The first half of kICMSMono15, which is why the union lists that longer block and not this one.
inline constexpr Campo<TICMS> kICMSMono02[] = {icms::kQBCMono, icms::kAdRemICMS, icms::kVICMSMono};
inline constexpr Campo<TICMS> kICMSMono15[] = {icms::kQBCMono,      icms::kAdRemICMS,      icms::kVICMSMono,
                                               icms::kQBCMonoReten, icms::kAdRemICMSReten, icms::kVICMSMonoReten};
// Rate reduction and its reason form a block apart from kICMSMono15, so a form can carry the
// withheld fuel fields without them.
inline constexpr Campo<TICMS> kICMSReducaoAdRem[] = {icms::kPRedAdRem, icms::kMotRedAdRem};
// Only qBCMono is required. The copy of pDif loses its percentage mark, gets ID N17, accepts up to
// 15 characters and keeps four decimals. In the union pDif comes from kICMS51 instead, since that
// block is listed earlier, so these limits hold for this block alone.
inline constexpr Campo<TICMS> kICMSMono53[] = {
    icms::kQBCMono,      icms::Opcional(icms::kAdRemICMS),
    icms::kVICMSMonoOp,  icms::Opcional(icms::ComID(icms::ComMaximo(icms::SemPercentual(icms::kPDif), 15), "N17")),
    icms::kVICMSMonoDif, icms::Opcional(icms::kVICMSMono),
};
inline constexpr Campo<TICMS> kICMSMono61[] = {icms::kQBCMonoRet, icms::kAdRemICMSRet, icms::kVICMSMonoRet};

// ---- the union ----

// The rows of the tables one after the other.
template <const auto& Primeira, const auto&... Outras>
constexpr auto Juntas() {
    using T = typename std::remove_cvref_t<decltype(Primeira[0])>::Objeto;
    // The fold adds the table sizes at compile time, so the array fits exactly: the first three
    // blocks of the union, with 2, 2 and 5 rows, would give 9.
    std::array<Campo<T>, (std::size(Primeira) + ... + std::size(Outras))> juntas{};
    // One index runs on through all the tables; resetting it for a table would overwrite the rows
    // already copied.
    std::size_t n = 0;
    for (const Campo<T>& linha : Primeira) juntas[n++] = linha;
    (([&] {
         // The lambda is expanded once per remaining table, and the comma fold runs them from left
         // to right. That keeps the order of the template arguments, on which the choice of the
         // first row of each tag depends.
         for (const Campo<T>& linha : Outras) juntas[n++] = linha;
     }()),
     ...);
    return juntas;
}

// How many tags the rows have; a tag given two kinds stops the compilation.
template <typename T, std::size_t N>
constexpr std::size_t TagsDistintas(const std::array<Campo<T>, N>& linhas) {
    // Runs before the union is built because the size of a std::array must be a constant: its
    // result becomes the argument M of PrimeiraDeCadaTag.
    std::size_t distintas = 0;
    for (std::size_t i = 0; i < N; ++i) {
        bool primeira = true;
        for (std::size_t j = 0; j < i; ++j) {
            if (linhas[j].tag != linhas[i].tag) continue;
            // A throw reached in constant evaluation is not a constant expression, so the build
            // fails here. The union keeps one kind per tag, and a second one would be lost
            // silently. Only tipo is compared: pDif may have maximum 7 in one block and 15 in
            // another, but not tcDe4 in one and tcDe2 in the other.
            if (linhas[j].tipo != linhas[i].tipo) throw std::logic_error("uma tag de dois tipos");
            primeira = false;
        }
        // Counts a tag at its first appearance only: orig, CST, orig, CSOSN gives 3.
        if (primeira) ++distintas;
    }
    return distintas;
}

// The first row of each tag, in order.
template <std::size_t M, typename T, std::size_t N>
constexpr std::array<Campo<T>, M> PrimeiraDeCadaTag(const std::array<Campo<T>, N>& linhas) {
    // M has to equal the result of TagsDistintas for the same rows. A smaller M would index past
    // the array, and a larger one would leave empty rows at the end of the table.
    std::array<Campo<T>, M> unicas{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < N; ++i) {
        bool primeira = true;
        // Compares with the rows kept so far, not with all the earlier ones, which is enough
        // because each earlier tag is already among them.
        for (std::size_t j = 0; j < n; ++j) primeira = primeira && unicas[j].tag != linhas[i].tag;
        // Copies the whole row, so its sizes, occurrence, layout bounds and condition win over
        // those of later rows with the same tag.
        if (primeira) unicas[n++] = linhas[i];
    }
    return unicas;
}

// Order matters, as the first block with a tag supplies its row: kICMSProprioReducao precedes
// kICMS51 so that modBC enters without the condition ComModalidade. These 20 blocks hold 72 rows,
// of which 10 repeat a tag, leaving 62 in kICMS. A block may be left out only if its tags all
// occur in listed ones, as with kICMS40, whose version limits and conditions thus stay out of the
// union.
inline constexpr auto kICMSBlocos =
    Juntas<kICMSCabecalho, kICMSCabecalhoSN, kICMSProprioReducao, kICMS51, kICMSFCP, kICMSSubst, kICMSFCPST, kICMSDeson,
           kICMSSTDeson, kICMSPartUF, kICMSRetido, kICMSFCPSTRetido, kICMSDestinoST, kICMSEfetivo, kICMSCreditoSN,
           kICMSFCPDiferido, kICMSMono15, kICMSReducaoAdRem, kICMSMono53, kICMSMono61>();

// Every field of every form once: what the wrapper group ICMS is read with
// (the form is told by the codes in CST and CSOSN) and what the INI form keeps.
inline constexpr auto kICMS = PrimeiraDeCadaTag<TagsDistintas(kICMSBlocos)>(kICMSBlocos);

// ---- ICMSUFDest ----

inline constexpr std::string_view kDescBCUFDest = "Valor da BC do ICMS na UF do destinatário";

// The writer puts out every field, zeros included, once the share is written;
// its base of the poverty fund carries the base's own description.
inline constexpr Campo<TICMSUFDest> kICMSUFDest[] = {
    Valor("NA03", "vBCUFDest", tcDe2, 1, 15, 1, &TICMSUFDest::vBCUFDest, kDescBCUFDest),
    Valor("NA04", "vBCFCPUFDest", tcDe2, 1, 15, 1, &TICMSUFDest::vBCFCPUFDest, kDescBCUFDest).Desde(4.00),
    Valor("NA05", "pFCPUFDest", tcDe2, 1, 5, 1, &TICMSUFDest::pFCPUFDest,
          "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza")
        .Percentual(),
    Valor("NA07", "pICMSUFDest", tcDe2, 1, 5, 1, &TICMSUFDest::pICMSUFDest, "Alíquota interna da UF do destinatário")
        .Percentual(),
    Valor("NA09", "pICMSInter", tcDe2, 1, 5, 1, &TICMSUFDest::pICMSInter, "Alíquota interestadual das UF envolvidas"),
    Valor("NA11", "pICMSInterPart", tcDe2, 1, 5, 1, &TICMSUFDest::pICMSInterPart,
          "Percentual provisório de partilha entre os Estados")
        .Percentual(),
    Valor("NA13", "vFCPUFDest", tcDe2, 1, 15, 1, &TICMSUFDest::vFCPUFDest,
          "Valor do ICMS realtivo ao Fundo de Combate à Pobreza"),
    Valor("NA15", "vICMSUFDest", tcDe2, 1, 15, 1, &TICMSUFDest::vICMSUFDest,
          "Valor do ICMS de partilha para a UF do destinatário"),
    Valor("NA17", "vICMSUFRemet", tcDe2, 1, 15, 1, &TICMSUFDest::vICMSUFRemet,
          "Valor do ICMS de partilha para a UF do remetente"),
};

// The share goes out once the provisional share between the states is given.
inline bool ICMSUFDestPresente(const TICMSUFDest& partilha) { return partilha.pICMSInterPart > Currency(); }

}  // namespace quorlen::nfe::campos
