#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of an item's taxes
// other than ICMS: the import tax (II), the service tax (ISSQN), the returned
// tax (impostoDevol with its IPI), the IPI with its taxed (IPITrib) and untaxed
// (IPINT) forms, PIS and COFINS with their four forms each, and their
// substitution groups.
//
// Percentages are held here with the two decimals the reader reads them with;
// the writer writes the rates marked .Percentual() with the layout's own
// precision (FormatoValor4ou2).
#include <span>
#include <string_view>
#include <type_traits>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/campos/CamposICMS.h"
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeImpostos.h"
#include "fiscal/nfe/modelo/NFeItens.h"

namespace quorlen::nfe::campos {

// COFINS and PISST name their groups of other operations as PIS does.
inline constexpr std::string_view kDescOutrasOperacoes = "Grupo PIS outras operações";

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
    Valor("U03", "vAliq", tcDe2, 1, 5, 1, &TISSQN::vAliq, "Alíquota").Percentual().Alias("Aliquota"),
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

// An item's service tax stands on its first four values or its service item
// (a blank item counts as given): its codes alone do not make it.
inline bool ISSQNPresente(const TISSQN& issqn) {
    static constexpr auto kValoresQueDecidem = Trecho(kISSQN, "vBC", "cMunFG");
    return GrupoPresente(issqn, kValoresQueDecidem) || !issqn.cListServ.empty();
}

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
    // The taxed form or the untaxed one, chosen by the situation code.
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
    Valor("O13", "pIPI", tcDe2, 1, 5, 1, &TIPI::pIPI, "Alíquota do IPI")
        .Percentual()
        .Quando(IPIPorAliquota)
        .Alias("Aliquota"),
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

// What tells the twins apart: the IDs of CST, vBC, the rate, qBCProd,
// vAliqProd and the value, the rate's and the value's tags and descriptions,
// and the four forms' IDs and tags.
struct NomesContribuicao {
    std::string_view ids[6];
    std::string_view aliquota;
    std::string_view descAliquota;
    std::string_view valor;
    std::string_view descValor;
    std::string_view idsFormas[4];
    std::string_view formas[4];
};

// The tables of one twin: its form's group rows (kGrupos), the tables of the
// four forms (kAliq, kQtde, kNT, and the other operations' kOutr).
template <typename T, auto LerCST, auto EscreverCST, Currency T::*MembroAliquota, Currency T::*MembroValor,
          const NomesContribuicao& N>
struct Contribuicao {
    static constexpr Campo<T> kCST = Codigo<&T::CST, LerCST, EscreverCST>(N.ids[0], "CST", tcStr, 2, 2, 1, kDescCST);
    static constexpr Campo<T> kBase = Valor(N.ids[1], "vBC", tcDe2, 1, 15, 1, &T::vBC, kDescBase).Alias("ValorBase");
    static constexpr Campo<T> kAliquota =
        Valor(N.ids[2], N.aliquota, tcDe2, 1, 5, 1, MembroAliquota, N.descAliquota).Percentual().Alias("Aliquota");
    static constexpr Campo<T> kQuantidade =
        Valor(N.ids[3], "qBCProd", tcDe4, 1, 16, 1, &T::qBCProd, kDescQuantidade).Alias("Quantidade");
    static constexpr Campo<T> kValorAliquota =
        Valor(N.ids[4], "vAliqProd", tcDe4, 1, 15, 1, &T::vAliqProd, kDescValorAliquota).Alias("ValorAliquota");
    static constexpr Campo<T> kValor =
        Valor(N.ids[5], N.valor, tcDe2, 1, 15, 1, MembroValor, N.descValor).Alias("Valor");

    static constexpr Campo<T> kGrupos[] = {
        // The four forms, one of them chosen by the situation code.
        Grupo{N.idsFormas[0], N.formas[0], 0},
        Grupo{N.idsFormas[1], N.formas[1], 0},
        Grupo{N.idsFormas[2], N.formas[2], 0},
        Grupo{N.idsFormas[3], N.formas[3], 0, 1, kDescOutrasOperacoes},
    };
    static constexpr Campo<T> kAliq[] = {kCST, kBase, kAliquota, kValor};
    static constexpr Campo<T> kQtde[] = {kCST, kQuantidade, kValorAliquota, kValor};
    static constexpr Campo<T> kNT[] = {kCST};
    static constexpr Campo<T> kOutr[] = {
        kCST,
        kBase.Quando(PelaAliquota<T>),
        kAliquota.Quando(PelaAliquota<T>),
        kQuantidade.Quando(PelaQuantidade<T>),
        kValorAliquota.Quando(PelaQuantidade<T>),
        kValor,
    };
};

inline constexpr NomesContribuicao kNomesPIS{
    .ids = {"Q06", "Q07", "Q08", "Q10", "Q11", "Q09"},
    .aliquota = "pPIS",
    .descAliquota = "Alíquota do PIS (em percentual)",
    .valor = "vPIS",
    .descValor = "Valor do PIS",
    .idsFormas = {"Q02", "Q03", "Q04", "Q05"},
    .formas = {"PISAliq", "PISQtde", "PISNT", "PISOutr"},
};
inline constexpr NomesContribuicao kNomesCOFINS{
    .ids = {"S06", "S07", "S08", "S09", "S10", "S11"},
    .aliquota = "pCOFINS",
    .descAliquota = "Alíquota da COFINS (em percentual)",
    .valor = "vCOFINS",
    .descValor = "Valor do COFINS",
    .idsFormas = {"S02", "S03", "S04", "S05"},
    .formas = {"COFINSAliq", "COFINSQtde", "COFINSNT", "COFINSOutr"},
};

using ContribuicaoPIS =
    Contribuicao<TPIS, common::TextoParaCSTPis, common::CSTPisParaTexto, &TPIS::pPIS, &TPIS::vPIS, kNomesPIS>;
using ContribuicaoCOFINS = Contribuicao<TCOFINS, common::TextoParaCSTCofins, common::CSTCofinsParaTexto,
                                        &TCOFINS::pCOFINS, &TCOFINS::vCOFINS, kNomesCOFINS>;

inline constexpr const auto& kPIS = ContribuicaoPIS::kGrupos;
inline constexpr const auto& kPISAliq = ContribuicaoPIS::kAliq;
inline constexpr const auto& kPISQtde = ContribuicaoPIS::kQtde;
inline constexpr const auto& kPISNT = ContribuicaoPIS::kNT;
inline constexpr const auto& kPISOutr = ContribuicaoPIS::kOutr;
inline constexpr const auto& kCOFINS = ContribuicaoCOFINS::kGrupos;
inline constexpr const auto& kCOFINSAliq = ContribuicaoCOFINS::kAliq;
inline constexpr const auto& kCOFINSQtde = ContribuicaoCOFINS::kQtde;
inline constexpr const auto& kCOFINSNT = ContribuicaoCOFINS::kNT;
inline constexpr const auto& kCOFINSOutr = ContribuicaoCOFINS::kOutr;

// ---- PISST and COFINSST ----

// What tells the twins apart: the IDs of vBC, the rate, qBCProd, vAliqProd,
// the value and the sum indicator, the tags and descriptions of the rate, the
// value and the indicator, and the INI form's keys: the rate's, the value's
// alias and the key the base is written with.
struct NomesSubstituicao {
    std::string_view ids[6];
    std::string_view aliquota;
    std::string_view descAliquota;
    std::string_view valor;
    std::string_view descValor;
    std::string_view soma;
    std::string_view descSoma;
    std::string_view iniAliquota;
    std::string_view iniValor;
    std::string_view iniBase;
};

// The rows of one twin: the rate base and the quantity base, then the value
// and the sum indicator. The writer writes one group per base given, a base
// being given when its two amounts add up to more than zero.
template <typename T, Currency T::*MembroBase, Currency T::*MembroAliquota, Currency T::*MembroValor, auto MembroSoma,
          auto LerSoma, auto EscreverSoma, const NomesSubstituicao& N>
struct Substituicao {
    static bool BaseAliquota(const T& st) { return st.*MembroBase + st.*MembroAliquota > Currency(); }
    // The indicator's first value says none is given.
    static bool ComSoma(const T& st) { return st.*MembroSoma != std::remove_cvref_t<decltype(st.*MembroSoma)>{}; }

    static constexpr Campo<T> kLinhas[] = {
        Valor(N.ids[0], "vBC", tcDe2, 1, 15, 1, MembroBase, kDescBase)
            .Quando(BaseAliquota)
            .Alias("ValorBase")
            .IniEscrita(N.iniBase),
        Valor(N.ids[1], N.aliquota, tcDe2, 1, 5, 1, MembroAliquota, N.descAliquota)
            .Percentual()
            .Quando(BaseAliquota)
            .Ini(N.iniAliquota, "AliquotaPerc"),
        Valor(N.ids[2], "qBCProd", tcDe4, 1, 16, 1, &T::qBCProd, kDescQuantidade)
            .Quando(PelaQuantidade<T>)
            .Alias("Quantidade"),
        Valor(N.ids[3], "vAliqProd", tcDe4, 1, 15, 1, &T::vAliqProd, kDescValorAliquota)
            .Quando(PelaQuantidade<T>)
            .Alias("AliquotaValor"),
        Valor(N.ids[4], N.valor, tcDe2, 1, 15, 1, MembroValor, N.descValor).Alias(N.iniValor),
        Codigo<MembroSoma, LerSoma, EscreverSoma>(N.ids[5], N.soma, tcStr, 1, 1, 1, N.descSoma)
            .Desde(4.00)
            .Quando(ComSoma),
    };
};

inline constexpr NomesSubstituicao kNomesPISST{
    .ids = {"R02", "R03", "R04", "R05", "R06", "R07"},
    .aliquota = "pPIS",
    .descAliquota = "Alíquota do PIS (em percentual)",
    .valor = "vPIS",
    .descValor = "Valor do PIS",
    .soma = "indSomaPISST",
    .descSoma = "Indica se o valor do PIS ST compõe o valor total da NF-e",
    .iniAliquota = "pPis",
    .iniValor = "ValorPISST",
    .iniBase = "vBc",
};
inline constexpr NomesSubstituicao kNomesCOFINSST{
    .ids = {"T02", "T03", "T04", "T05", "T06", "T07"},
    .aliquota = "pCOFINS",
    .descAliquota = "Alíquota da COFINS (em percentual)",
    .valor = "vCOFINS",
    .descValor = "Valor do COFINS",
    .soma = "indSomaCOFINSST",
    .descSoma = "Indica se o valor da COFINS ST compõe o valor total da NF-e",
    .iniAliquota = "pCOFINS",
    .iniValor = "ValorCOFINSST",
    .iniBase = "vBC",
};

inline constexpr const auto& kPISST =
    Substituicao<TPISST, &TPISST::vBc, &TPISST::pPis, &TPISST::vPIS, &TPISST::indSomaPISST, TextoParaIndSomaPISST,
                 IndSomaPISSTParaTexto, kNomesPISST>::kLinhas;
inline constexpr const auto& kCOFINSST =
    Substituicao<TCOFINSST, &TCOFINSST::vBC, &TCOFINSST::pCOFINS, &TCOFINSST::vCOFINS, &TCOFINSST::indSomaCOFINSST,
                 TextoParaIndSomaCOFINSST, IndSomaCOFINSSTParaTexto, kNomesCOFINSST>::kLinhas;

// ---- the item's taxes ----

// The ICMS with the import tax and the service tax are each other's
// alternatives (an item is goods or a service, by the service tax's codes and
// the layout: the writer's specials of those rows weigh it); the IPI goes with
// either, so the layout has it in both; here it stands once, before both.
inline constexpr Campo<TImposto> kImposto[] = {
    Valor("M02", "vTotTrib", tcDe2, 1, 15, 0, &TImposto::vTotTrib, "Valor Aproximado Total de Tributos"),
    // Its form chosen by the situation code and the issuer's regime.
    Grupo{"N01", "ICMS", 0},
    // Its form chosen by the situation code; the note's model and direction weigh on it.
    Grupo{"O01", "IPI", 0},
    // The writer's special: goods only, and an import's even when it holds nothing.
    Subgrupo<&TImposto::II, kII>("P01", "II", 0),
    // The writer's special lets it out for a service only.
    Subgrupo<&TImposto::ISSQN, kISSQN>("U01", "ISSQN", 0).PresenteSe<&ISSQNPresente>(),
    // Its form chosen by the situation code.
    Grupo{"Q01", "PIS", 0},
    // The writer's special puts out one group per base given.
    Subgrupo<&TImposto::PISST, kPISST>("R01", "PISST", 0, kDescOutrasOperacoes),
    // Its form chosen by the situation code.
    Grupo{"S01", "COFINS", 0},
    // The writer's special puts out one group per base given.
    Subgrupo<&TImposto::COFINSST, kCOFINSST>("T01", "COFINSST", 0, "Grupo de COFINS Substituição Tributária"),
    Subgrupo<&TImposto::ICMSUFDest, kICMSUFDest>("NA01", "ICMSUFDest", 0).PresenteSe<&ICMSUFDestPresente>(),
};

}  // namespace quorlen::nfe::campos
