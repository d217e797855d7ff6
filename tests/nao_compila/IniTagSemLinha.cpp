// Must not build: the INI form's rows of a table adjusted by a tag that names
// no row of it. The form would never apply the adjustment, so the build stops
// at the look-up that says so (the compiler shows its line).
#include <string>

#include "fiscal/common/tabelas/IniTabelas.h"

namespace quorlen::common::tabelas {

struct TSecaoComPadrao {
    std::string texto;
};

constexpr Campo<TSecaoComPadrao> kSecaoComPadrao[] = {
    Valor("T01", "texto", tcStr, 1, 10, 1, &TSecaoComPadrao::texto, "Texto"),
};

struct ContextoDoFormulario {
    static constexpr bool kAusenteMantem = false;
};

constexpr auto kLinhasComPadrao =
    ini::LinhasDe<kSecaoComPadrao, ContextoDoFormulario>().Com("textos", ini::Padrao("sem texto"));

}  // namespace quorlen::common::tabelas
