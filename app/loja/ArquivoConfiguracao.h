#pragma once
// The configuration file TQCFGCFI.INI next to the program: where the store
// database lives and which password it takes, and where the central database
// of fiscal XMLs lives. The program only reads it.
#include <optional>
#include <string>

namespace quorlen::app {

inline constexpr const char* kArquivoConfiguracao = "TQCFGCFI.INI";

struct TLocalBanco {
    std::string HostBanco;
    std::string NomeBanco;
    std::string SenhaBanco;
};

// Reads pastaExe + "TQCFGCFI.INI". "LOJA" of [LocalDados] is "host\name":
// anything from the first "|" on is dropped and every "\\" removed first (so
// "\\host\name" reads the same); without a "\" the host is empty and the whole
// text is the name. "SenhaSegura" of [ModoSistema] = "SIM" (any case) selects
// the secured-mode password. On failure the result is empty and mensagem holds
// the text to show.
std::optional<TLocalBanco> LerConfiguracao(const std::string& pastaExe, std::string& mensagem);

// Where the maker's central database of fiscal XMLs lives, as the section
// [BancoCentral] of the file gives it: "Host", and "Porta" when the server
// does not listen on 5432. The texts are as written (trimmed); empty when the
// file, the section or the key is missing.
struct TServidorCentral {
    std::string Host;
    std::string Porta;
};

inline constexpr const char* kSecaoCentral = "BancoCentral";

// Reads the section of pastaExe + "TQCFGCFI.INI". A file that exists but
// cannot be read raises platform::Exception.
TServidorCentral LerServidorCentral(const std::string& pastaExe);

}  // namespace quorlen::app
