// The taxes of an item (group imposto): ICMS or ISSQN, then PIS, PIS ST,
// COFINS and COFINS ST. Which inner group carries a tax follows from tables:
// the ICMS forms by regime and situation code, the PIS and COFINS forms by
// situation code; the twins share one routine over their own field tables.
#include <algorithm>
#include <span>
#include <string_view>

#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/cfe_sat/cfe/CFeWCampos.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Numbers.h"

namespace quorlen::sat {

using namespace cfew;
using common::TpcnCSOSNIcms;
using common::TpcnCSTIcms;
using common::TpcnRegTrib;

namespace {

// ---- imposto ----

const TCampo<TImposto> kImposto[] = {
    {"M02", "vItem12741", tcDe2, 3, 15, 0, &TImposto::vItem12741,
     "Valor aproximado dos tributos do Produto ou serviço – Lei 12741/12", &Sempre<TImposto>},
};

// ---- ICMS ----

const TCampo<TICMS> kOrig{"N06", "Orig", tcStr, 1, 1, 1,
                          +[](const TICMS& i, const TContexto&) -> TValorCampo {
                              return common::OrigemMercadoriaParaTexto(i.orig);
                          },
                          "Origem da mercadoria", &Sempre<TICMS>};
// The description keeps its trailing blank, as the alerts have always shown it.
const TCampo<TICMS> kCST{"N07", "CST", tcStr, 2, 2, 1,
                         +[](const TICMS& i, const TContexto&) -> TValorCampo {
                             return common::CSTIcmsParaTexto(i.CST);
                         },
                         "Código da situação tributária ", &Sempre<TICMS>};
const TCampo<TICMS> kPICMS{"N08", "pICMS", tcDe2, 3, 5, 1, &TICMS::pICMS, "Alíquota do imposto", &Sempre<TICMS>};
const TCampo<TICMS> kVICMS{"N09", "vICMS", tcDe2, 3, 15, 1, &TICMS::vICMS, "Valor do ICMS", nullptr};
const TCampo<TICMS> kCSOSN{"N10", "CSOSN", tcStr, 3, 3, 1,
                           +[](const TICMS& i, const TContexto&) -> TValorCampo {
                               return common::CSOSNIcmsParaTexto(i.CSOSN);
                           },
                           "Código de Situação da Operação – Simples Nacional", &Sempre<TICMS>};

const TCampo<TICMS> kICMS00[] = {kOrig, kCST, kPICMS, kVICMS};
const TCampo<TICMS> kICMS40[] = {kOrig, kCST};
const TCampo<TICMS> kICMSSN102[] = {kOrig, kCSOSN};
const TCampo<TICMS> kICMSSN900[] = {kOrig, kCSOSN, kPICMS, kVICMS};

constexpr TpcnCSTIcms kCSTsICMS00[] = {TpcnCSTIcms::cst00, TpcnCSTIcms::cst20, TpcnCSTIcms::cst90,
                                       TpcnCSTIcms::cst01, TpcnCSTIcms::cst12, TpcnCSTIcms::cst13,
                                       TpcnCSTIcms::cst14, TpcnCSTIcms::cst21, TpcnCSTIcms::cst72,
                                       TpcnCSTIcms::cst73, TpcnCSTIcms::cst74};
constexpr TpcnCSTIcms kCSTsICMS40[] = {TpcnCSTIcms::cst30, TpcnCSTIcms::cst40, TpcnCSTIcms::cst41,
                                       TpcnCSTIcms::cst50, TpcnCSTIcms::cst60, TpcnCSTIcms::cst61};
constexpr TpcnCSOSNIcms kCSOSNsICMSSN102[] = {TpcnCSOSNIcms::csosn102, TpcnCSOSNIcms::csosn300,
                                              TpcnCSOSNIcms::csosn400, TpcnCSOSNIcms::csosn500};
constexpr TpcnCSOSNIcms kCSOSNsICMSSN900[] = {TpcnCSOSNIcms::csosn900};

// The normal regime chooses by CST, the Simples Nacional by CSOSN; a code in
// no row leaves ICMS without an inner group.
struct TFormaICMS {
    TpcnRegTrib regime;
    std::span<const TpcnCSTIcms> CSTs;
    std::span<const TpcnCSOSNIcms> CSOSNs;
    const char* grupo;
    std::span<const TCampo<TICMS>> campos;
};

const TFormaICMS kFormasICMS[] = {
    {TpcnRegTrib::RTRegimeNormal, kCSTsICMS00, {}, "ICMS00", kICMS00},
    {TpcnRegTrib::RTRegimeNormal, kCSTsICMS40, {}, "ICMS40", kICMS40},
    {TpcnRegTrib::RTSimplesNacional, {}, kCSOSNsICMSSN102, "ICMSSN102", kICMSSN102},
    {TpcnRegTrib::RTSimplesNacional, {}, kCSOSNsICMSSN900, "ICMSSN900", kICMSSN900},
};

template <typename C>
bool Contem(std::span<const C> codigos, C codigo) {
    return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

const TFormaICMS* FormaICMS(TpcnRegTrib regime, const TICMS& icms) {
    for (const TFormaICMS& forma : kFormasICMS) {
        if (forma.regime != regime) continue;
        if (regime == TpcnRegTrib::RTRegimeNormal ? Contem(forma.CSTs, icms.CST) : Contem(forma.CSOSNs, icms.CSOSN))
            return &forma;
    }
    return nullptr;
}

// ---- PIS and COFINS ----

enum class TFormaPisCofins { Aliq, Qtde, NT, SN, Outr };

struct TLinhaFormaPisCofins {
    std::string_view CST;
    TFormaPisCofins forma;
};

// PIS and COFINS share their situation codes; every code from 50 on is Outr.
constexpr TLinhaFormaPisCofins kFormasPisCofins[] = {
    {"01", TFormaPisCofins::Aliq}, {"02", TFormaPisCofins::Aliq}, {"03", TFormaPisCofins::Qtde},
    {"04", TFormaPisCofins::NT},   {"05", TFormaPisCofins::Aliq}, {"06", TFormaPisCofins::NT},
    {"07", TFormaPisCofins::NT},   {"08", TFormaPisCofins::NT},   {"09", TFormaPisCofins::NT},
    {"49", TFormaPisCofins::SN},
};

constexpr const char* kSufixosPisCofins[] = {"Aliq", "Qtde", "NT", "SN", "Outr"};

TFormaPisCofins FormaPisCofins(std::string_view cst) {
    for (const TLinhaFormaPisCofins& linha : kFormasPisCofins)
        if (linha.CST == cst) return linha.forma;
    return TFormaPisCofins::Outr;
}

// Either twin's values under one set of names.
struct TValoresPisCofins {
    std::string CST;
    Currency vBC;
    Currency aliquota;
    Currency valor;
    Currency qBCProd;
    Currency vAliqProd;
    TFormaPisCofins forma;

    bool PorQuantidade() const { return vAliqProd + qBCProd > Currency(); }
};

using V = TValoresPisCofins;
using F = TFormaPisCofins;

// Outr takes the base form or the quantity form by the values given.
bool FormaBase(const V& v, const TContexto&) {
    return v.forma == F::Aliq || (v.forma == F::Outr && !v.PorQuantidade());
}
bool FormaQuantidade(const V& v, const TContexto&) {
    return v.forma == F::Qtde || (v.forma == F::Outr && v.PorQuantidade());
}
bool SomenteQtde(const V& v, const TContexto&) { return v.forma == F::Qtde; }
bool SomenteOutrQuantidade(const V& v, const TContexto&) { return v.forma == F::Outr && v.PorQuantidade(); }
bool SomenteAliq(const V& v, const TContexto&) { return v.forma == F::Aliq; }
bool QtdeOuOutr(const V& v, const TContexto&) { return v.forma == F::Qtde || v.forma == F::Outr; }
bool ComValor(const V& v, const TContexto&) { return v.forma != F::NT && v.forma != F::SN; }

// PISAliq takes vPIS from one character and PISQtde qBCProd from one; the
// other forms from three and five.
const TCampo<V> kCamposPIS[] = {
    {"Q07", "CST", tcStr, 2, 2, 1, &V::CST, "Código da situação tributária ", &Sempre<V>},
    {"Q08", "vBC", tcDe2, 3, 15, 1, &V::vBC, "Valor da BC do ICMS", &Sempre<V>, &FormaBase},
    {"Q09", "pPIS", tcDe4, 5, 5, 1, &V::aliquota, "Alíquota do PIS (em percentual)", &Sempre<V>, &FormaBase},
    {"Q11", "qBCProd", tcDe4, 1, 16, 1, &V::qBCProd, "BC da CIDE", &Sempre<V>, &SomenteQtde},
    {"Q11", "qBCProd", tcDe4, 5, 16, 1, &V::qBCProd, "BC da CIDE", &Sempre<V>, &SomenteOutrQuantidade},
    {"Q12", "vAliqProd", tcDe4, 5, 15, 1, &V::vAliqProd, "Valor da alíquota (em reais)", &Sempre<V>,
     &FormaQuantidade},
    {"Q10", "vPIS", tcDe2, 1, 15, 1, &V::valor, "Valor do PIS", nullptr, &SomenteAliq},
    {"Q10", "vPIS", tcDe2, 3, 15, 1, &V::valor, "Valor do PIS", nullptr, &QtdeOuOutr},
};

const TCampo<V> kCamposCOFINS[] = {
    {"S07", "CST", tcStr, 2, 2, 1, &V::CST, "Código da situação tributária ", &Sempre<V>},
    {"S08", "vBC", tcDe2, 3, 15, 1, &V::vBC, "Valor da BC do ICMS", &Sempre<V>, &FormaBase},
    {"S09", "pCOFINS", tcDe4, 5, 5, 1, &V::aliquota, "Alíquota da COFINS (em percentual)", &Sempre<V>,
     &FormaBase},
    {"S11", "qBCProd", tcDe4, 5, 16, 1, &V::qBCProd, "BC da CIDE", &Sempre<V>, &FormaQuantidade},
    {"S12", "vAliqProd", tcDe4, 5, 15, 1, &V::vAliqProd, "Valor da alíquota (em reais)", &Sempre<V>,
     &FormaQuantidade},
    {"S10", "vCOFINS", tcDe2, 3, 15, 1, &V::valor, "Valor do COFINS", nullptr, &ComValor},
};

struct TNomesPisCofins {
    const char* grupo;
    const char* ID;
    // Of the inner groups, in the order of TFormaPisCofins.
    const char* IDsInternos[5];
    std::span<const TCampo<V>> campos;
    const char* alertaOutr;
};

const TNomesPisCofins kNomesPIS{
    "PIS",
    "Q01",
    {"Q02", "Q03", "Q04", "Q05", "Q06"},
    kCamposPIS,
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
};

const TNomesPisCofins kNomesCOFINS{
    "COFINS",
    "S01",
    {"S02", "S03", "S04", "S05", "S06"},
    kCamposCOFINS,
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
};

// COFINS reports its alert under the PIS group's description.
constexpr const char* kDescricaoOutr = "Grupo PIS outras operações";

void EscreverPisCofins(common::TGerador& gerador, const TNomesPisCofins& nomes, const V& valores,
                       const TContexto& c) {
    const int forma = static_cast<int>(valores.forma);
    const std::string interno = std::string(nomes.grupo) + kSufixosPisCofins[forma];
    gerador.wGrupo(nomes.grupo, nomes.ID);
    if (valores.forma == F::Outr && valores.aliquota + valores.vBC > Currency() && valores.PorQuantidade())
        gerador.wAlerta(nomes.IDsInternos[forma], interno, kDescricaoOutr, nomes.alertaOutr);
    gerador.wGrupo(interno, nomes.IDsInternos[forma]);
    EscreverCampos(gerador, nomes.campos, valores, c);
    gerador.wGrupo("/" + interno);
    gerador.wGrupo(std::string("/") + nomes.grupo);
}

// ---- PIS ST and COFINS ST ----

struct TValoresST {
    Currency vBC;
    Currency aliquota;
    Currency qBCProd;
    Currency vAliqProd;
    Currency valor;

    bool PorQuantidade() const { return vAliqProd + qBCProd > Currency(); }
};

bool STPorBase(const TValoresST& v, const TContexto&) { return !v.PorQuantidade(); }
bool STPorQuantidade(const TValoresST& v, const TContexto&) { return v.PorQuantidade(); }

const TCampo<TValoresST> kCamposPISST[] = {
    {"R02", "vBC", tcDe2, 3, 15, 0, &TValoresST::vBC, "Valor da BC do ICMS", &Sempre<TValoresST>, &STPorBase},
    {"R03", "pPIS", tcDe4, 5, 5, 0, &TValoresST::aliquota, "Alíquota do PIS (em percentual)", &Sempre<TValoresST>,
     &STPorBase},
    {"R04", "qBCProd", tcDe4, 5, 16, 0, &TValoresST::qBCProd, "BC da CIDE", &Sempre<TValoresST>,
     &STPorQuantidade},
    {"R05", "vAliqProd", tcDe4, 5, 15, 0, &TValoresST::vAliqProd, "Valor da alíquota (em reais)",
     &Sempre<TValoresST>, &STPorQuantidade},
    {"R06", "vPIS", tcDe2, 3, 15, 1, &TValoresST::valor, "Valor do PIS", nullptr},
};

// Unlike PIS ST, a zero vCOFINS is left out.
const TCampo<TValoresST> kCamposCOFINSST[] = {
    {"T02", "vBC", tcDe2, 3, 15, 0, &TValoresST::vBC, "Valor da BC do ICMS", &Sempre<TValoresST>, &STPorBase},
    {"T03", "pCOFINS", tcDe4, 5, 5, 0, &TValoresST::aliquota, "Alíquota da COFINS (em percentual)",
     &Sempre<TValoresST>, &STPorBase},
    {"T04", "qBCProd", tcDe4, 4, 16, 0, &TValoresST::qBCProd, "BC da CIDE", &Sempre<TValoresST>,
     &STPorQuantidade},
    {"T05", "vAliqProd", tcDe4, 4, 15, 0, &TValoresST::vAliqProd, "Valor da alíquota (em reais)",
     &Sempre<TValoresST>, &STPorQuantidade},
    {"T06", "vCOFINS", tcDe2, 1, 15, 0, &TValoresST::valor, "Valor do COFINS", nullptr},
};

void EscreverST(common::TGerador& gerador, const char* grupo, const char* ID,
                std::span<const TCampo<TValoresST>> campos, const TValoresST& v, const TContexto& c) {
    if (!AlgumPositivo({v.vBC, v.aliquota, v.qBCProd, v.vAliqProd, v.valor})) return;
    EscreverGrupo(gerador, grupo, ID, campos, v, c);
}

// ---- ISSQN ----

const TCampo<TISSQN> kISSQN[] = {
    {"U02", "vDeducISSQN", tcDe2, 3, 15, 1, &TISSQN::vDeducISSQN, "Valor das deduções para ISSQN", &Sempre<TISSQN>},
    {"U03", "vBC", tcDe2, 3, 15, 1, &TISSQN::vBC, "Valor da Base de Cálculo do ISSQN", nullptr},
    {"U04", "vAliq", tcDe2, 5, 5, 1, &TISSQN::vAliq, "Alíquota", &Sempre<TISSQN>},
    {"U05", "vISSQN", tcDe2, 3, 15, 1, &TISSQN::vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza",
     nullptr},
    {"U06", "cMunFG", tcInt, 7, 7, 0, &TISSQN::cMunFG, "Código do Município FG", &Sempre<TISSQN>, nullptr,
     [](const TISSQN& i, const TContexto&) { return common::CodigoMunicipioValido(i.cMunFG); }},
    {"U07", "cListServ", tcStr, 5, 5, 0, &TISSQN::cListServ, "Lista Prestação de Serviços", &Sempre<TISSQN>, nullptr,
     [](const TISSQN& i, const TContexto& c) {
         return !c.Opcoes.ValidarListaServicos || i.cListServ.empty() ||
                common::ItemListaServicoValido(platform::StrToIntDef(i.cListServ, 0));
     }},
    {"U08", "cServTribMun", tcStr, 20, 20, 0, &TISSQN::cServTribMun, "Codigo de tributação pelo ISSQN do municipio",
     &Sempre<TISSQN>},
    {"U09", "cNatOp", tcInt, 2, 2, 1, &TISSQN::cNatOp, "Natureza da Operação de ISSQN", &Sempre<TISSQN>},
    {"U10", "indIncFisc", tcStr, 1, 1, 1,
     +[](const TISSQN& i, const TContexto&) -> TValorCampo { return common::IndIncentivoParaTexto(i.indIncFisc); },
     "Indicador de Incentivo Fiscal do ISSQN", &Sempre<TISSQN>},
};

}  // namespace

void TCFeW::EscreveImposto(const TDetCollectionItem& item) {
    const TImposto& imposto = item.Imposto;
    const TContexto c{CFe, Opcoes, ApenasTagsAplicacao};
    Gerador.wGrupo("imposto", "M01");
    EscreverCampos(Gerador, kImposto, imposto, c);
    // A service item (cNatOp given) pays ISSQN in place of ICMS.
    if (imposto.ISSQN.cNatOp <= 0) EscreveICMS(imposto.ICMS);
    else EscreveISSQN(imposto.ISSQN);
    EscrevePIS(imposto.PIS);
    EscrevePISST(imposto.PISST);
    EscreveCOFINS(imposto.COFINS);
    EscreveCOFINSST(imposto.COFINSST);
    Gerador.wGrupo("/imposto");
}

void TCFeW::EscreveICMS(const TICMS& icms) {
    Gerador.wGrupo("ICMS", "N01");
    if (const TFormaICMS* forma = FormaICMS(CFe.Emit.cRegTrib, icms)) {
        EscreverGrupo(Gerador, forma->grupo, "", forma->campos, icms, {CFe, Opcoes, ApenasTagsAplicacao});
    }
    Gerador.wGrupo("/ICMS");
}

void TCFeW::EscrevePIS(const TPIS& pis) {
    const std::string cst = common::CSTPisParaTexto(pis.CST);
    EscreverPisCofins(Gerador, kNomesPIS,
                      {cst, pis.vBC, pis.pPIS, pis.vPIS, pis.qBCProd, pis.vAliqProd, FormaPisCofins(cst)},
                      {CFe, Opcoes, ApenasTagsAplicacao});
}

void TCFeW::EscreveCOFINS(const TCOFINS& cofins) {
    const std::string cst = common::CSTCofinsParaTexto(cofins.CST);
    EscreverPisCofins(Gerador, kNomesCOFINS,
                      {cst, cofins.vBC, cofins.pCOFINS, cofins.vCOFINS, cofins.qBCProd, cofins.vAliqProd,
                       FormaPisCofins(cst)},
                      {CFe, Opcoes, ApenasTagsAplicacao});
}

void TCFeW::EscrevePISST(const TPISST& st) {
    EscreverST(Gerador, "PISST", "R01", kCamposPISST, {st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS},
               {CFe, Opcoes, ApenasTagsAplicacao});
}

void TCFeW::EscreveCOFINSST(const TCOFINSST& st) {
    EscreverST(Gerador, "COFINSST", "T01", kCamposCOFINSST,
               {st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS}, {CFe, Opcoes, ApenasTagsAplicacao});
}

void TCFeW::EscreveISSQN(const TISSQN& issqn) {
    if (!AlgumPositivo({issqn.vDeducISSQN, issqn.vBC, issqn.vAliq, issqn.vISSQN})) return;
    EscreverGrupo<TISSQN>(Gerador, "ISSQN", "U01", kISSQN, issqn, {CFe, Opcoes, ApenasTagsAplicacao});
}

}  // namespace quorlen::sat
