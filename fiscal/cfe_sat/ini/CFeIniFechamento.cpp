// The close of the coupon in the INI form: the totals (Total, DescAcrEntr,
// ISSQNtot), the payments with the change, DadosAdicionais and the tax
// authority's observations. The keys are the rows of the tables
// (cfe/campos/CamposTotais.h).
//
// The reader takes a total from [Total] first: the totals of DescAcrEntr and
// ISSQNtot, and the law-12741 total the writer puts in [DescAcrEntr], are
// read from their own sections and then from [Total], which wins where it has
// the key. The service totals are read in [ISSQNtot] under names of their own.
#include "fiscal/cfe_sat/cfe/CFeVersoes.h"
#include "fiscal/cfe_sat/cfe/campos/CamposTotais.h"
#include "fiscal/cfe_sat/ini/CFeIniSecoes.h"
#include "fiscal/common/tabelas/IniTabelas.h"
#include "platform/Numbers.h"

namespace quorlen::sat::cfeini {
namespace {

using namespace common::tabelas::ini;

// ---- totals ----

// The coupon's tax totals go out as floating-point values, in Total.
constexpr auto kICMSTot =
    LinhasDe<campos::kICMSTot, ContextoCFe>().Todas([](auto campo) { return campo.Como(Tipo::Real); });
constexpr auto kTotal = LinhasDe<campos::kTotal, ContextoCFe>().Com("vCFeLei12741", ForaDoIni);

constexpr auto kDescAcrEntr = LinhasDe<campos::kDescAcrEntr, ContextoCFe>();
constexpr auto kSubtotal = LinhasDe<campos::kTotal, ContextoCFe>()
                               .Por("DescAcrEntr", NaMesmaSecao<kDescAcrEntr, &TTotal::DescAcrEntr>())
                               .Com("vCFeLei12741", LidaPor("vCFeLei12741"));

constexpr auto kISSQNtot = LinhasDe<campos::kISSQNtot, ContextoCFe>()
                               .Com("vBC", LidaPor("ValorBaseISS"))
                               .Com("vISS", LidaPor("ValorISSQN"))
                               .Com("vPIS", LidaPor("ValorPISISS"))
                               .Com("vCOFINS", LidaPor("ValorCONFINSISS"))
                               .Com("vPISST", LidaPor("ValorPISISSST"))
                               .Com("vCOFINSST", LidaPor("ValorCONFINSISSST"));

// What [Total] gives last: the rows above under their tags.
constexpr auto kISSQNtotNoTotal = LinhasDe<campos::kISSQNtot, ContextoCFe>().Todas(SoLeitura);
constexpr auto kDescAcrEntrNoTotal = kDescAcrEntr.Todas(SoLeitura);
constexpr auto kTotalPorUltimo =
    LinhasDe<campos::kTotal, ContextoCFe>()
        .Por("ISSQNtot", NaMesmaSecao<kISSQNtotNoTotal, &TTotal::ISSQNtot>())
        .Por("DescAcrEntr", NaMesmaSecao<kDescAcrEntrNoTotal, &TTotal::DescAcrEntr>())
        .Com("vCFeLei12741", [](auto campo) { return campo.LidaPor("vCFeLei12741", "vTotTrib").SoLeitura(); });

constexpr DescSecao<TTotal, ContextoCFe> kSecaoSubtotal{{"DescAcrEntr"},
                                                        kSubtotal.Trecho("DescAcrEntr", "vCFeLei12741")};
constexpr DescSecao<TISSQNtot, ContextoCFe> kSecaoISSQNtot{{"ISSQNtot"}, kISSQNtot};
constexpr DescSecao<TTotal, ContextoCFe> kSecaoTotalPorUltimo{{"Total"},
                                                              kTotalPorUltimo.Trecho("ISSQNtot", "vCFeLei12741")};

constexpr Secao<TTotal, ContextoCFe> kDoTotal[] = {
    Unica<kSecaoSubtotal>(),
    Unica<kSecaoISSQNtot, &TTotal::ISSQNtot>(),
    Unica<kSecaoTotalPorUltimo>(),
};

// The totals are read whole: what the text leaves out is 0.
constexpr DescSecao<TTotal, ContextoCFe> kSecaoTotal{
    .nomes = {"Total"}, .campos = kTotal.Trecho("ICMSTot", "vCFe"), .internas = kDoTotal, .inicio = [](TTotal& t) {
        t.Clear();
    }};

// ---- payments ----

bool LeiauteComAutorizacao(const ContextoCFe& c, const TMPCollectionItem&) {
    return c.CFe.infCFe.versaoDadosEnt >= kLeiaute009;
}

// A payment comes from pag, or else Pagto, until neither has a code; the
// authorisation is read from layout 0.09.
constexpr auto kPagamento =
    LinhasDe<campos::kMP, ContextoCFe>().Com("cAut", [](auto campo) { return campo.LerSe(LeiauteComAutorizacao); });
constexpr DescFamilia<TMPCollectionItem, ContextoCFe> kFamiliaPagamento{
    .nomes = {"pag", "Pagto"}, .campos = kPagamento, .parada = Preenchido("cMP"), .aliasSeNaoPassa = true};

// The change belongs to the list: every payment section carries it; the
// reader takes it from [Total], else from the first payment's section.
void LerTroco(LeituraCFe& l, TCFe& cfe, const std::string&) {
    const Chaves troco{"vTroco"};
    const std::string secao = l.Valor("Total", troco) != nullptr ? "Total" : "pag001";
    cfe.Pagto.vTroco = Currency::FromDouble(l.Decimal(secao, troco, 0));
}

void EscreverTroco(EscritaCFe& e, const TCFe& cfe, const std::string&) {
    for (int n = 1; n <= cfe.Pagto.Count(); ++n)
        e.Valor("pag" + platform::IntToStrZero(n, 3), "vTroco", cfe.Pagto.vTroco.ToString());
}

// ---- additional information ----

constexpr auto kAdicionais = LinhasDe<campos::kInfAdic, ContextoCFe>().Com("infCpl", Padrao(""));
constexpr DescSecao<TInfAdic, ContextoCFe> kSecaoAdicionais{{"DadosAdicionais"}, kAdicionais};

constexpr auto kObservacao = LinhasDe<campos::kObsFisco, ContextoCFe>();
constexpr DescFamilia<TobsFiscoCollectionItem, ContextoCFe> kFamiliaObservacao{
    .nomes = {"ObsFisco"}, .campos = kObservacao, .parada = PreenchidoNaoFIM("xCampo", "Campo")};

constexpr auto kObservacoes = NaFamilia<campos::kObsFisco, kFamiliaObservacao>();

// The observations are the coupon's from layout 0.08, the additional
// information's before: each list is read in its layouts alone. The form
// puts out the additional information's alone.
bool ObservacoesDoCFe(const ContextoCFe& c) { return c.CFe.infCFe.versaoDadosEnt > kLeiaute007; }

constexpr SecaoDeSubgrupo<ContextoCFe> kObservacoesDoCFe{
    &campos::kObsFisco[0],
    [](LeituraCFe& l, const std::string& secao, const common::tabelas::GrupoFilho& filho, void* lista) {
        if (ObservacoesDoCFe(l)) kObservacoes.ler(l, secao, filho, lista);
    },
    nullptr};
constexpr SecaoDeSubgrupo<ContextoCFe> kObservacoesAdicionais{
    &campos::kObsFiscoInfAdic[0],
    [](LeituraCFe& l, const std::string& secao, const common::tabelas::GrupoFilho& filho, void* lista) {
        if (!ObservacoesDoCFe(l)) kObservacoes.ler(l, secao, filho, lista);
    },
    kObservacoes.escrever};

constexpr SecaoCFe kPagamentos[] = {Familia<kFamiliaPagamento, &TCFe::Pagto>(), {LerTroco, EscreverTroco}};

constexpr SecaoDeSubgrupo<ContextoCFe> kSubgrupos[] = {
    NaSecaoPropria<campos::kTotal, kSecaoTotal>(),
    // The tax totals share Total's section.
    NaSecaoDoPai<campos::kICMSTot, kICMSTot>(),
    NaSecaoPropria<campos::kInfAdic, kSecaoAdicionais>(),
    kObservacoesAdicionais,
    kObservacoesDoCFe,
};

}  // namespace

std::span<const SecaoCFe> SecoesDosPagamentos() { return kPagamentos; }
std::span<const common::tabelas::ini::SecaoDeSubgrupo<ContextoCFe>> SubgruposDoFechamento() { return kSubgrupos; }

}  // namespace quorlen::sat::cfeini
