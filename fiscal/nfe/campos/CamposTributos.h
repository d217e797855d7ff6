#pragma once
// The tables of an item's taxes other than ICMS: the import tax (II), the
// service tax (ISSQN), the returned tax (impostoDevol with its IPI), the IPI
// with its taxed (IPITrib) and untaxed (IPINT) forms, PIS and COFINS with
// their four forms each, and their substitution groups. Internal to the
// document layers; the row's columns are told in Campo.h.
//
// Percentages are held here with the two decimals the reader reads them with;
// the writer writes them with the layout's own precision (FormatoValor4ou2).
#include <span>
#include <string_view>

#include "fiscal/common/Conversao.h"
#include "fiscal/nfe/campos/Campo.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeImpostos.h"
#include "fiscal/nfe/modelo/NFeItens.h"

namespace quorlen::nfe::campos {

// COFINS and PISST name their groups of other operations as PIS does.
inline constexpr std::string_view kDescOutrasOperacoes = "Grupo PIS outras operações";

// The item's taxes. The ICMS with the import tax and the service tax are
// each other's alternatives (an item is goods or a service); the IPI goes with
// either, so the layout has it in both; here it stands once, before both.
inline constexpr Campo<TImposto> kImposto[] = {
    Valor("M02", "vTotTrib", tcDe2, 1, 15, 0, &TImposto::vTotTrib, "Valor Aproximado Total de Tributos"),
    Grupo{"N01", "ICMS", 0},
    Grupo{"O01", "IPI", 0},
    Grupo{"P01", "II", 0},
    Grupo{"U01", "ISSQN", 0},
    Grupo{"Q01", "PIS", 0},
    Grupo{"R01", "PISST", 0, 1, kDescOutrasOperacoes},
    Grupo{"S01", "COFINS", 0},
    Grupo{"T01", "COFINSST", 0, 1, "Grupo de COFINS Substituição Tributária"},
    Grupo{"NA01", "ICMSUFDest", 0},
};

// "P04" twice: the import tax and the financial operations tax share the ID
// the writer's alerts give.
inline constexpr Campo<TII> kII[] = {
    Valor("P02", "vBC", tcDe2, 1, 15, 1, &TII::vBc, "Valor da BC do ICMS").Alias("ValorBase").IniEscrita("vBc"),
    Valor("P03", "vDespAdu", tcDe2, 1, 15, 1, &TII::vDespAdu, "Valor das despesas aduaneiras")
        .Alias("ValorDespAduaneiras"),
    Valor("P04", "vII", tcDe2, 1, 15, 1, &TII::vII, "Valor do Imposto de Importação").Alias("ValorII"),
    Valor("P04", "vIOF", tcDe2, 1, 15, 1, &TII::vIOF, "Valor do Imposto sobre operações Financeiras").Alias("ValorIOF"),
};

// Before 3.10 the group held its first six values, the situation code among
// them from 2.00; the reader reads every row in every layout. The service
// item's sizes are those of 3.10 on ("NN.NN"); the writer knows the older
// ones.
inline constexpr Campo<TISSQN> kISSQN[] = {
    Valor("U02", "vBC", tcDe2, 1, 15, 1, &TISSQN::vBC, "Valor da Base de Cálculo do ISSQN")
        .Ini("ValorBase", "vBC")
        .IniEscrita("vBC"),
    Valor("U03", "vAliq", tcDe2, 1, 5, 1, &TISSQN::vAliq, "Alíquota").Alias("Aliquota"),
    Valor("U04", "vISSQN", tcDe2, 1, 15, 1, &TISSQN::vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza")
        .Alias("ValorISSQN"),
    Valor("U05", "cMunFG", tcInt, 7, 7, 1, &TISSQN::cMunFG, "Código do Município FG").Alias("MunicipioFatoGerador"),
    Valor("U06", "cListServ", tcStr, 5, 5, 1, &TISSQN::cListServ, "Lista Prestação de Serviços").Alias("CodigoServico"),
    Codigo<&TISSQN::cSitTrib, TextoParaISSQNcSitTrib, ISSQNcSitTribParaTexto>("U07", "cSitTrib", tcStr, 1, 1, 1,
                                                                              "Código de Tributação do ISSQN")
        .Desde(2.00)
        .Ate(3.00),
    Valor("U07", "vDeducao", tcDe2, 1, 15, 0, &TISSQN::vDeducao, "Valor da Dedução").Desde(3.10).Alias("ValorDeducao"),
    Valor("U08", "vOutro", tcDe2, 1, 15, 0, &TISSQN::vOutro, "Valor Outras Deduções").Desde(3.10).Alias("ValorOutro"),
    Valor("U09", "vDescIncond", tcDe2, 1, 15, 0, &TISSQN::vDescIncond, "Valor Desconto Incondicionado")
        .Desde(3.10)
        .Alias("ValorDescontoIncondicional"),
    Valor("U10", "vDescCond", tcDe2, 1, 15, 0, &TISSQN::vDescCond, "Valor Desconto Condicionado")
        .Desde(3.10)
        .Alias("vDescontoCondicional"),
    Valor("U12", "vISSRet", tcDe2, 1, 15, 0, &TISSQN::vISSRet, "Valor Retenção ISS")
        .Desde(3.10)
        .Alias("ValorISSRetido"),
    Codigo<&TISSQN::indISS, TextoParaindISS, indISSParaTexto>("U13", "indISS", tcStr, 1, 1, 1,
                                                              "Indicador da Exigibilidade do ISS")
        .Desde(3.10),
    Valor("U14", "cServico", tcStr, 1, 20, 0, &TISSQN::cServico, "Código do Serviço").Desde(3.10),
    Valor("U15", "cMun", tcInt, 1, 7, 0, &TISSQN::cMun, "Código IBGE do município").Desde(3.10),
    Valor("U16", "cPais", tcInt, 1, 4, 0, &TISSQN::cPais, "Código do País").Desde(3.10),
    Valor("U17", "nProcesso", tcStr, 1, 30, 0, &TISSQN::nProcesso, "Número do Processo").Desde(3.10),
    Codigo<&TISSQN::indIncentivo, common::TextoParaIndIncentivo, common::IndIncentivoParaTexto>(
        "U18", "indIncentivo", tcStr, 1, 1, 1, "Indicador de Incentivo Fiscal")
        .Desde(3.10),
};

// The returned tax sits on the item itself, with its IPI as a child group.
inline constexpr Campo<TDetCollectionItem> kImpostoDevol[] = {
    Valor("U51", "pDevol", tcDe2, 1, 5, 1, &TDetCollectionItem::pDevol, "Percentual da Mercadoria Devolvida"),
    Grupo{"U60", "IPI", 1},
};

inline constexpr Campo<TDetCollectionItem> kIPIDevol[] = {
    Valor("U61", "vIPIDevol", tcDe2, 1, 15, 1, &TDetCollectionItem::vIPIDevol, "Valor do IPI Devolvido"),
};

// The legal framing class left the group in 4.00; the reader still reads it.
inline constexpr Campo<TIPI> kIPI[] = {
    Valor("O02", "clEnq", tcStr, 1, 5, 0, &TIPI::clEnq, "Classe de enquadramento do IPI para Cigarros e Bebidas")
        .Ate(4.00)
        .Alias("ClasseEnquadramento"),
    Valor("O03", "CNPJProd", tcStr, 14, 14, 0, &TIPI::CNPJProd,
          "CNPJ do produtor da mercadoria, quando diferente do emitente")
        .Alias("CNPJProdutor"),
    Valor("O04", "cSelo", tcStr, 1, 60, 0, &TIPI::cSelo, "Código do selo").Alias("CodigoSeloIPI"),
    Valor("O05", "qSelo", tcInt, 1, 12, 0, &TIPI::qSelo, "Quantidade de selo de controle").Alias("QuantidadeSelos"),
    Valor("O06", "cEnq", tcStr, 3, 3, 1, &TIPI::cEnq, "Código de Enquadramento Legal do IPI")
        .Alias("CodigoEnquadramento"),
    Grupo{"O07", "IPITrib", 0, 1, "IPI Tributável"},
    Grupo{"O08", "IPINT", 0},
};

// A taxed IPI goes by unit when a unit quantity or value is given, else by
// rate.
inline bool IPIPorUnidade(const TIPI& ipi) { return ipi.vUnid + ipi.qUnid > Currency(); }
inline bool IPIPorAliquota(const TIPI& ipi) { return !IPIPorUnidade(ipi); }

inline constexpr std::string_view kDescCST = "Código da situação tributária";

inline constexpr Campo<TIPI> kIPITrib[] = {
    Codigo<&TIPI::CST, TextoParaCstIpi, CstIpiParaTexto>("O09", "CST", tcStr, 2, 2, 1, kDescCST),
    Valor("O10", "vBC", tcDe2, 1, 15, 1, &TIPI::vBC, "Valor da BC do ICMS").Quando(IPIPorAliquota).Alias("ValorBase"),
    Valor("O13", "pIPI", tcDe2, 1, 5, 1, &TIPI::pIPI, "Alíquota do IPI").Quando(IPIPorAliquota).Alias("Aliquota"),
    Valor("O11", "qUnid", tcDe4, 1, 16, 1, &TIPI::qUnid,
          "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)")
        .Quando(IPIPorUnidade)
        .Alias("Quantidade"),
    Valor("O12", "vUnid", tcDe4, 1, 15, 1, &TIPI::vUnid, "Valor por Unidade Tributável")
        .Quando(IPIPorUnidade)
        .Alias("ValorUnidade"),
    Valor("O14", "vIPI", tcDe2, 1, 15, 1, &TIPI::vIPI, "Valor do Imposto sobre Produtos Industrializados")
        .Alias("Valor"),
};

inline constexpr Campo<TIPI> kIPINT[] = {
    Codigo<&TIPI::CST, TextoParaCstIpi, CstIpiParaTexto>("O09", "CST", tcStr, 2, 2, 1, kDescCST),
};

// ---- PIS and COFINS ----

// Each has four forms, one of which the situation code picks: by rate (Aliq),
// by quantity (Qtde), not taxed (NT) and the other operations (Outr), which
// go by quantity when a quantity base is given, else by rate. The form's
// group rows are in that order. The values of every form are the rows of Outr.
template <typename T>
inline bool PelaQuantidade(const T& grupo) {
    return grupo.vAliqProd + grupo.qBCProd > Currency();
}
template <typename T>
inline bool PelaAliquota(const T& grupo) {
    return !PelaQuantidade(grupo);
}

inline constexpr std::string_view kDescBase = "Valor da BC do ICMS";
inline constexpr std::string_view kDescQuantidade = "BC da CIDE";
inline constexpr std::string_view kDescValorAliquota = "Valor da alíquota (em reais)";

inline constexpr Campo<TPIS> kCSTPIS =
    Codigo<&TPIS::CST, common::TextoParaCSTPis, common::CSTPisParaTexto>("Q06", "CST", tcStr, 2, 2, 1, kDescCST);
inline constexpr Campo<TPIS> kBasePIS = Valor("Q07", "vBC", tcDe2, 1, 15, 1, &TPIS::vBC, kDescBase).Alias("ValorBase");
inline constexpr Campo<TPIS> kAliquotaPIS =
    Valor("Q08", "pPIS", tcDe2, 1, 5, 1, &TPIS::pPIS, "Alíquota do PIS (em percentual)").Alias("Aliquota");
inline constexpr Campo<TPIS> kQuantidadePIS =
    Valor("Q10", "qBCProd", tcDe4, 1, 16, 1, &TPIS::qBCProd, kDescQuantidade).Alias("Quantidade");
inline constexpr Campo<TPIS> kValorAliquotaPIS =
    Valor("Q11", "vAliqProd", tcDe4, 1, 15, 1, &TPIS::vAliqProd, kDescValorAliquota).Alias("ValorAliquota");
inline constexpr Campo<TPIS> kValorPIS =
    Valor("Q09", "vPIS", tcDe2, 1, 15, 1, &TPIS::vPIS, "Valor do PIS").Alias("Valor");

inline constexpr Campo<TPIS> kPIS[] = {
    Grupo{"Q02", "PISAliq", 0},
    Grupo{"Q03", "PISQtde", 0},
    Grupo{"Q04", "PISNT", 0},
    Grupo{"Q05", "PISOutr", 0, 1, kDescOutrasOperacoes},
};
inline constexpr Campo<TPIS> kPISAliq[] = {kCSTPIS, kBasePIS, kAliquotaPIS, kValorPIS};
inline constexpr Campo<TPIS> kPISQtde[] = {kCSTPIS, kQuantidadePIS, kValorAliquotaPIS, kValorPIS};
inline constexpr Campo<TPIS> kPISNT[] = {kCSTPIS};
inline constexpr Campo<TPIS> kPISOutr[] = {
    kCSTPIS,
    kBasePIS.Quando(PelaAliquota<TPIS>),
    kAliquotaPIS.Quando(PelaAliquota<TPIS>),
    kQuantidadePIS.Quando(PelaQuantidade<TPIS>),
    kValorAliquotaPIS.Quando(PelaQuantidade<TPIS>),
    kValorPIS,
};
// The forms' tables in the order of kPIS's group rows.
inline constexpr std::span<const Campo<TPIS>> kFormasPIS[] = {kPISAliq, kPISQtde, kPISNT, kPISOutr};

inline constexpr Campo<TCOFINS> kCSTCOFINS =
    Codigo<&TCOFINS::CST, common::TextoParaCSTCofins, common::CSTCofinsParaTexto>("S06", "CST", tcStr, 2, 2, 1,
                                                                                  kDescCST);
inline constexpr Campo<TCOFINS> kBaseCOFINS =
    Valor("S07", "vBC", tcDe2, 1, 15, 1, &TCOFINS::vBC, kDescBase).Alias("ValorBase");
inline constexpr Campo<TCOFINS> kAliquotaCOFINS =
    Valor("S08", "pCOFINS", tcDe2, 1, 5, 1, &TCOFINS::pCOFINS, "Alíquota da COFINS (em percentual)").Alias("Aliquota");
inline constexpr Campo<TCOFINS> kQuantidadeCOFINS =
    Valor("S09", "qBCProd", tcDe4, 1, 16, 1, &TCOFINS::qBCProd, kDescQuantidade).Alias("Quantidade");
inline constexpr Campo<TCOFINS> kValorAliquotaCOFINS =
    Valor("S10", "vAliqProd", tcDe4, 1, 15, 1, &TCOFINS::vAliqProd, kDescValorAliquota).Alias("ValorAliquota");
inline constexpr Campo<TCOFINS> kValorCOFINS =
    Valor("S11", "vCOFINS", tcDe2, 1, 15, 1, &TCOFINS::vCOFINS, "Valor do COFINS").Alias("Valor");

inline constexpr Campo<TCOFINS> kCOFINS[] = {
    Grupo{"S02", "COFINSAliq", 0},
    Grupo{"S03", "COFINSQtde", 0},
    Grupo{"S04", "COFINSNT", 0},
    Grupo{"S05", "COFINSOutr", 0, 1, kDescOutrasOperacoes},
};
inline constexpr Campo<TCOFINS> kCOFINSAliq[] = {kCSTCOFINS, kBaseCOFINS, kAliquotaCOFINS, kValorCOFINS};
inline constexpr Campo<TCOFINS> kCOFINSQtde[] = {kCSTCOFINS, kQuantidadeCOFINS, kValorAliquotaCOFINS, kValorCOFINS};
inline constexpr Campo<TCOFINS> kCOFINSNT[] = {kCSTCOFINS};
inline constexpr Campo<TCOFINS> kCOFINSOutr[] = {
    kCSTCOFINS,
    kBaseCOFINS.Quando(PelaAliquota<TCOFINS>),
    kAliquotaCOFINS.Quando(PelaAliquota<TCOFINS>),
    kQuantidadeCOFINS.Quando(PelaQuantidade<TCOFINS>),
    kValorAliquotaCOFINS.Quando(PelaQuantidade<TCOFINS>),
    kValorCOFINS,
};
inline constexpr std::span<const Campo<TCOFINS>> kFormasCOFINS[] = {kCOFINSAliq, kCOFINSQtde, kCOFINSNT, kCOFINSOutr};

// ---- PISST and COFINSST ----

// The rate base and the quantity base, then the value and the sum
// indicator: the writer writes one group per base given, a base being given
// when its two amounts add up to more than zero.
inline bool BaseAliquotaPISST(const TPISST& st) { return st.vBc + st.pPis > Currency(); }
inline bool BaseAliquotaCOFINSST(const TCOFINSST& st) { return st.vBC + st.pCOFINS > Currency(); }
inline bool ComSomaPISST(const TPISST& st) { return st.indSomaPISST != TIndSomaPISST::ispNenhum; }
inline bool ComSomaCOFINSST(const TCOFINSST& st) { return st.indSomaCOFINSST != TIndSomaCOFINSST::iscNenhum; }

inline constexpr Campo<TPISST> kPISST[] = {
    Valor("R02", "vBC", tcDe2, 1, 15, 1, &TPISST::vBc, kDescBase)
        .Quando(BaseAliquotaPISST)
        .Alias("ValorBase")
        .IniEscrita("vBc"),
    Valor("R03", "pPIS", tcDe2, 1, 5, 1, &TPISST::pPis, "Alíquota do PIS (em percentual)")
        .Quando(BaseAliquotaPISST)
        .Ini("pPis", "AliquotaPerc"),
    Valor("R04", "qBCProd", tcDe4, 1, 16, 1, &TPISST::qBCProd, kDescQuantidade)
        .Quando(PelaQuantidade<TPISST>)
        .Alias("Quantidade"),
    Valor("R05", "vAliqProd", tcDe4, 1, 15, 1, &TPISST::vAliqProd, kDescValorAliquota)
        .Quando(PelaQuantidade<TPISST>)
        .Alias("AliquotaValor"),
    Valor("R06", "vPIS", tcDe2, 1, 15, 1, &TPISST::vPIS, "Valor do PIS").Alias("ValorPISST"),
    Codigo<&TPISST::indSomaPISST, TextoParaIndSomaPISST, IndSomaPISSTParaTexto>(
        "R07", "indSomaPISST", tcStr, 1, 1, 1, "Indica se o valor do PIS ST compõe o valor total da NF-e")
        .Desde(4.00)
        .Quando(ComSomaPISST),
};

inline constexpr Campo<TCOFINSST> kCOFINSST[] = {
    Valor("T02", "vBC", tcDe2, 1, 15, 1, &TCOFINSST::vBC, kDescBase).Quando(BaseAliquotaCOFINSST).Alias("ValorBase"),
    Valor("T03", "pCOFINS", tcDe2, 1, 5, 1, &TCOFINSST::pCOFINS, "Alíquota da COFINS (em percentual)")
        .Quando(BaseAliquotaCOFINSST)
        .Alias("AliquotaPerc"),
    Valor("T04", "qBCProd", tcDe4, 1, 16, 1, &TCOFINSST::qBCProd, kDescQuantidade)
        .Quando(PelaQuantidade<TCOFINSST>)
        .Alias("Quantidade"),
    Valor("T05", "vAliqProd", tcDe4, 1, 15, 1, &TCOFINSST::vAliqProd, kDescValorAliquota)
        .Quando(PelaQuantidade<TCOFINSST>)
        .Alias("AliquotaValor"),
    Valor("T06", "vCOFINS", tcDe2, 1, 15, 1, &TCOFINSST::vCOFINS, "Valor do COFINS").Alias("ValorCOFINSST"),
    Codigo<&TCOFINSST::indSomaCOFINSST, TextoParaIndSomaCOFINSST, IndSomaCOFINSSTParaTexto>(
        "T07", "indSomaCOFINSST", tcStr, 1, 1, 1, "Indica se o valor da COFINS ST compõe o valor total da NF-e")
        .Desde(4.00)
        .Quando(ComSomaCOFINSST),
};

}  // namespace quorlen::nfe::campos
