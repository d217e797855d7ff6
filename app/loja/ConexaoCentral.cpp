#include "app/loja/ConexaoCentral.h"

#include "app/loja/ParametrosBanco.h"
#include "platform/Text.h"

namespace quorlen::app {

platform::DbSettings ConfiguracaoCentral() {
    platform::DbSettings s;
    s.host = platform::Trim(Variavel(kVarHostCentral, ""));
    s.port = VariavelPorta(kVarPortaCentral, 5432);
    s.database = Variavel(kVarNomeCentral, "Torvane");
    s.user = Variavel(kVarUsuarioCentral, "Torvane");
    s.password = Variavel(kVarSenhaCentral, "qtzk9p3b7nd");
    s.sslMode = Variavel(kVarSslCentral, "");
    s.clientEncoding = "LATIN1";
    s.dateOrder = "DMY";
    return s;
}

}  // namespace quorlen::app
