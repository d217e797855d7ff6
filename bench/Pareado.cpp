#include "bench/Pareado.h"

#include <algorithm>
#include <chrono>

namespace quorlen::bench {

namespace {

double Menor(const std::vector<double>& valores) {
    return valores.empty() ? 0 : *std::min_element(valores.begin(), valores.end());
}

}  // namespace

void MedirPareado(benchmark::State& state, const std::vector<LadoPareado>& lados, const std::function<void()>& antes) {
    using Relogio = std::chrono::steady_clock;
    std::vector<std::vector<double>> tempos(lados.size());
    bool invertido = false;
    for (auto _ : state) {
        // Turned round each time, so that no side always follows the same
        // one and finds its caches as that one left them.
        for (size_t k = 0; k < lados.size(); ++k) {
            const size_t i = invertido ? lados.size() - 1 - k : k;
            if (antes) {
                state.PauseTiming();
                antes();
                state.ResumeTiming();
            }
            const auto inicio = Relogio::now();
            lados[i].trabalho();
            const std::chrono::duration<double> duracao = Relogio::now() - inicio;
            tempos[i].push_back(duracao.count() / static_cast<double>(lados[i].unidades));
        }
        invertido = !invertido;
    }
    for (size_t i = 0; i < lados.size(); ++i) state.counters[lados[i].contador] = Menor(tempos[i]);
}

}  // namespace quorlen::bench
