#pragma once
// The tables of an item's taxes other than ICMS: the import tax (II), the
// service tax (ISSQN), the returned tax (impostoDevol with its IPI) and the
// IPI with its taxed (IPITrib) and untaxed (IPINT) forms. Internal to the
// document layers; the row's columns are told in Campo.h.
//
// Percentages are held here with the two decimals the reader reads them with;
// the writer writes them with the layout's own precision (FormatoValor4ou2).
#include "fiscal/common/Conversao.h"
#include "fiscal/nfe/campos/Campo.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeImpostos.h"
#include "fiscal/nfe/modelo/NFeItens.h"

namespace quorlen::nfe::campos {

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

inline constexpr std::string_view kDescCSTIPI = "Código da situação tributária";

inline constexpr Campo<TIPI> kIPITrib[] = {
    Codigo<&TIPI::CST, TextoParaCstIpi, CstIpiParaTexto>("O09", "CST", tcStr, 2, 2, 1, kDescCSTIPI),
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
    Codigo<&TIPI::CST, TextoParaCstIpi, CstIpiParaTexto>("O09", "CST", tcStr, 2, 2, 1, kDescCSTIPI),
};

}  // namespace quorlen::nfe::campos
