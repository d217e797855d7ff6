#pragma once
// Internal to fiscal/cfe_sat/cfe, fiscal/cfe_sat/ini: the CF-e's items: det,
// prod and the item's taxes (imposto and its groups).
#include "fiscal/cfe_sat/cfe/CFeItens.h"
#include "fiscal/cfe_sat/cfe/campos/CamposCFe.h"

namespace quorlen::sat::campos {

// The item's observation, its name the xCampoDet attribute of its group,
// written as given and never checked, unlike the coupon's observations'
// names; the sale data carries it whole.
inline constexpr Campo<TobsFiscoDetCollectionItem> kObsFiscoDet[] = {
    Valor("I18", "xCampoDet", tcStr, 1, 20, 1, &TobsFiscoDetCollectionItem::xCampoDet, "Identificação do Campo")
        .Atributo()
        .NuncaConferido()
        .NaVenda(),
    Valor("I19", "xTextoDet", tcStr, 1, 60, 1, &TobsFiscoDetCollectionItem::xTextoDet, "Conteúdo do Campo").NaVenda(),
};

// cEAN and NCM become required from layout 0.10 and goods without a barcode
// say "SEM GTIN" (the writer's); fuel prices carry three decimals (the
// writer's) and are read with ten; the rounding rule keeps the description
// the layout gave this ID. The item's totals are the device's, out of the
// sale data.
inline constexpr Campo<TProd> kProd[] = {
    Valor("I02", "cProd", tcStr, 1, 60, 1, &TProd::cProd, "Código do produto ou serviço").Alias("Codigo").NaVenda(),
    Valor("I03", "cEAN", tcStr, 8, 14, 0, &TProd::cEAN, "Código de Barra do Item").Alias("EAN").NaVenda(),
    Valor("I04", "xProd", tcStr, 1, 120, 1, &TProd::xProd, "Descrição do Produto ou Serviço")
        .Alias("Descricao")
        .NaVenda(),
    Valor("I05", "NCM", tcStr, 2, 8, 0, &TProd::NCM, "Código NCM").NaVenda(),
    Valor("I05w", "CEST", tcStr, 7, 7, 0, &TProd::CEST, "Código Identificador da Substitução Tributária")
        .LidoDesde(0.08)
        .NaVenda(0.08),
    Valor("I06", "CFOP", tcEsp, 4, 4, 1, &TProd::CFOP, "CFOP").NaVenda(),
    Valor("I07", "uCom", tcStr, 1, 6, 1, &TProd::uCom, "Unidade Comercial").Alias("Unidade").NaVenda(),
    Valor("I08", "qCom", tcDe4, 5, 15, 1, &TProd::qCom, "Quantidade Comercial").Alias("Quantidade").NaVenda(),
    Valor("I09", "vUnCom", tcDe2, 3, 15, 1, &TProd::vUnCom, "Valor Unitário de Comercialização")
        .LidoComo(tcDe10)
        .Alias("ValorUnitario")
        .NaVenda(),
    Valor("I10", "vProd", tcDe2, 3, 15, 1, &TProd::vProd, "Valor Total Bruto dos Produtos ou Serviços")
        .Alias("ValorTotal"),
    Codigo<&TProd::indRegra, common::TextoParaIndRegra, common::IndRegraParaTexto>(
        "I11", "indRegra", tcStr, 1, 1, 1, "Item do Pedido de Compra da DI – adição")
        .NaVenda(),
    Valor("I12", "vDesc", tcDe2, 3, 15, 0, &TProd::vDesc, "Valor do desconto").Alias("ValorDesconto").NaVenda(),
    Valor("I13", "vOutro", tcDe2, 3, 15, 0, &TProd::vOutro, "Outras Despesas Acessórias").NaVenda(),
    Valor("I14", "vItem", tcDe2, 3, 15, 1, &TProd::vItem, "Valor líquido do Item"),
    Valor("I15", "vRatDesc", tcDe2, 3, 15, 0, &TProd::vRatDesc, "Rateio do desconto sobre subtotal"),
    Valor("I16", "vRatAcr", tcDe2, 3, 15, 0, &TProd::vRatAcr, "Rateio do acréscimo sobre subtotal"),
    SubgrupoLista<&TProd::obsFiscoDet, kObsFiscoDet>("I18", "obsFiscoDet", 0, kListaSemLimite).NaVenda(),
    Valor("I20", "cANP", tcInt64, 9, 9, 0, &TProd::cANP, "Código ANP referente ao Produto").NaVenda(0.10),
};

// The base and the tax are the device's, out of the sale data.
inline constexpr Campo<TISSQN> kISSQN[] = {
    Valor("U02", "vDeducISSQN", tcDe2, 3, 15, 1, &TISSQN::vDeducISSQN, "Valor das deduções para ISSQN").NaVenda(),
    Valor("U03", "vBC", tcDe2, 3, 15, 1, &TISSQN::vBC, "Valor da Base de Cálculo do ISSQN").Alias("ValorBase"),
    Valor("U04", "vAliq", tcDe2, 5, 5, 1, &TISSQN::vAliq, "Alíquota").Alias("Aliquota").NaVenda(),
    Valor("U05", "vISSQN", tcDe2, 3, 15, 1, &TISSQN::vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza")
        .Alias("ValorISSQN"),
    Valor("U06", "cMunFG", tcInt, 7, 7, 0, &TISSQN::cMunFG, "Código do Município FG")
        .Alias("MunicipioFatoGerador")
        .NaVenda(),
    Valor("U07", "cListServ", tcStr, 5, 5, 0, &TISSQN::cListServ, "Lista Prestação de Serviços")
        .Alias("CodigoServico")
        .NaVenda(),
    Valor("U08", "cServTribMun", tcStr, 20, 20, 0, &TISSQN::cServTribMun,
          "Codigo de tributação pelo ISSQN do municipio")
        .NaVenda(),
    Valor("U09", "cNatOp", tcInt, 2, 2, 1, &TISSQN::cNatOp, "Natureza da Operação de ISSQN").NaVenda(),
    Codigo<&TISSQN::indIncFisc, common::TextoParaIndIncentivo, common::IndIncentivoParaTexto>(
        "U10", "indIncFisc", tcStr, 1, 1, 1, "Indicador de Incentivo Fiscal do ISSQN")
        .LidoComo(tcInt)
        .NaVenda(),
};

// A service pays ISSQN, written when it holds a value.
inline bool ServicoComValor(const TISSQN& s) {
    const Currency zero;
    return s.cNatOp > 0 && (s.vDeducISSQN > zero || s.vBC > zero || s.vAliq > zero || s.vISSQN > zero);
}

// PIS, COFINS and their substitution twins give their quantity and value per
// unit, in place of a base and a rate, when either is above zero.
template <typename T>
bool PorQuantidade(const T& imposto) {
    return imposto.vAliqProd + imposto.qBCProd > Currency();
}

// The substitution twins are written while they hold any value above zero.
template <typename T>
bool PorBaseST(const T& st) {
    return !PorQuantidade(st);
}
inline bool ComValorPISST(const TPISST& st) {
    return st.vBc > Currency() || st.pPis > Currency() || st.qBCProd > Currency() || st.vAliqProd > Currency() ||
           st.vPIS > Currency();
}
inline bool ComValorCOFINSST(const TCOFINSST& st) {
    return st.vBC > Currency() || st.pCOFINS > Currency() || st.qBCProd > Currency() || st.vAliqProd > Currency() ||
           st.vCOFINS > Currency();
}

// The tax's value is the device's, out of the sale data, as PIS's and
// COFINS's and their twins' are.
inline constexpr Campo<TPISST> kPISST[] = {
    Valor("R02", "vBC", tcDe2, 3, 15, 0, &TPISST::vBc, "Valor da BC do ICMS")
        .Quando(&PorBaseST<TPISST>)
        .Alias("ValorBase")
        .IniEscrita("vBc")
        .NaVenda(),
    Valor("R03", "pPIS", tcDe4, 5, 5, 0, &TPISST::pPis, "Alíquota do PIS (em percentual)")
        .Quando(&PorBaseST<TPISST>)
        .Alias("AliquotaPerc")
        .IniEscrita("pPis")
        .NaVenda(),
    Valor("R04", "qBCProd", tcDe4, 5, 16, 0, &TPISST::qBCProd, "BC da CIDE")
        .Quando(&PorQuantidade<TPISST>)
        .Alias("Quantidade")
        .NaVenda(),
    Valor("R05", "vAliqProd", tcDe4, 5, 15, 0, &TPISST::vAliqProd, "Valor da alíquota (em reais)")
        .Quando(&PorQuantidade<TPISST>)
        .Alias("AliquotaValor")
        .NaVenda(),
    Valor("R06", "vPIS", tcDe2, 3, 15, 1, &TPISST::vPIS, "Valor do PIS").Alias("ValorPISST"),
};

// Unlike PIS ST, a zero vCOFINS is left out.
inline constexpr Campo<TCOFINSST> kCOFINSST[] = {
    Valor("T02", "vBC", tcDe2, 3, 15, 0, &TCOFINSST::vBC, "Valor da BC do ICMS")
        .Quando(&PorBaseST<TCOFINSST>)
        .Alias("ValorBase")
        .NaVenda(),
    Valor("T03", "pCOFINS", tcDe4, 5, 5, 0, &TCOFINSST::pCOFINS, "Alíquota da COFINS (em percentual)")
        .Quando(&PorBaseST<TCOFINSST>)
        .Alias("AliquotaPerc")
        .NaVenda(),
    Valor("T04", "qBCProd", tcDe4, 4, 16, 0, &TCOFINSST::qBCProd, "BC da CIDE")
        .Quando(&PorQuantidade<TCOFINSST>)
        .Alias("Quantidade")
        .NaVenda(),
    Valor("T05", "vAliqProd", tcDe4, 4, 15, 0, &TCOFINSST::vAliqProd, "Valor da alíquota (em reais)")
        .Quando(&PorQuantidade<TCOFINSST>)
        .Alias("AliquotaValor")
        .NaVenda(),
    Valor("T06", "vCOFINS", tcDe2, 1, 15, 0, &TCOFINSST::vCOFINS, "Valor do COFINS").Alias("ValorCOFINSST"),
};

// A service item pays ISSQN in ICMS's place.
inline constexpr Campo<TImposto> kImposto[] = {
    Valor("M02", "vItem12741", tcDe2, 3, 15, 0, &TImposto::vItem12741,
          "Valor aproximado dos tributos do Produto ou serviço – Lei 12741/12")
        .Alias("vTotTrib")
        .NaVenda(),
    // A form chosen by the issuer's regime and the situation code, left out for a service.
    Campo<TImposto>(Grupo{"N01", "ICMS", 0}).NaVenda(),
    Subgrupo<&TImposto::ISSQN, kISSQN>("U01", "ISSQN", 0).PresenteSe<&ServicoComValor>().NaVenda(),
    // Its table (kPIS) written in the inner group the situation code chooses.
    Campo<TImposto>(Grupo{"Q01", "PIS", 1}).NaVenda(),
    Subgrupo<&TImposto::PISST, kPISST>("R01", "PISST", 0).PresenteSe<&ComValorPISST>().NaVenda(),
    // Its table (kCOFINS) written in the inner group the situation code chooses.
    Campo<TImposto>(Grupo{"S01", "COFINS", 1}).NaVenda(),
    Subgrupo<&TImposto::COFINSST, kCOFINSST>("T01", "COFINSST", 0).PresenteSe<&ComValorCOFINSST>().NaVenda(),
};

inline constexpr Campo<TDetCollectionItem> kDet[] = {
    // Read by the item's reader, with readings of its own (the fuel flag, the ANP code).
    Subgrupo<&TDetCollectionItem::Prod, kProd>("I01", "prod", 1).NuncaLido().NaVenda(),
    // Read by the item's reader, which cuts from it the forms its codes choose.
    Subgrupo<&TDetCollectionItem::Imposto, kImposto>("M01", "imposto", 1).NuncaLido().NaVenda(),
    Valor("V01", "infAdProd", tcStr, 1, 500, 0, &TDetCollectionItem::infAdProd, "Informações adicionais do Produto")
        .NaVenda(),
};

// ---- ICMS: the rows its forms (ICMS00, ICMS40, ICMSSN102, ICMSSN900) are
// made of; the reader reads them in whichever form holds them ----

namespace icms {
inline constexpr Campo<TICMS> kOrig =
    Codigo<&TICMS::orig, common::TextoParaOrigemMercadoria, common::OrigemMercadoriaParaTexto>(
        "N06", "Orig", tcStr, 1, 1, 1, "Origem da mercadoria")
        .Ini("orig", "Origem")
        .NaVenda();
// The description keeps its trailing blank, as the alerts have always shown it.
inline constexpr Campo<TICMS> kCST = Codigo<&TICMS::CST, common::TextoParaCSTIcms, common::CSTIcmsParaTexto>(
                                         "N07", "CST", tcStr, 2, 2, 1, "Código da situação tributária ")
                                         .NaVenda();
inline constexpr Campo<TICMS> kPICMS =
    Valor("N08", "pICMS", tcDe2, 3, 5, 1, &TICMS::pICMS, "Alíquota do imposto").Alias("Aliquota").NaVenda();
// The value is the device's, out of the sale data.
inline constexpr Campo<TICMS> kVICMS =
    Valor("N09", "vICMS", tcDe2, 3, 15, 1, &TICMS::vICMS, "Valor do ICMS").Alias("Valor");
inline constexpr Campo<TICMS> kCSOSN =
    Codigo<&TICMS::CSOSN, common::TextoParaCSOSNIcms, common::CSOSNIcmsParaTexto>(
        "N10", "CSOSN", tcStr, 3, 3, 1, "Código de Situação da Operação – Simples Nacional")
        .LidoComo(tcInt)
        .NaVenda();
}  // namespace icms

inline constexpr Campo<TICMS> kICMS[] = {icms::kOrig, icms::kCST, icms::kCSOSN, icms::kPICMS, icms::kVICMS};

// ---- PIS and COFINS: one table each, whichever inner group (PISAliq,
// COFINSQtde...) holds the fields; the writer writes the table in the inner
// group the situation code chooses, and the conditions keep out of it the
// rows that group has not ----

enum class TFormaPisCofins { Aliq, Qtde, NT, SN, Outr };

struct TLinhaFormaPisCofins {
    common::TpcnCstPis PIS;
    common::TpcnCstCofins COFINS;
    TFormaPisCofins forma;
};

// PIS and COFINS share their situation codes; every code from 50 on is Outr.
// By the members, not their texts: each row of the two tables asks it.
inline constexpr TLinhaFormaPisCofins kFormasPisCofins[] = {
    {common::TpcnCstPis::pis01, common::TpcnCstCofins::cof01, TFormaPisCofins::Aliq},
    {common::TpcnCstPis::pis02, common::TpcnCstCofins::cof02, TFormaPisCofins::Aliq},
    {common::TpcnCstPis::pis03, common::TpcnCstCofins::cof03, TFormaPisCofins::Qtde},
    {common::TpcnCstPis::pis04, common::TpcnCstCofins::cof04, TFormaPisCofins::NT},
    {common::TpcnCstPis::pis05, common::TpcnCstCofins::cof05, TFormaPisCofins::Aliq},
    {common::TpcnCstPis::pis06, common::TpcnCstCofins::cof06, TFormaPisCofins::NT},
    {common::TpcnCstPis::pis07, common::TpcnCstCofins::cof07, TFormaPisCofins::NT},
    {common::TpcnCstPis::pis08, common::TpcnCstCofins::cof08, TFormaPisCofins::NT},
    {common::TpcnCstPis::pis09, common::TpcnCstCofins::cof09, TFormaPisCofins::NT},
    {common::TpcnCstPis::pis49, common::TpcnCstCofins::cof49, TFormaPisCofins::SN},
};

template <auto Coluna, typename C>
TFormaPisCofins FormaDoCodigo(C cst) {
    for (const TLinhaFormaPisCofins& linha : kFormasPisCofins)
        if (linha.*Coluna == cst) return linha.forma;
    return TFormaPisCofins::Outr;
}
inline TFormaPisCofins FormaDe(const TPIS& pis) { return FormaDoCodigo<&TLinhaFormaPisCofins::PIS>(pis.CST); }
inline TFormaPisCofins FormaDe(const TCOFINS& cofins) {
    return FormaDoCodigo<&TLinhaFormaPisCofins::COFINS>(cofins.CST);
}

// Outr takes the base form or the quantity form by the values given.
template <typename T>
bool FormaBase(const T& imposto) {
    const TFormaPisCofins forma = FormaDe(imposto);
    return forma == TFormaPisCofins::Aliq || (forma == TFormaPisCofins::Outr && !PorQuantidade(imposto));
}
template <typename T>
bool FormaQuantidade(const T& imposto) {
    const TFormaPisCofins forma = FormaDe(imposto);
    return forma == TFormaPisCofins::Qtde || (forma == TFormaPisCofins::Outr && PorQuantidade(imposto));
}
template <typename T>
bool ComValor(const T& imposto) {
    const TFormaPisCofins forma = FormaDe(imposto);
    return forma != TFormaPisCofins::NT && forma != TFormaPisCofins::SN;
}

// PISQtde's quantity and PISAliq's value are written from one digit
// (the writer's); the other forms' from five and three. The value is the
// device's, out of the sale data.
inline constexpr Campo<TPIS> kPIS[] = {
    Codigo<&TPIS::CST, common::TextoParaCSTPis, common::CSTPisParaTexto>("Q07", "CST", tcStr, 2, 2, 1,
                                                                         "Código da situação tributária ")
        .NaVenda(),
    Valor("Q08", "vBC", tcDe2, 3, 15, 1, &TPIS::vBC, "Valor da BC do ICMS")
        .Quando(&FormaBase<TPIS>)
        .Alias("ValorBase")
        .NaVenda(),
    Valor("Q09", "pPIS", tcDe4, 5, 5, 1, &TPIS::pPIS, "Alíquota do PIS (em percentual)")
        .Quando(&FormaBase<TPIS>)
        .Alias("Aliquota")
        .NaVenda(),
    Valor("Q11", "qBCProd", tcDe4, 5, 16, 1, &TPIS::qBCProd, "BC da CIDE")
        .Quando(&FormaQuantidade<TPIS>)
        .Alias("Quantidade")
        .NaVenda(),
    Valor("Q12", "vAliqProd", tcDe4, 5, 15, 1, &TPIS::vAliqProd, "Valor da alíquota (em reais)")
        .Quando(&FormaQuantidade<TPIS>)
        .Alias("ValorAliquota")
        .NaVenda(),
    Valor("Q10", "vPIS", tcDe2, 3, 15, 1, &TPIS::vPIS, "Valor do PIS").Quando(&ComValor<TPIS>).Alias("Valor"),
};

inline constexpr Campo<TCOFINS> kCOFINS[] = {
    Codigo<&TCOFINS::CST, common::TextoParaCSTCofins, common::CSTCofinsParaTexto>("S07", "CST", tcStr, 2, 2, 1,
                                                                                  "Código da situação tributária ")
        .NaVenda(),
    Valor("S08", "vBC", tcDe2, 3, 15, 1, &TCOFINS::vBC, "Valor da BC do ICMS")
        .Quando(&FormaBase<TCOFINS>)
        .Alias("ValorBase")
        .NaVenda(),
    Valor("S09", "pCOFINS", tcDe4, 5, 5, 1, &TCOFINS::pCOFINS, "Alíquota da COFINS (em percentual)")
        .Quando(&FormaBase<TCOFINS>)
        .Alias("Aliquota")
        .NaVenda(),
    Valor("S11", "qBCProd", tcDe4, 5, 16, 1, &TCOFINS::qBCProd, "BC da CIDE")
        .Quando(&FormaQuantidade<TCOFINS>)
        .Alias("Quantidade")
        .NaVenda(),
    Valor("S12", "vAliqProd", tcDe4, 5, 15, 1, &TCOFINS::vAliqProd, "Valor da alíquota (em reais)")
        .Quando(&FormaQuantidade<TCOFINS>)
        .Alias("ValorAliquota")
        .NaVenda(),
    Valor("S10", "vCOFINS", tcDe2, 3, 15, 1, &TCOFINS::vCOFINS, "Valor do COFINS")
        .Quando(&ComValor<TCOFINS>)
        .Alias("Valor"),
};

}  // namespace quorlen::sat::campos
