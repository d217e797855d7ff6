/*
 * Collects one time per benchmark and argument list while the console table is printed, then
 * divides each registered pair when the run ends. Pairs arrive through RegisterRatio during static
 * initialisation, before any run is reported.
 */
#include "bench/Ratios.h"

#include <iomanip>
#include <utility>
#include <vector>

namespace quorlen::bench {

namespace {

// A local static is built on first use, so registrations from other source files work whatever
// order their statics start in.
std::vector<std::pair<std::string, std::string>>& Pairs() {
    static std::vector<std::pair<std::string, std::string>> pairs;
    return pairs;
}

}  // namespace

// The value means nothing; it lets BENCHMARK_RATIO make the call from a static's initialiser.
int RegisterRatio(std::string measured, std::string floor) {
    Pairs().emplace_back(std::move(measured), std::move(floor));
    return 0;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Means, deviations and other aggregates are no time to compare.
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        Time& time = times_[{run.run_name.function_name, run.run_name.args}];
        // With repetitions the median stands; otherwise the run itself.
        if (time.median && !median) continue;
        // Benchmarks timed in wall time (the database's) compare in it.
        const double perIteration =
            run.run_name.time_type.empty() ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        // Brings every time to seconds, so sides shown in different units can be divided: 5 ms
        // becomes 5 / 1000 = 0.005.
        time.seconds = perIteration / benchmark::GetTimeUnitMultiplier(run.time_unit);
        time.median = median;
        time.label = run.report_label;
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    bool header = false;
    for (const auto& [measured, floor] : Pairs()) {
        for (const auto& [key, time] : times_) {
            if (key.first != measured) continue;
            const auto base = times_.find({floor, key.second});
            // The floor must have run with the same arguments, and a zero time cannot divide.
            if (base == times_.end() || base->second.seconds <= 0) continue;
            if (!header) {
                out << "\nRatios (time per iteration, measured / floor, same run)\n";
                header = true;
            }
            const std::string args = key.second.empty() ? "" : "/" + key.second;
            out << std::left << std::setw(44) << measured + args << " / " << std::setw(40) << floor + args
                << std::right << std::fixed << std::setprecision(2) << std::setw(8)
                << time.seconds / base->second.seconds << "x"
                << (time.label.empty() ? "" : "  " + time.label) << "\n";
        }
    }
}

}  // namespace quorlen::bench
