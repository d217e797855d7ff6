#pragma once
// The two states the C allocator may be in when a document is signed, both
// measured in one run: warm, where what the previous signature freed is still
// held by the process, and trimmed, where a workload freed large blocks and
// the allocator gave its free memory back to the system, so the next
// signature starts on pages the kernel must hand out again. The benchmark
// provokes the trimmed state; the library sets nothing in the allocator.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>

#include "bench/Medidas.h"
#include "bench/SinglePass.h"

namespace quorlen::bench {

enum class Alocador { Morno, Aparado };

// Allocates and frees a few 64 MiB blocks, then returns every free page of
// the heap to the system.
void ApararAlocador();

// Puts the allocator in its state before a timed iteration, outside the
// timing (nothing to do when warm).
inline void PrepararAlocador(benchmark::State& state, Alocador alocador) {
    if (alocador == Alocador::Morno) return;
    state.PauseTiming();
    ApararAlocador();
    state.ResumeTiming();
}

// What a paired benchmark (bench/Pareado.h) runs before each side, outside
// the timing, to put the allocator in its state: nothing when warm.
inline std::function<void()> AntesDeCadaLado(Alocador alocador) {
    return alocador == Alocador::Aparado ? ApararAlocador : std::function<void()>();
}

// Registers a benchmark of the document sizes in both states, named after
// the state: BM_AssinarNFe/morno/100, BM_AssinarNFe/aparado/100; true, so
// that a file can keep the registration in a constant. Each runs five times
// and its median stands for it in the ratios: the signing ratios are bounds
// near 1, which one slow moment of a shared machine would decide. Each
// repetition runs at least `segundos` (Google Benchmark's own minimum when 0).
inline bool NosDoisEstados(const std::string& nome, void (*funcao)(benchmark::State&, Alocador), double segundos = 0) {
    for (const auto& [estado, alocador] :
         {std::pair{"/morno", Alocador::Morno}, std::pair{"/aparado", Alocador::Aparado}}) {
        Repeated(benchmark::RegisterBenchmark((nome + estado).c_str(), funcao, alocador)->Apply(TamanhosDeDocumento), 5,
                 segundos);
    }
    return true;
}

}  // namespace quorlen::bench
