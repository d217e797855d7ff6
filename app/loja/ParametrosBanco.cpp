#include "app/loja/ParametrosBanco.h"

#include <cstdlib>

#include "platform/Numbers.h"

namespace quorlen::app {
namespace {

std::string Variavel(const char* nome, const char* padrao) {
    const char* valor = std::getenv(nome);
    return valor != nullptr && *valor != '\0' ? valor : padrao;
}

}  // namespace

std::string SenhaPadraoBanco() { return Variavel(kVarSenhaBanco, "qtzk9p3b7nd"); }

std::string SenhaSeguraBanco() { return Variavel(kVarSenhaSeguraBanco, "#Kv4066802&"); }

int PortaBanco() {
    constexpr int kPortaPadrao = 1987;
    const int porta = platform::StrToIntDef(Variavel(kVarPortaBanco, ""), kPortaPadrao);
    return porta > 0 && porta <= 65535 ? porta : kPortaPadrao;
}

}  // namespace quorlen::app
