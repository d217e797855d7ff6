#pragma once
// The connection to the maker's central database of fiscal XMLs, where the
// upload copies the store's documents. Its address is a deployment setting:
// the section [BancoCentral] of the configuration file TQCFGCFI.INI, beside
// the store's location ("Host", and "Porta" when it is not 5432). The
// variables below override the file; the rest keeps the values the central
// server was set up with, which a site may change through the same variables.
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
    "O endereço do banco de dados central não está configurado. Informe-o no arquivo TQCFGCFI.INI, na seção "
    "[BancoCentral]: Host=endereço do servidor e, quando não for 5432, Porta=porta do servidor (ou na variável de "
    "ambiente QUORLEN_CENTRAL_DB_HOST).";

// The settings of the configuration file of pastaExe and of the environment:
// host and port from the file unless the variables give them (port 5432 when
// neither does, or when what they give is no port), database and user
// "Torvane" unless set, client encoding LATIN1, dates read day first, as the
// upload writes them. The password is the variable's; without it none is
// given, so that libpq reads its password file (~/.pgpass, or the file
// PGPASSFILE names), and only when the server then says that no password was
// supplied is the program's own tried. An empty host means none is set. A
// configuration file that cannot be read raises platform::Exception.
platform::DbSettings ConfiguracaoCentral(const std::string& pastaExe);

}  // namespace quorlen::app
