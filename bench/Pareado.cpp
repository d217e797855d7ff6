#include "bench/Pareado.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace quorlen::bench {

namespace {

double Mediana(std::vector<double> valores) {
    if (valores.empty()) return 0;
    const size_t meio = valores.size() / 2;
    std::nth_element(valores.begin(), valores.begin() + static_cast<std::ptrdiff_t>(meio), valores.end());
    if (valores.size() % 2 != 0) return valores[meio];
    const double abaixo = *std::max_element(valores.begin(), valores.begin() + static_cast<std::ptrdiff_t>(meio));
    return (abaixo + valores[meio]) / 2;
}

// The side's time per unit from its rounds in each order: the mean of the
// orders' medians, or the one order's median when it ran in one only.
double TempoDoLado(const std::array<std::vector<double>, 2>& porOrdem) {
    if (porOrdem[1].empty()) return Mediana(porOrdem[0]);
    return (Mediana(porOrdem[0]) + Mediana(porOrdem[1])) / 2;
}

}  // namespace

void MedirPareado(benchmark::State& state, const std::vector<LadoPareado>& lados, const std::function<void()>& antes) {
    using Relogio = std::chrono::steady_clock;
    // Each side's seconds per unit, by the order of the round it ran in.
    std::vector<std::array<std::vector<double>, 2>> tempos(lados.size());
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
            tempos[i][invertido].push_back(duracao.count() / static_cast<double>(lados[i].unidades));
        }
        invertido = !invertido;
    }
    for (size_t i = 0; i < lados.size(); ++i) state.counters[lados[i].contador] = TempoDoLado(tempos[i]);
}

}  // namespace quorlen::bench
