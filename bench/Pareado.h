#pragma once
// Pieces of work measured side by side in one benchmark: every iteration runs
// each side once, each timed on its own, the order turned round from one
// iteration to the next. A shared machine can lose half its speed for seconds
// at a time; benchmarks run one after the other meet such moments apart, and
// a ratio near its bound is then decided by the moment rather than the code.
// Timed in turn, the sides meet the same moments. Each side's least time per
// unit becomes a counter of the run, in seconds, which a ratio takes
// (LadoRazao::contador): a slow moment only ever adds time, so a side's
// quickest round is the one that tells its own cost, however many rounds the
// machine slowed; a median still moves when half the rounds of one side meet
// a busy spell.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorlen::bench {

struct LadoPareado {
    // The counter that carries the side's time per unit.
    std::string contador;
    std::function<void()> trabalho;
    // Units (documents, coupons) one run of the work handles.
    int64_t unidades = 1;
};

// Runs the sides in turn while the state asks for iterations; `antes`, when
// given, runs untimed before each side (the allocator put in its state).
void MedirPareado(benchmark::State& state, const std::vector<LadoPareado>& lados,
                  const std::function<void()>& antes = {});

}  // namespace quorlen::bench
