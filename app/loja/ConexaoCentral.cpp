/*
 * Builds the central connection's settings by layers: environment variable, then the configuration
 * file for host and port, then a fixed default. It does not connect.
 */
#include "app/loja/ConexaoCentral.h"

#include "app/loja/ArquivoConfiguracao.h"
#include "app/loja/ParametrosBanco.h"
#include "platform/Text.h"

namespace quorlen::app {

platform::DbSettings ConfiguracaoCentral(const std::string& pastaExe) {
    const TServidorCentral arquivo = LerServidorCentral(pastaExe);
    platform::DbSettings s;
    s.host = platform::Trim(Variavel(kVarHostCentral, arquivo.Host.c_str()));
    // The file's port is worked out first and serves as the variable's fallback: with "5433" in
    // the file and no variable, 5433 is used.
    s.port = VariavelPorta(kVarPortaCentral, PortaDoTexto(arquivo.Porta, 5432));
    s.database = Variavel(kVarNomeCentral, "Torvane");
    s.user = Variavel(kVarUsuarioCentral, "Torvane");
    s.password = Variavel(kVarSenhaCentral, "");
    s.passwordWhenNoneGiven = kSenhaPadraoPrograma;
    s.sslMode = Variavel(kVarSslCentral, "");
    s.clientEncoding = "LATIN1";
    s.dateOrder = "DMY";
    return s;
}

}  // namespace quorlen::app
