/*
 * Settles the store connection's passwords and port, reading the environment anew at each call and
 * falling back to a default.
 */
#include "app/loja/ParametrosBanco.h"

#include <cstdlib>

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::app {

std::string Variavel(const char* nome, const char* padrao) {
    const char* valor = std::getenv(nome);
    return valor != nullptr && *valor != '\0' ? valor : padrao;
}

std::string SenhaPadraoBanco() { return Variavel(kVarSenhaBanco, kSenhaPadraoPrograma); }

std::string SenhaSeguraBanco() { return Variavel(kVarSenhaSeguraBanco, "#Kv4066802&"); }

int PortaDoTexto(const std::string& texto, int padrao) {
    // Both steps fall back to padrao: "abc" does not convert, and "70000" converts but lies above
    // 65535. The default itself is not range-checked.
    const int porta = platform::StrToIntDef(platform::Trim(texto), padrao);
    return porta > 0 && porta <= 65535 ? porta : padrao;
}

int VariavelPorta(const char* nome, int padrao) { return PortaDoTexto(Variavel(nome, ""), padrao); }

int PortaBanco() { return VariavelPorta(kVarPortaBanco, 1987); }

}  // namespace quorlen::app
