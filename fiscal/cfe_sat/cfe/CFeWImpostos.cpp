// The taxes of an item (group imposto): ICMS or ISSQN, then PIS, PIS ST,
// COFINS and COFINS ST. Which inner group carries a tax follows from tables:
// the ICMS forms by regime and situation code, the PIS and COFINS forms by
// situation code, PIS and COFINS sharing one routine over their own field
// tables. The item's walk writes imposto with these (CFeWItens.cpp), and
// ISSQN and the substitution twins by their tables.
#include <algorithm>
#include <span>
#include <string_view>

#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/cfe_sat/cfe/CFeWVenda.h"
#include "fiscal/cfe_sat/cfe/campos/CamposItens.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Numbers.h"

namespace quorlen::sat {

using namespace cfew;
using namespace common::tabelas;
using namespace common::tabelas::escrita;
using common::TpcnCSOSNIcms;
using common::TpcnCSTIcms;
using common::TpcnRegTrib;

namespace {

// ---- ICMS ----

using namespace campos::icms;

constexpr Campo<TICMS> kICMS00[] = {kOrig, kCST, kPICMS, kVICMS};
constexpr Campo<TICMS> kICMS40[] = {kOrig, kCST};
constexpr Campo<TICMS> kICMSSN102[] = {kOrig, kCSOSN};
constexpr Campo<TICMS> kICMSSN900[] = {kOrig, kCSOSN, kPICMS, kVICMS};

// vICMS is the device's.
constexpr NaVenda kICMSVenda[] = {{"Orig"}, {"CST"}, {"pICMS"}, {"CSOSN"}};
constexpr auto kICMS00Venda = DadosDeVenda(kICMS00, kICMSVenda);
constexpr auto kICMS40Venda = DadosDeVenda(kICMS40, kICMSVenda);
constexpr auto kICMSSN102Venda = DadosDeVenda(kICMSSN102, kICMSVenda);
constexpr auto kICMSSN900Venda = DadosDeVenda(kICMSSN900, kICMSVenda);

constexpr TpcnCSTIcms kCSTsICMS00[] = {TpcnCSTIcms::cst00, TpcnCSTIcms::cst20, TpcnCSTIcms::cst90, TpcnCSTIcms::cst01,
                                       TpcnCSTIcms::cst12, TpcnCSTIcms::cst13, TpcnCSTIcms::cst14, TpcnCSTIcms::cst21,
                                       TpcnCSTIcms::cst72, TpcnCSTIcms::cst73, TpcnCSTIcms::cst74};
constexpr TpcnCSTIcms kCSTsICMS40[] = {TpcnCSTIcms::cst30, TpcnCSTIcms::cst40, TpcnCSTIcms::cst41,
                                       TpcnCSTIcms::cst50, TpcnCSTIcms::cst60, TpcnCSTIcms::cst61};
constexpr TpcnCSOSNIcms kCSOSNsICMSSN102[] = {TpcnCSOSNIcms::csosn102, TpcnCSOSNIcms::csosn300, TpcnCSOSNIcms::csosn400,
                                              TpcnCSOSNIcms::csosn500};
constexpr TpcnCSOSNIcms kCSOSNsICMSSN900[] = {TpcnCSOSNIcms::csosn900};

// The normal regime chooses by CST, the Simples Nacional by CSOSN; a code in
// no row leaves ICMS without an inner group.
struct TFormaICMS {
    TpcnRegTrib regime;
    std::span<const TpcnCSTIcms> CSTs;
    std::span<const TpcnCSOSNIcms> CSOSNs;
    const char* grupo;
    TabelaSemEspeciais<TICMS> campos;
    TabelaSemEspeciais<TICMS> venda;
};

const TFormaICMS kFormasICMS[] = {
    {TpcnRegTrib::RTRegimeNormal, kCSTsICMS00, {}, "ICMS00", kTabela<kICMS00>, kTabela<kICMS00Venda>},
    {TpcnRegTrib::RTRegimeNormal, kCSTsICMS40, {}, "ICMS40", kTabela<kICMS40>, kTabela<kICMS40Venda>},
    {TpcnRegTrib::RTSimplesNacional, {}, kCSOSNsICMSSN102, "ICMSSN102", kTabela<kICMSSN102>, kTabela<kICMSSN102Venda>},
    {TpcnRegTrib::RTSimplesNacional, {}, kCSOSNsICMSSN900, "ICMSSN900", kTabela<kICMSSN900>, kTabela<kICMSSN900Venda>},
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
bool FormaBase(const V& v) { return v.forma == F::Aliq || (v.forma == F::Outr && !v.PorQuantidade()); }
bool FormaQuantidade(const V& v) { return v.forma == F::Qtde || (v.forma == F::Outr && v.PorQuantidade()); }
bool SomenteQtde(const V& v) { return v.forma == F::Qtde; }
bool SomenteOutrQuantidade(const V& v) { return v.forma == F::Outr && v.PorQuantidade(); }
bool SomenteAliq(const V& v) { return v.forma == F::Aliq; }
bool QtdeOuOutr(const V& v) { return v.forma == F::Qtde || v.forma == F::Outr; }
bool ComValor(const V& v) { return v.forma != F::NT && v.forma != F::SN; }

// PISAliq takes vPIS from one character and PISQtde qBCProd from one; the
// other forms from three and five.
constexpr Campo<V> kCamposPIS[] = {
    Valor("Q07", "CST", tcStr, 2, 2, 1, &V::CST, "Código da situação tributária "),
    Valor("Q08", "vBC", tcDe2, 3, 15, 1, &V::vBC, "Valor da BC do ICMS").Quando(&FormaBase),
    Valor("Q09", "pPIS", tcDe4, 5, 5, 1, &V::aliquota, "Alíquota do PIS (em percentual)").Quando(&FormaBase),
    Valor("Q11", "qBCProd", tcDe4, 1, 16, 1, &V::qBCProd, "BC da CIDE").Quando(&SomenteQtde),
    Valor("Q11", "qBCProd", tcDe4, 5, 16, 1, &V::qBCProd, "BC da CIDE").Quando(&SomenteOutrQuantidade),
    Valor("Q12", "vAliqProd", tcDe4, 5, 15, 1, &V::vAliqProd, "Valor da alíquota (em reais)").Quando(&FormaQuantidade),
    Valor("Q10", "vPIS", tcDe2, 1, 15, 1, &V::valor, "Valor do PIS").Quando(&SomenteAliq),
    Valor("Q10", "vPIS", tcDe2, 3, 15, 1, &V::valor, "Valor do PIS").Quando(&QtdeOuOutr),
};

constexpr Campo<V> kCamposCOFINS[] = {
    Valor("S07", "CST", tcStr, 2, 2, 1, &V::CST, "Código da situação tributária "),
    Valor("S08", "vBC", tcDe2, 3, 15, 1, &V::vBC, "Valor da BC do ICMS").Quando(&FormaBase),
    Valor("S09", "pCOFINS", tcDe4, 5, 5, 1, &V::aliquota, "Alíquota da COFINS (em percentual)").Quando(&FormaBase),
    Valor("S11", "qBCProd", tcDe4, 5, 16, 1, &V::qBCProd, "BC da CIDE").Quando(&FormaQuantidade),
    Valor("S12", "vAliqProd", tcDe4, 5, 15, 1, &V::vAliqProd, "Valor da alíquota (em reais)").Quando(&FormaQuantidade),
    Valor("S10", "vCOFINS", tcDe2, 3, 15, 1, &V::valor, "Valor do COFINS").Quando(&ComValor),
};

// The value is the device's.
constexpr auto kCamposPISVenda = DadosDeVenda(kCamposPIS, {{"CST"}, {"vBC"}, {"pPIS"}, {"qBCProd"}, {"vAliqProd"}});
constexpr auto kCamposCOFINSVenda =
    DadosDeVenda(kCamposCOFINS, {{"CST"}, {"vBC"}, {"pCOFINS"}, {"qBCProd"}, {"vAliqProd"}});

struct TNomesPisCofins {
    const char* grupo;
    const char* ID;
    // Of the inner groups, in the order of TFormaPisCofins.
    const char* IDsInternos[5];
    TabelaSemEspeciais<V> campos;
    TabelaSemEspeciais<V> venda;
    const char* alertaOutr;
};

const TNomesPisCofins kNomesPIS{
    "PIS",
    "Q01",
    {"Q02", "Q03", "Q04", "Q05", "Q06"},
    kTabela<kCamposPIS>,
    kTabela<kCamposPISVenda>,
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
};

const TNomesPisCofins kNomesCOFINS{
    "COFINS",
    "S01",
    {"S02", "S03", "S04", "S05", "S06"},
    kTabela<kCamposCOFINS>,
    kTabela<kCamposCOFINSVenda>,
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
};

// COFINS reports its alert under the PIS group's description.
constexpr const char* kDescricaoOutr = "Grupo PIS outras operações";

void EscreverPisCofins(const EscritaDeTabelas<TCFeW>& tabelas, common::TGerador& gerador, const TNomesPisCofins& nomes,
                       const V& valores, bool venda) {
    const int forma = static_cast<int>(valores.forma);
    const std::string interno = std::string(nomes.grupo) + kSufixosPisCofins[forma];
    EscreverGrupo(gerador, nomes.grupo, nomes.ID, [&] {
        if (valores.forma == F::Outr && valores.aliquota + valores.vBC > Currency() && valores.PorQuantidade())
            gerador.wAlerta(nomes.IDsInternos[forma], interno, kDescricaoOutr, nomes.alertaOutr);
        tabelas.Grupo(interno, nomes.IDsInternos[forma], valores, venda ? nomes.venda : nomes.campos);
    });
}

}  // namespace

// A service item (cNatOp given) pays ISSQN in place of ICMS.
void TCFeW::EscreveICMS(const Campo<TImposto>& linha, const TImposto& imposto) {
    if (imposto.ISSQN.cNatOp > 0) return;
    EscreverGrupo(Gerador, linha.tag, linha.ID, [&] {
        if (const TFormaICMS* forma = FormaICMS(CFe.Emit.cRegTrib, imposto.ICMS))
            Tabelas().Grupo(forma->grupo, "", imposto.ICMS, ApenasTagsAplicacao ? forma->venda : forma->campos);
    });
}

// The service list is checked when the options ask for it.
void TCFeW::EscreveListaServicos(const Campo<TISSQN>& linha, const TISSQN& issqn) {
    EscreverCampo(Gerador, linha, issqn);
    AlertaInvalido(!Opcoes.ValidarListaServicos || issqn.cListServ.empty() ||
                       common::ItemListaServicoValido(platform::StrToIntDef(issqn.cListServ, 0)),
                   linha.ID, linha.tag, linha.descricao);
}

void TCFeW::EscrevePIS(const Campo<TImposto>&, const TImposto& imposto) {
    const TPIS& pis = imposto.PIS;
    const std::string cst = common::CSTPisParaTexto(pis.CST);
    EscreverPisCofins(Tabelas(), Gerador, kNomesPIS,
                      {cst, pis.vBC, pis.pPIS, pis.vPIS, pis.qBCProd, pis.vAliqProd, FormaPisCofins(cst)},
                      ApenasTagsAplicacao);
}

void TCFeW::EscreveCOFINS(const Campo<TImposto>&, const TImposto& imposto) {
    const TCOFINS& cofins = imposto.COFINS;
    const std::string cst = common::CSTCofinsParaTexto(cofins.CST);
    EscreverPisCofins(
        Tabelas(), Gerador, kNomesCOFINS,
        {cst, cofins.vBC, cofins.pCOFINS, cofins.vCOFINS, cofins.qBCProd, cofins.vAliqProd, FormaPisCofins(cst)},
        ApenasTagsAplicacao);
}

}  // namespace quorlen::sat
