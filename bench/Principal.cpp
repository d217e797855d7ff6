// The benchmarks' entry point: Google Benchmark's own, with the ratios
// printed after the table, and a failed run (a benchmark that reported an
// error, such as a document that no longer validates, a ratio that missed
// its bound, a ratio a run of every benchmark left unmeasured, or no
// benchmark run at all) ending in a non-zero exit status instead of passing
// unnoticed. The single pass (bench/SinglePass.h) runs each benchmark for one
// iteration and prints no ratio.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

#include "bench/Razoes.h"
#include "bench/SinglePass.h"

namespace {

// A run given no filter runs every benchmark.
bool RunsEveryBenchmark() {
    const std::string filter = benchmark::GetBenchmarkFilter();
    return filter.empty() || filter == "." || filter == "all";
}

}  // namespace

int main(int argc, char** argv) {
    // One iteration each in the single pass; a minimum time given on the
    // command line comes after this one and wins.
    std::vector<char*> arguments(argv, argv + argc);
    char oneIteration[] = "--benchmark_min_time=0";
    if (quorlen::bench::SinglePass()) arguments.insert(arguments.begin() + 1, oneIteration);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

    quorlen::bench::RelatorioComRazoes relatorio;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    bool falhou = false;
    if (ran == 0) {
        std::cerr << "No benchmark ran: the run failed.\n";
        falhou = true;
    }
    if (relatorio.HouveErro()) {
        std::cerr << "At least one benchmark reported an error: the run failed.\n";
        falhou = true;
    }
    if (quorlen::bench::SinglePass()) return falhou ? 1 : 0;

    const quorlen::bench::RatioOutcome razoes = relatorio.ImprimirRazoes(std::cout);
    for (const auto& descricao : razoes.missed) std::cerr << "Ratio over its bound: " << descricao << "\n";
    if (!razoes.missed.empty()) {
        std::cerr << "A ratio missed its bound: the run failed.\n";
        falhou = true;
    }
    if (RunsEveryBenchmark() && !razoes.unmeasured.empty()) {
        for (const auto& descricao : razoes.unmeasured) std::cerr << "Ratio not measured: " << descricao << "\n";
        std::cerr << "A run of every benchmark left a ratio unmeasured: the run failed.\n";
        falhou = true;
    }
    return falhou ? 1 : 0;
}
