// Benchmarks that go wrong in the ways a run of the benchmarks must not pass
// over, run through the benchmarks' own entry point (bench/Principal.cpp) by
// the table of tests/bench/runner-test. Each fault registers only when
// QUORLEN_BENCH_FAULT names it, beside one benchmark that always works, so
// that a run of every benchmark meets that fault alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/Pareado.h"
#include "bench/Razoes.h"
#include "bench/SinglePass.h"

namespace {

using quorlen::bench::Razao;

void BM_Works(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Works);

void BM_Throws(benchmark::State& state) {
    for (auto _ : state) throw std::runtime_error("the benchmark's document no longer reads");
}

void BM_ReportsAnError(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
    state.SkipWithError("the signed document does not verify");
}

// Registered at two sizes, repeated with a minimum time of its own: the
// single pass must run it once, at its smallest size, for one iteration.
void BM_Sized(benchmark::State& state) {
    int64_t iterations = 0;
    for (auto _ : state) ++iterations;
    static int runs = 0;
    if (++runs > 1 || iterations != 1 || state.range(0) != 1)
        state.SkipWithError(("run " + std::to_string(runs) + " at size " + std::to_string(state.range(0)) + ", " +
                             std::to_string(iterations) + " iterations")
                                .c_str());
}

// Two sides timed in turn (bench/Pareado.h) for six rounds, three in each
// order: the first sleeps 20 ms in its first range(0) rounds and not at all
// in the others, the second 2 ms in each. A paired ratio is its sides'
// typical rounds': two slow rounds of three in each order (the first four)
// make the first side slow, one of three (the first two) does not, however
// quick its other rounds or slow its slow ones.
void BM_Paired(benchmark::State& state) {
    int64_t round = 0;
    quorlen::bench::MedirPareado(
        state, {{"irregular_s",
                 [&] {
                     if (round++ < state.range(0)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                 }},
                {"steady_s", [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }}});
}

[[maybe_unused]] const bool kRegistered = [] {
    const char* fault = std::getenv("QUORLEN_BENCH_FAULT");
    const std::string name = fault == nullptr ? "" : fault;
    if (name == "throws") benchmark::RegisterBenchmark("BM_Throws", BM_Throws);
    if (name == "error") benchmark::RegisterBenchmark("BM_ReportsAnError", BM_ReportsAnError);
    if (name == "sized")
        quorlen::bench::Repeated(
            benchmark::RegisterBenchmark("BM_Sized", BM_Sized)->ArgsProduct({quorlen::bench::Sizes({1, 100})}), 5, 1);
    // A benchmark over itself: 1, past a bound of 0.5.
    if (name == "missed") quorlen::bench::RegistrarRazoes({Razao{"works / works", {"BM_Works"}, {"BM_Works"}, 0.5}});
    if (name == "paired") {
        benchmark::RegisterBenchmark("BM_Paired", BM_Paired)->Arg(2)->Arg(4)->Iterations(6);
        quorlen::bench::RegistrarRazoes({
            Razao{"one slow round of three in each order / steady",
                  {"BM_Paired/2/iterations:6", 1, "irregular_s"},
                  {"BM_Paired/2/iterations:6", 1, "steady_s"},
                  3},
            Razao{"two slow rounds of three in each order / steady",
                  {"BM_Paired/4/iterations:6", 1, "irregular_s"},
                  {"BM_Paired/4/iterations:6", 1, "steady_s"},
                  3},
        });
    }
    // A side renamed away: the ratio can never be measured.
    if (name == "unmeasured")
        quorlen::bench::RegistrarRazoes({Razao{"renamed / works", {"BM_Renamed"}, {"BM_Works"}, 2}});
    return true;
}();

}  // namespace
