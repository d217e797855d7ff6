#pragma once
// What every fuzz target shares. A target hands the input to a reader as a
// user or a peer could; the project's own exceptions are answers, not
// findings. Anything else escaping (a foreign exception), a sanitizer report,
// a failed check of a target's own or a time-out is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Exception.h"

namespace quorlen::fuzz {

inline std::string_view Texto(const uint8_t* dados, size_t tamanho) {
    return {reinterpret_cast<const char*>(dados), tamanho};
}

// Runs one step of a target; a refusal by the project's exceptions ends only
// that step.
template <class Passo>
void Executar(Passo&& passo) {
    try {
        passo();
    } catch (const platform::Exception&) {
    }
}

// A folder of this process under the system's temporary folder, for the
// readers that take a path; removed when the fuzzer ends its run.
class PastaTemporaria {
public:
    explicit PastaTemporaria(const std::string& nome)
        : FCaminho(std::filesystem::temp_directory_path() / ("quorlen-fuzz-" + nome + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(FCaminho);
    }
    ~PastaTemporaria() {
        std::error_code erro;
        std::filesystem::remove_all(FCaminho, erro);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    std::filesystem::path operator/(const std::string& arquivo) const { return FCaminho / arquivo; }

private:
    std::filesystem::path FCaminho;
};

// A property the target checks has failed: the input is a finding.
[[noreturn]] inline void Falhar(const char* oQue) {
    std::fprintf(stderr, "fuzz: failed check: %s\n", oQue);
    std::abort();
}

inline void Conferir(bool condicao, const char* oQue) {
    if (!condicao) Falhar(oQue);
}

}  // namespace quorlen::fuzz
