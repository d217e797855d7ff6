#pragma once
// Pieces of work measured side by side in one benchmark: every iteration runs
// each side once, each timed on its own, the order turned round from one
// iteration to the next. A shared machine can lose half its speed for seconds
// at a time; benchmarks run one after the other meet such moments apart, and
// a ratio near its bound is then decided by the moment rather than the code.
// Timed in turn, the sides meet the same moments. Each side's time per unit
// becomes a counter of the run, in seconds, which a ratio takes
// (LadoRazao::contador): the median of its rounds in each order, the mean of
// the two.
//
// Why that figure, measured over repeated runs of every benchmark here: a
// side's round costs what the round before it left in the caches and the
// allocator, so its rounds fall in two groups, one per order (a side that
// follows itself, first in a turned round, finds them as it left them; after
// another side, as that one did). A median over both groups lands in one or
// the other as the run goes: the reading over pugixml of the repeated example at 100 items came to
// 2.35x in one run and 4.04x in the next, past its bound. The quickest round
// moves with the luck of a run, and more for a short side, whose round slips
// between the machine's interruptions more often: the document set's signing
// over the facade's at 100 items came to 1.07x and 1.28x, the signed note's
// reading over pugixml's at 990 items to 3.84x and 4.15x. The medians of
// each order, met at the same moments by every side, gave 1.96x and 1.89x,
// 1.04x and 1.05x, 3.83x and 3.84x; a slow spell over fewer than half a
// side's rounds in an order leaves them where they were.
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
