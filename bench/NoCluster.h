#pragma once
// The cluster the store benchmarks (attach, import, upload) work on: the
// throwaway one scripts/bench starts, which QUORLEN_TEST_PG names.
#include <benchmark/benchmark.h>

#include <optional>

#include "platform/db/DbConnection.h"
#include "tests/support/StoreTestDatabase.h"

namespace quorlen::bench {

// The cluster's settings; none, with the benchmark skipped with an error,
// when no cluster was started.
inline std::optional<platform::DbSettings> ClusterDoBenchmark(benchmark::State& state) {
    std::optional<platform::DbSettings> cluster = test::TestClusterSettings();
    if (!cluster) state.SkipWithError("QUORLEN_TEST_PG is not set (scripts/bench starts the cluster)");
    return cluster;
}

// What the benchmarks work on, made on the cluster once per run (a store of
// 100,000 notes, say): the first benchmark that asks pays for it.
template <class T>
T* UmaVezNoCluster(benchmark::State& state) {
    const std::optional<platform::DbSettings> cluster = ClusterDoBenchmark(state);
    if (!cluster) return nullptr;
    static T objeto(*cluster);
    return &objeto;
}

}  // namespace quorlen::bench
