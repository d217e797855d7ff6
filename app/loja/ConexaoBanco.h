#pragma once
// Making sure the store connection is up: the configuration file is read again
// every time, and a connection that is already up is kept as it is.
#include <string>

#include "app/loja/ArquivoConfiguracao.h"
#include "app/loja/Dialogs.h"
#include "platform/db/DbConnection.h"

namespace quorlen::app {

enum class TEstadoConexao {
    // The configuration file is missing or unreadable (its message was shown);
    // the connection label stays as it is.
    SemConfiguracao,
    Conectado,
    // The connection was refused (the server's message and "Não foi possível
    // conectar no banco de dados !" were shown).
    NaoConectado,
};

// Reads the configuration file of pastaExe into local; when cncDV is not yet
// connected, sets it to the store found there (port, user and client encoding
// of ParametrosBanco.h) and connects. Every message goes through dialogs.
TEstadoConexao ConectarBanco(platform::DbConnection& cncDV, const std::string& pastaExe, TLocalBanco& local,
                             Dialogs& dialogs);

}  // namespace quorlen::app
