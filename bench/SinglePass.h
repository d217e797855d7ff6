#pragma once
// The single pass scripts/test makes over the benchmarks, in the sanitized
// build it tests: with QUORLEN_BENCH_SINGLE_PASS set, every benchmark runs one
// iteration at its smallest size, without repetitions or a minimum time of its
// own, and no bound is checked (a sanitized build's times tell nothing). What
// it shows is that every benchmark still builds and runs to its end: one that
// aborts, throws or reports an error fails the suite, not only scripts/bench.
//
// The choice is the environment's because the benchmarks register before main
// runs: each registration asks here what to register.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace quorlen::bench {

// True in the single pass.
bool SinglePass();

// The sizes a benchmark runs at, smallest first: all of them, or the smallest
// alone in the single pass. For Google Benchmark's ArgsProduct.
std::vector<int64_t> Sizes(std::vector<int64_t> sizes);

// Repeats a benchmark whose median stands for it in the ratios, each
// repetition running at least `seconds` (Google Benchmark's own minimum when
// 0); once, with the pass's minimum, in the single pass.
void Repeated(benchmark::internal::Benchmark* b, int repetitions, double seconds = 0);

}  // namespace quorlen::bench
