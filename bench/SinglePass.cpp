/*
 * Reads one environment variable and cuts a benchmark's sizes and repetitions down when it holds a
 * non-empty text.
 */
#include "bench/SinglePass.h"

#include <cstdlib>

namespace quorlen::bench {

bool SinglePass() {
    // Read once, on the first call: setting the variable later in the process changes nothing.
    static const bool single = [] {
        const char* value = std::getenv("QUORLEN_BENCH_SINGLE_PASS");
        return value != nullptr && *value != '\0';
    }();
    return single;
}

std::vector<int64_t> Sizes(std::vector<int64_t> sizes) {
    if (!SinglePass() || sizes.empty()) return sizes;
    return {sizes.front()};
}

void Repeated(benchmark::internal::Benchmark* b, int repetitions, double seconds) {
    if (SinglePass()) return;
    b->Repetitions(repetitions)->ReportAggregatesOnly(true);
    if (seconds > 0) b->MinTime(seconds);
}

}  // namespace quorlen::bench
