#pragma once
// The store connection's fixed settings. Existing store databases were set up
// with the program's own passwords and port, so those stay the defaults; a
// site that changes them sets the environment variables below instead of
// rebuilding the program.
#include <string>

namespace quorlen::app {

inline constexpr const char* kVarSenhaBanco = "QUORLEN_STORE_DB_PASSWORD";
inline constexpr const char* kVarSenhaSeguraBanco = "QUORLEN_STORE_DB_SECURE_PASSWORD";
inline constexpr const char* kVarPortaBanco = "QUORLEN_STORE_DB_PORT";

// The program's own password, which the store's server and the maker's
// central server were set up with.
inline constexpr const char* kSenhaPadraoPrograma = "qtzk9p3b7nd";

inline constexpr const char* kUsuarioBanco = "postgres";
inline constexpr const char* kCodificacaoBanco = "WIN1252";

// The environment variable's value; padrao when it is unset or empty.
std::string Variavel(const char* nome, const char* padrao);
// The text as a port number; padrao when it is empty or not a port.
int PortaDoTexto(const std::string& texto, int padrao);
// The variable as a port number; padrao when it is unset or not a port.
int VariavelPorta(const char* nome, int padrao);

// The password of the normal mode ("SenhaSegura" not "SIM").
std::string SenhaPadraoBanco();
// The password of the secured mode ("SenhaSegura" = "SIM").
std::string SenhaSeguraBanco();
// The server's port; a variable that is not a port number is ignored.
int PortaBanco();

}  // namespace quorlen::app
