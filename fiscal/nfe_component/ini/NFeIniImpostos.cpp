// The taxes of an item in the INI form: ICMS, ICMSUFDest, IPI, II, PIS,
// PISST, COFINS, COFINSST and ISSQN, one section each, numbered after the
// item. A key named like a member fills it; descriptive aliases come after the
// key they stand for.
#include "fiscal/common/tabelas/IniTabelas.h"
#include "fiscal/nfe/campos/CamposICMS.h"
#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {

using namespace common::tabelas::ini;
namespace {

using namespace nfe;
using common::TpcnCSOSNIcms;
using common::TpcnCSTIcms;

// ---- ICMS: every key written every time ----

// The form's own key order, older than the tables: the ICMS of every form
// in one section.
constexpr std::string_view kOrdemICMS[] = {
    "orig",
    "CST",
    "CSOSN",
    "modBC",
    "pRedBC",
    "cBenefRBC",
    "vBC",
    "pICMS",
    "vICMS",
    "vBCFCP",
    "pFCP",
    "vFCP",
    "modBCST",
    "pMVAST",
    "pRedBCST",
    "vBCST",
    "pICMSST",
    "vICMSST",
    "vBCFCPST",
    "pFCPST",
    "vFCPST",
    "UFST",
    "pBCOp",
    "vBCSTRet",
    "pST",
    "vICMSSTRet",
    "vBCFCPSTRet",
    "pFCPSTRet",
    "vFCPSTRet",
    "motDesICMS",
    "pCredSN",
    "vCredICMSSN",
    "vBCSTDest",
    "vICMSSTDest",
    "vICMSDeson",
    "vICMSOp",
    "pDif",
    "vICMSDif",
    "pRedBCEfet",
    "vBCEfet",
    "pICMSEfet",
    "vICMSEfet",
    "vICMSSubstituto",
    "vICMSSTDeson",
    "motDesICMSST",
    "pFCPDif",
    "vFCPDif",
    "vFCPEfet",
    "adRemICMS",
    "vICMSMono",
    "adRemICMSReten",
    "vICMSMonoReten",
    "vICMSMonoDif",
    "adRemICMSRet",
    "vICMSMonoRet",
    "qBCMono",
    "qBCMonoReten",
    "pRedAdRem",
    "motRedAdRem",
    "qBCMonoRet",
    "vICMSMonoOp",
    "indDeduzDeson",
};

constexpr auto kICMS = LinhasDe<campos::kICMS, Contexto>()
                           .NaOrdem(kOrdemICMS)
                           .Com("orig", Padrao("0"))
                           .Com("CST", Padrao("00"))
                           .Com("modBC", Padrao("0"))
                           .Com("modBCST", Padrao("0"))
                           .Com("motDesICMS", Padrao("0"))
                           .Com("motDesICMSST", Padrao("0"))
                           .Com("motRedAdRem", Padrao("0"));

// An item's ICMS is read by its situation code, or else by its Simples
// Nacional code; an empty code counts as none.
bool HaICMS(const LeitorIni& l, const std::string& secao) {
    return l.Passa(PreenchidoNaoFIM("CST"), secao) || l.Passa(PreenchidoNaoFIM("CSOSN"), secao);
}

// The form writes the poverty fund's rate and value after the shares.
constexpr auto kICMSUFDest =
    LinhasDe<campos::kICMSUFDest, Contexto>().Mover("pFCPUFDest", "vICMSUFRemet").Mover("vFCPUFDest", "pFCPUFDest");

// ---- IPI and import tax ----

// The IPI's section holds its taxed form's values too. The rest of the group
// is read only when its situation code is known, so the code comes first,
// then the legal framing; the rate comes after the values by unit.
constexpr auto kIPI = Juntar(LinhasDe<campos::kIPI, Contexto>(), LinhasDe<campos::kIPITrib, Contexto>())
                          .Mover("CST", "")
                          .Mover("cEnq", "CST")
                          .Mover("pIPI", "vUnid")
                          .Com("CST", [](LinhaIni<TIPI, Contexto> c) { return c.Guarda(); });

constexpr auto kII = LinhasDe<campos::kII, Contexto>();

// ---- PIS and COFINS: one table shape for both ----

int NumeroDoCST(const TPIS& pis) { return platform::StrToIntDef(common::CSTPisParaTexto(pis.CST), 0); }
int NumeroDoCST(const TCOFINS& cofins) { return platform::StrToIntDef(common::CSTCofinsParaTexto(cofins.CST), 0); }

// The other operations (49 to 99) carry base, rate and value in both forms,
// so they are written with all five keys.
template <typename T>
bool OutrasOperacoes(const T& grupo) {
    return NumeroDoCST(grupo) >= 49;
}
template <typename T>
bool PorAliquota(const Contexto&, const T& grupo) {
    const int cst = NumeroDoCST(grupo);
    return cst == 1 || cst == 2 || OutrasOperacoes(grupo);
}
template <typename T>
bool PorQuantidade(const Contexto&, const T& grupo) {
    return NumeroDoCST(grupo) == 3 || OutrasOperacoes(grupo);
}
template <typename T>
bool ComValor(const Contexto& c, const T& grupo) {
    return PorAliquota(c, grupo) || PorQuantidade(c, grupo);
}

// The rows of the other operations hold every value of the four forms.
template <typename T, std::size_t N>
constexpr auto Contribuicao(const TabelaIni<T, N, Contexto>& linhas, const campos::NomesContribuicao& nomes) {
    return linhas.Com("CST", [](LinhaIni<T, Contexto> c) { return c.Guarda(); })
        .Com("vBC", [](LinhaIni<T, Contexto> c) { return c.EscreverSe(PorAliquota<T>); })
        .Com(nomes.aliquota, [](LinhaIni<T, Contexto> c) { return c.EscreverSe(PorAliquota<T>); })
        .Com("qBCProd", [](LinhaIni<T, Contexto> c) { return c.EscreverSe(PorQuantidade<T>); })
        .Com("vAliqProd", [](LinhaIni<T, Contexto> c) { return c.EscreverSe(PorQuantidade<T>); })
        .Com(nomes.valor, [](LinhaIni<T, Contexto> c) { return c.EscreverSe(ComValor<T>); });
}

constexpr auto kPIS = Contribuicao(LinhasDe<campos::kPISOutr, Contexto>(), campos::kNomesPIS);
constexpr auto kCOFINS = Contribuicao(LinhasDe<campos::kCOFINSOutr, Contexto>(), campos::kNomesCOFINS);

// The substitution groups are read when their base or their quantity is
// given: the descriptive keys joined, "F" and "IM" standing for absent ones,
// then the tag keys the same way. They are written on either too, so that a
// group taxed by quantity is not lost.
bool HaSubstituicao(const LeitorIni& l, const std::string& secao) {
    const auto juncao = [&](std::string_view base, std::string_view quantidade) {
        const std::string* b = l.Valor(secao, Chaves{base});
        const std::string* q = l.Valor(secao, Chaves{quantidade});
        return (b != nullptr ? *b : std::string("F")) + (q != nullptr ? *q : std::string("IM"));
    };
    std::string juncaoLida = juncao("ValorBase", "Quantidade");
    if (juncaoLida == "FIM") juncaoLida = juncao("vBC", "qBCProd");
    return juncaoLida != "FIM" && !juncaoLida.empty();
}

constexpr auto kPISST = LinhasDe<campos::kPISST, Contexto>();
constexpr auto kCOFINSST = LinhasDe<campos::kCOFINSST, Contexto>();

// ---- ISSQN ----

// Read on a base above zero; here the descriptive key comes first.
bool HaISSQN(const LeitorIni& l, const std::string& secao) {
    const std::string* base = l.Valor(secao, Chaves{"ValorBase", "vBC"});
    return base != nullptr && !base->empty() && *base != "FIM" && platform::TextoParaFloatPadrao(*base) > 0;
}

constexpr auto kISSQN = LinhasDe<campos::kISSQN, Contexto>()
                            .Com("cMunFG", [](LinhaIni<TISSQN, Contexto> c) { return c.Como(Tipo::InteiroEstrito); })
                            .Com("cPais", Padrao("1058"));

constexpr DescSecao<TICMS, Contexto> kSecaoICMS{{"ICMS"}, kICMS, Especial(HaICMS)};
constexpr DescSecao<TICMSUFDest, Contexto> kSecaoICMSUFDest{
    {"ICMSUFDest", {}, "ICMSUFDEST"}, kICMSUFDest, DiferenteDeFIM("vBCUFDest")};
constexpr DescSecao<TIPI, Contexto> kSecaoIPI{
    {"IPI"}, kIPI, DiferenteDeFIM("CST"), [](const Contexto&, const TIPI& ipi) { return !ipi.cEnq.empty(); }};
constexpr DescSecao<TII, Contexto> kSecaoII{
    {"II"}, kII, DiferenteDeFIM("vBC", "ValorBase"), [](const Contexto&, const TII& ii) { return ii.vBc > 0; }};
constexpr DescSecao<TPIS, Contexto> kSecaoPIS{{"PIS"}, kPIS, DiferenteDeFIM("CST")};
constexpr DescSecao<TPISST, Contexto> kSecaoPISST{
    {"PISST"}, kPISST, Especial(HaSubstituicao), [](const Contexto&, const TPISST& st) {
        return st.vBc > 0 || st.qBCProd > 0;
    }};
constexpr DescSecao<TCOFINS, Contexto> kSecaoCOFINS{{"COFINS"}, kCOFINS, DiferenteDeFIM("CST")};
constexpr DescSecao<TCOFINSST, Contexto> kSecaoCOFINSST{
    {"COFINSST"}, kCOFINSST, Especial(HaSubstituicao), [](const Contexto&, const TCOFINSST& st) {
        return st.vBC > 0 || st.qBCProd > 0;
    }};
constexpr DescSecao<TISSQN, Contexto> kSecaoISSQN{
    {"ISSQN"}, kISSQN, Especial(HaISSQN), [](const Contexto&, const TISSQN& iss) { return iss.vBC > 0; }};

// The groups the walk reaches by kImposto's rows, which lie in the item's
// Produto section: the form keeps their sections below, in its own order.
constexpr SecaoDeSubgrupo<Contexto> kSubgrupos[] = {
    NaOrdemDoFormulario<campos::kII, Contexto>(),         NaOrdemDoFormulario<campos::kISSQN, Contexto>(),
    NaOrdemDoFormulario<campos::kPISST, Contexto>(),      NaOrdemDoFormulario<campos::kCOFINSST, Contexto>(),
    NaOrdemDoFormulario<campos::kICMSUFDest, Contexto>(),
};

using TDet = TDetCollectionItem;
constexpr Secao<TDet, Contexto> kImpostos[] = {
    Unica<kSecaoICMS, &TDet::Imposto, &TImposto::ICMS>(),
    // Second in the form, last in the table.
    Unica<kSecaoICMSUFDest, &TDet::Imposto, &TImposto::ICMSUFDest>(),
    Unica<kSecaoIPI, &TDet::Imposto, &TImposto::IPI>(),
    // After the item's product groups, not in the Produto section.
    Unica<kSecaoII, &TDet::Imposto, &TImposto::II>(),
    Unica<kSecaoPIS, &TDet::Imposto, &TImposto::PIS>(),
    // After the item's product groups, not in the Produto section.
    Unica<kSecaoPISST, &TDet::Imposto, &TImposto::PISST>(),
    Unica<kSecaoCOFINS, &TDet::Imposto, &TImposto::COFINS>(),
    // After the item's product groups, not in the Produto section.
    Unica<kSecaoCOFINSST, &TDet::Imposto, &TImposto::COFINSST>(),
    // Last in the form, before PIS in the table.
    Unica<kSecaoISSQN, &TDet::Imposto, &TImposto::ISSQN>(),
};

}  // namespace

std::span<const Secao<nfe::TDetCollectionItem, Contexto>> SecoesDosImpostos() { return kImpostos; }
std::span<const SecaoDeSubgrupo<Contexto>> SubgruposDoImposto() { return kSubgrupos; }

}  // namespace quorlen::nfecomp::ini
