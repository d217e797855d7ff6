// The items of the coupon in the INI form: one Produto section per item, with
// its observations (OBSFISCODET, numbered after the item) and its six tax
// sections (ICMS001, PIS001...). The keys are the rows of the item's tables
// (cfe/campos/CamposItens.h).
#include "fiscal/cfe_sat/cfe/campos/CamposItens.h"
#include "fiscal/cfe_sat/ini/CFeIniSecoes.h"
#include "fiscal/common/tabelas/IniTabelas.h"
#include "platform/Numbers.h"

namespace quorlen::sat::cfeini {
namespace {

using namespace common::tabelas::ini;
using TDet = TDetCollectionItem;

// ---- the product ----

// The fuel flag comes from Combustivel, else from the truncation rule the
// export writes for fuels.
void LerCombustivel(LeituraCFe& l, const std::string& secao, TProd& prod) {
    const std::string* combustivel = l.Valor(secao, Chaves{"Combustivel"});
    prod.EhCombustivel = combustivel != nullptr ? platform::StrToIntDef(*combustivel, 0) == 1
                                                : prod.indRegra == common::TpcnindRegra::irTruncamento;
}

// The quantity goes out as money text, so with four decimals at most; the
// flag is read after the rounding rule.
constexpr auto kProduto = LinhasDe<campos::kProd, ContextoCFe>()
                              .Com("qCom", [](auto campo) { return campo.Como(Tipo::Moeda); })
                              .Mais("Combustivel", Propria<TProd, ContextoCFe>(LerCombustivel, nullptr));

// The item's section holds its product, the taxes' approximate value and the
// additional information.
constexpr auto kImposto = LinhasDe<campos::kImposto, ContextoCFe>();
constexpr auto kItem = LinhasDe<campos::kDet, ContextoCFe>().Por("prod", NaMesmaSecao<kProduto, &TDet::Prod>());

constexpr auto kObservacao = LinhasDe<campos::kObsFiscoDet, ContextoCFe>();
constexpr DescFamilia<TobsFiscoDetCollectionItem, ContextoCFe> kFamiliaObservacao{
    .nomes = {"OBSFISCODET"}, .campos = kObservacao, .parada = Preenchido("xCampoDet")};

// ---- the taxes: each read when its section says it holds the tax ----

// PIS writes its value after the rate.
constexpr auto kPIS = LinhasDe<campos::kPIS, ContextoCFe>().Mover("vPIS", "pPIS");
// COFINS writes its value before the per-unit rate and the quantity.
constexpr auto kCOFINS =
    LinhasDe<campos::kCOFINS, ContextoCFe>().Mover("vCOFINS", "pCOFINS").Mover("vAliqProd", "vCOFINS");
constexpr auto kISSQN = LinhasDe<campos::kISSQN, ContextoCFe>().Com("indIncFisc", Padrao("0"));

// A substitution section is read when it carries a base or a quantity.
bool TemBaseOuQuantidade(const LeitorIni& l, const std::string& secao) {
    return l.Valor(secao, Chaves{"ValorBase", "Quantidade"}) != nullptr ||
           l.Valor(secao, Chaves{"vBC", "qBCProd"}) != nullptr;
}

template <typename T, const auto& Linhas>
constexpr DescSecao<T, ContextoCFe> Imposto(std::string_view nome, Teste leitura) {
    return {.nomes = {nome}, .campos = Linhas, .leitura = leitura};
}

constexpr auto kICMSLinhas = LinhasDe<campos::kICMS, ContextoCFe>();
constexpr auto kPISSTLinhas = LinhasDe<campos::kPISST, ContextoCFe>();
constexpr auto kCOFINSSTLinhas = LinhasDe<campos::kCOFINSST, ContextoCFe>();

constexpr auto kSecaoICMS = Imposto<TICMS, kICMSLinhas>("ICMS", DiferenteDeFIM("CST", "CSOSN"));
constexpr auto kSecaoPIS = Imposto<TPIS, kPIS>("PIS", DiferenteDeFIM("CST"));
constexpr auto kSecaoPISST = Imposto<TPISST, kPISSTLinhas>("PISST", Especial(TemBaseOuQuantidade));
constexpr auto kSecaoCOFINS = Imposto<TCOFINS, kCOFINS>("COFINS", DiferenteDeFIM("CST"));
constexpr auto kSecaoCOFINSST = Imposto<TCOFINSST, kCOFINSSTLinhas>("COFINSST", Especial(TemBaseOuQuantidade));
constexpr auto kSecaoISSQN = Imposto<TISSQN, kISSQN>("ISSQN", SecaoExiste());

constexpr Secao<TDet, ContextoCFe> kDoItem[] = {
    Unica<kSecaoICMS, &TDet::Imposto, &TImposto::ICMS>(),
    Unica<kSecaoPIS, &TDet::Imposto, &TImposto::PIS>(),
    // After PIS's: the table's order would put it in the item's section.
    Unica<kSecaoPISST, &TDet::Imposto, &TImposto::PISST>(),
    Unica<kSecaoCOFINS, &TDet::Imposto, &TImposto::COFINS>(),
    // After COFINS's: the table's order would put it in the item's section.
    Unica<kSecaoCOFINSST, &TDet::Imposto, &TImposto::COFINSST>(),
    // After the other taxes': the table's order would put it in the item's section.
    Unica<kSecaoISSQN, &TDet::Imposto, &TImposto::ISSQN>(),
};

constexpr SecaoDeSubgrupo<ContextoCFe> kSubgrupos[] = {
    // The product's observations, numbered after the item.
    NaFamilia<campos::kObsFiscoDet, kFamiliaObservacao>(),
    // The taxes' approximate value shares the item's section.
    NaSecaoDoPai<campos::kImposto, kImposto>(),
    NaOrdemDoFormulario<campos::kISSQN, ContextoCFe>(),
    NaOrdemDoFormulario<campos::kPISST, ContextoCFe>(),
    NaOrdemDoFormulario<campos::kCOFINSST, ContextoCFe>(),
};

// The items run until a Produto section whose code (Codigo, else cProd) is
// missing or FIM; each takes its number.
constexpr DescFamilia<TDet, ContextoCFe> kFamiliaItem{.nomes = {"Produto"},
                                                      .campos = kItem,
                                                      .parada = DiferenteDeFIM("Codigo", "cProd"),
                                                      .inicio = [](TDet& item, int n) { item.nItem = n; },
                                                      .internas = kDoItem};

constexpr SecaoCFe kItens[] = {Familia<kFamiliaItem, &TCFe::Det>()};

}  // namespace

std::span<const SecaoCFe> SecoesDosItens() { return kItens; }
std::span<const common::tabelas::ini::SecaoDeSubgrupo<ContextoCFe>> SubgruposDosItens() { return kSubgrupos; }

}  // namespace quorlen::sat::cfeini
