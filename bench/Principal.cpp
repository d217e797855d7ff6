// The benchmarks' entry point: Google Benchmark's own, with the ratios
// printed after the table, and a failed run (a benchmark that reported an
// error, such as a document that no longer validates, or a ratio that missed
// its bound) ending in a non-zero exit status instead of passing unnoticed.
#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/Razoes.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    quorlen::bench::RelatorioComRazoes relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    const auto perdidas = relatorio.ImprimirRazoes(std::cout);
    bool falhou = false;
    if (relatorio.HouveErro()) {
        std::cerr << "At least one benchmark reported an error: the run failed.\n";
        falhou = true;
    }
    for (const auto& descricao : perdidas) {
        std::cerr << "Ratio over its bound: " << descricao << "\n";
        falhou = true;
    }
    if (!perdidas.empty()) std::cerr << "A ratio missed its bound: the run failed.\n";
    return falhou ? 1 : 0;
}
