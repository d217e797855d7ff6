// Billing and payment in the INI form: the invoice (Fatura), its instalments,
// the payments with the change given, and the intermediary of the sale.
#include "fiscal/common/tabelas/IniTabelas.h"
#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {

using namespace common::tabelas::ini;
namespace {

using namespace nfe;
using platform::IntToStrZero;

constexpr auto kFatura = LinhasDe<campos::kFat, Contexto>();
constexpr DescSecao<TFat, Contexto> kSecaoFatura{{"Fatura", "fat"}, kFatura};

using TDuplicata = TDupCollectionItem;
constexpr auto kDuplicata = LinhasDe<campos::kDup, Contexto>();
constexpr DescFamilia<TDuplicata, Contexto> kFamiliaDuplicata{
    .nomes = {"Duplicata", "dup"}, .campos = kDuplicata, .parada = PreenchidoNaoFIM("nDup", "Numero")};

constexpr auto kCartao = LinhasDe<campos::kCard, Contexto>();

// The invoice is a section of its own, the instalments a family; the card's
// keys are the payment's.
constexpr SecaoDeSubgrupo<Contexto> kSubgruposDaCobranca[] = {
    NaSecaoPropria<campos::kFat, kSecaoFatura>(),
    NaFamilia<campos::kDup, kFamiliaDuplicata>(),
    NaSecaoDoPai<campos::kCard, kCartao>(),
};
constexpr auto kGruposDaCobranca = LinhasDe<campos::kCobr, Contexto>();

using campos::TPagamento;
// The form writes the indicator after the transaction's state.
constexpr auto kPagamento = LinhasDe<campos::kDetPag, Contexto>().Mover("indPag", "UFPag");
constexpr Teste kHaPagamento = PreenchidoNaoFIM("tPag");
constexpr DescFamilia<TPagamento, Contexto> kFamiliaPagamento{
    .nomes = {"pag"}, .campos = kPagamento, .parada = kHaPagamento};

// The change belongs to the list: any payment section may carry it, the last
// one above zero giving it; the writer adds it to the last payment's section.
void LerTroco(Leitura& l, TNFe& nfe, const std::string&) {
    LerNumeradas("pag", 3, [&](const std::string& secao, int) {
        if (!l.Passa(kHaPagamento, secao)) return false;
        const double troco = l.Decimal(secao, Chaves{"vTroco"}, 0);
        if (troco > 0) nfe.pag.vTroco = Currency::FromDouble(troco);
        return true;
    });
}

void EscreverTroco(Escrita& e, const TNFe& nfe, const std::string&) {
    if (nfe.pag.Count() == 0) return;
    e.Valor("pag" + IntToStrZero(nfe.pag.Count(), 3), "vTroco", nfe.pag.vTroco.ToString());
}

constexpr auto kIntermediador = LinhasDe<campos::kInfIntermed, Contexto>();
constexpr DescSecao<TinfIntermed, Contexto> kSecaoIntermediador{{"infIntermed"}, kIntermediador};

constexpr Secao<TNFe, Contexto> kCobranca[] = {
    SoSubgrupos<kGruposDaCobranca, &TNFe::Cobr>(),
    Familia<kFamiliaPagamento, &TNFe::pag>(),
    {LerTroco, EscreverTroco},
    Unica<kSecaoIntermediador, &TNFe::infIntermed>(),
};

}  // namespace

std::span<const Secao<TNFe, Contexto>> SecoesDaCobranca() { return kCobranca; }
std::span<const SecaoDeSubgrupo<Contexto>> SubgruposDaCobranca() { return kSubgruposDaCobranca; }

}  // namespace quorlen::nfecomp::ini
