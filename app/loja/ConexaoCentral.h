#pragma once
// The connection to the maker's central database of fiscal XMLs, where the
// upload copies the store's documents. Its address is a deployment setting;
// the rest keeps the values the central server was set up with, which a site
// may change through the same variables.
#include <string>

#include "platform/db/DbConnection.h"

namespace quorlen::app {

inline constexpr const char* kVarHostCentral = "QUORLEN_CENTRAL_DB_HOST";
inline constexpr const char* kVarPortaCentral = "QUORLEN_CENTRAL_DB_PORT";
inline constexpr const char* kVarNomeCentral = "QUORLEN_CENTRAL_DB_NAME";
inline constexpr const char* kVarUsuarioCentral = "QUORLEN_CENTRAL_DB_USER";
inline constexpr const char* kVarSenhaCentral = "QUORLEN_CENTRAL_DB_PASSWORD";
// "require" (or a stricter libpq sslmode) when the session must use TLS.
inline constexpr const char* kVarSslCentral = "QUORLEN_CENTRAL_DB_SSLMODE";

inline constexpr const char* kSemServidorCentral =
    "O endereço do banco de dados central não está configurado (variável QUORLEN_CENTRAL_DB_HOST).";

// The settings from the environment: port 5432, database and user "Torvane"
// and the program's password unless set; client encoding LATIN1; dates read
// day first, as the upload writes them. An empty host means none is set.
platform::DbSettings ConfiguracaoCentral();

}  // namespace quorlen::app
