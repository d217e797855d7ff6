#pragma once
// Ratios the run prints after its table: a benchmark's time per iteration
// over its floor's, both measured in the same run, argument by argument
// (BM_NFeRLerXml/990 over BM_LibXml2ReadMemory/990). A benchmark file
// declares its pairs beside its BENCHMARK lines:
//     BENCHMARK_RATIO(BM_NFeRLerXml, BM_LibXml2ReadMemory);
// A pair whose two sides did not both run (a filter left one out) prints
// nothing.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorlen::bench {

int RegisterRatio(std::string measured, std::string floor);

// The console table followed by the ratios of the registered pairs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text, for a terminal and a log alike.
    RatioReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Time {
        double seconds = 0;
        bool median = false;
        std::string label;
    };
    // By function name and arguments ("BM_X" and "990").
    std::map<std::pair<std::string, std::string>, Time> times_;
};

}  // namespace quorlen::bench

#define QUORLEN_RATIO_NAME2(line) quorlen_ratio_##line
#define QUORLEN_RATIO_NAME(line) QUORLEN_RATIO_NAME2(line)
#define BENCHMARK_RATIO(measured, floor) \
    [[maybe_unused]] static const int QUORLEN_RATIO_NAME(__LINE__) = ::quorlen::bench::RegisterRatio(#measured, #floor)
