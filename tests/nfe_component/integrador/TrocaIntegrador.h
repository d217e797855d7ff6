#pragma once
// One exchange's setting, made afresh for each test or each row of a table:
// real folders under a fresh temporary folder, virtual time from 10/03/2024
// 14:30:00, the session draw pinned to 123456, a scripted integrator on the
// folders, and the client with its log lines kept.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "fiscal/nfe_component/integrador/Integrador.h"
#include "platform/DateTime.h"
#include "tests/support/IntegratorFiles.h"
#include "tests/support/PlatformGuards.h"
#include "tests/support/ScriptedIntegrator.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::test {

using namespace std::chrono_literals;

inline constexpr int32_t kSessao = 123456;

// The reply to each command in the integrator's frame, `resposta` inside Resposta.
inline IntegratorReplyMaker Responde(std::string resposta) {
    return [resposta](const IntegratorCommand& c) { return IntegratorReply(c.session, resposta); };
}

// The names in the folder, sorted.
inline std::vector<std::string> Arquivos(const std::filesystem::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& item : std::filesystem::directory_iterator(pasta))
        nomes.push_back(item.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

struct TrocaIntegrador {
    TrocaIntegrador() {
        std::filesystem::create_directories(entrada);
        std::filesystem::create_directories(saida);
        integrador.SetPastaInput(entrada.string());
        integrador.SetPastaOutput(saida.string());
        integrador.OnGravarLog = [this](const std::string& linha, bool&) { log.push_back(linha); };
        integrador.NomeComponente = "MF-e";
        integrador.NomeMetodo = "EnviarDadosVenda";
        integrador.Parametros = {"codigoDeAtivacao=12345678"};
    }
    ~TrocaIntegrador() {
        std::error_code erro;
        std::filesystem::remove_all(pasta, erro);
    }
    TrocaIntegrador(const TrocaIntegrador&) = delete;
    TrocaIntegrador& operator=(const TrocaIntegrador&) = delete;

    // The log lines that begin with the text.
    std::vector<std::string> LinhasDoLog(const std::string& inicio) const {
        std::vector<std::string> linhas;
        std::copy_if(log.begin(), log.end(), std::back_inserter(linhas),
                     [&](const std::string& l) { return l.rfind(inicio, 0) == 0; });
        return linhas;
    }

    const std::filesystem::path pasta = MakeTempDir("integrador");
    const std::filesystem::path entrada = pasta / "input";
    const std::filesystem::path saida = pasta / "output";
    VirtualTime tempo{platform::EncodeDateTime(2024, 3, 10, 14, 30, 0)};
    FixedDraws sorteios{{kSessao}};
    RandomGuard sorteio{sorteios};
    ScriptedIntegrator roteiro{tempo, entrada, saida};
    nfecomp::TDAZoIntegrador integrador;
    std::vector<std::string> log;
};

}  // namespace quorlen::test
