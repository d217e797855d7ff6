#pragma once
// A SAT component on the device emulator, as most SAT tests need it: the
// emulator's library as NomeDLL, a handle on the device to script it and read
// what it received, the session draws pinned (sessions 123, 456 and 789, the
// last again once they run out), the clock pinned at 10/03/2024 14:30:00, the
// log lines captured, and the document folders under a temporary folder:
//
//   SatNoEmulador t;
//   t.sat.Inicializar();
//   t.sat.EnviarDadosVenda(dados);
//   t.dispositivo.Argument("EnviarDadosVenda", 0);   // "123"
#include <filesystem>
#include <string>
#include <vector>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "platform/DateTime.h"
#include "tests/support/PlatformGuards.h"
#include "tests/support/SatEmulator.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::test {

inline constexpr const char* kCodigoAtivacao = "Ativa\xc3\xa7\xc3\xa3o123";  // "Ativação123"

// The digits of the coupon and of the cancellation the emulator returns.
inline constexpr const char* kChaveCupom = "35240327345678000162599000040190000877304216";
inline constexpr const char* kChaveCancelamento = "35240347382916000117590001234560001231234561";

// The message of the EDAZoSATErro the action raises; "" when it raises none.
template <class Acao>
std::string Erro(Acao acao) {
    try {
        acao();
    } catch (const sat::EDAZoSATErro& e) {
        return e.what();
    }
    return "";
}

// True when some log line contains the text.
inline bool Registrado(const std::vector<std::string>& log, const std::string& texto) {
    for (const std::string& linha : log)
        if (linha.find(texto) != std::string::npos) return true;
    return false;
}

struct SatNoEmulador {
    explicit SatNoEmulador(sat::TDAZoSATModelo modelo = sat::TDAZoSATModelo::satDinamico_cdecl,
                           const std::filesystem::path& biblioteca = SatEmulatorPath())
        : dispositivo(biblioteca) {
        sat.SetModelo(modelo);
        sat.SetNomeDLL(biblioteca.string());
        sat.OnGetcodigoDeAtivacao = [](std::string& codigo) { codigo = kCodigoAtivacao; };
        sat.OnGravarLog = [this](const std::string& linha, bool&) { log.push_back(linha); };
        sat.ConfigArquivos().SetPastaCFeVenda((pasta / "vendas").string());
        sat.ConfigArquivos().SetPastaCFeCancelamento((pasta / "cancelamentos").string());
        sat.ConfigArquivos().SetPastaEnvio((pasta / "enviados").string());
    }
    ~SatNoEmulador() { std::filesystem::remove_all(pasta); }
    SatNoEmulador(const SatNoEmulador&) = delete;
    SatNoEmulador& operator=(const SatNoEmulador&) = delete;

    FixedDraws sorteios{{122, 455, 788}};
    RandomGuard sorteio{sorteios};
    VirtualTime relogio{platform::EncodeDateTime(2024, 3, 10, 14, 30, 0)};
    std::filesystem::path pasta = MakeTempDir("sat");
    SatEmulator dispositivo;
    std::vector<std::string> log;
    sat::TDAZoSAT sat;
};

}  // namespace quorlen::test
