// The totals of the document in the INI form: Total, ISSQNtot and retTrib,
// read and written as they stand; nothing is computed from the items. The
// keys are the rows of the totals' tables (nfe/campos/CamposTotais.h).
#include "fiscal/common/tabelas/IniTabelas.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {

using namespace common::tabelas::ini;
namespace {

using namespace nfe;

// The form writes the FCP total before the interstate ones, where the layout
// has the FCP of the state of destination.
constexpr auto kTotal = LinhasDe<campos::kICMSTot, Contexto>().Trocar("vFCPUFDest", "vFCP");

// The competence date is written with its time.
constexpr auto kISSQNtot = LinhasDe<campos::kISSQNtot, Contexto>()
                               .Com("dCompet", [](LinhaIni<TISSQNtot, Contexto> c) { return c.Como(Tipo::DataHora); })
                               .Com("cRegTrib", Padrao("0"));

constexpr auto kRetencoes = LinhasDe<campos::kRetTrib, Contexto>();

constexpr DescSecao<TICMSTot, Contexto> kSecaoTotal{{"Total"}, kTotal};
constexpr DescSecao<TISSQNtot, Contexto> kSecaoISSQNtot{{"ISSQNtot"}, kISSQNtot};
constexpr DescSecao<TretTrib, Contexto> kSecaoRetencoes{{"retTrib"}, kRetencoes};

// Each group of the totals is a section of its own, written whatever it holds.
constexpr SecaoDeSubgrupo<Contexto> kSecoesDosGrupos[] = {
    NaSecaoPropria<campos::kICMSTot, kSecaoTotal>(),
    NaSecaoPropria<campos::kISSQNtot, kSecaoISSQNtot>(),
    NaSecaoPropria<campos::kRetTrib, kSecaoRetencoes>(),
};

constexpr auto kGrupos = LinhasDe<campos::kTotal, Contexto>();

constexpr Secao<TNFe, Contexto> kTotais[] = {
    SoSubgrupos<kGrupos, &TNFe::Total>(),
};

}  // namespace

std::span<const Secao<TNFe, Contexto>> SecoesDosTotais() { return kTotais; }
std::span<const SecaoDeSubgrupo<Contexto>> SubgruposDosTotais() { return kSecoesDosGrupos; }

}  // namespace quorlen::nfecomp::ini
