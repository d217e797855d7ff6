// The benchmarks' entry point: Google Benchmark's own, with the table
// followed by the ratios the benchmark files declare (Ratios.h).
#include <benchmark/benchmark.h>

#include "bench/Ratios.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    quorlen::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
