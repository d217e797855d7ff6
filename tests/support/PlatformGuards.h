#pragma once
// Guards that install a clock, a sleeper or a random generator for one scope
// and put back whatever was installed before, also when the test fails half
// way:
//
//   test::FixedDraws draws({123456});
//   test::RandomGuard random(draws);   // the next draw is 123456
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Sleep.h"

namespace quorlen::test {

template <class Interface, Interface& (*Current)(), void (*Install)(Interface*)>
class InstallGuard {
public:
    explicit InstallGuard(Interface& installed) : previous_(&Current()) { Install(&installed); }
    ~InstallGuard() { Install(previous_); }
    InstallGuard(const InstallGuard&) = delete;
    InstallGuard& operator=(const InstallGuard&) = delete;

private:
    Interface* previous_;
};

using ClockGuard = InstallGuard<platform::IClock, platform::Clock, platform::SetClock>;
using SleeperGuard = InstallGuard<platform::ISleeper, platform::Sleeper, platform::SetSleeper>;
using RandomGuard = InstallGuard<platform::IRandom, platform::RandomGenerator, platform::SetRandomGenerator>;

// Hands out the given draws in turn, the last one again once they run out, and
// records the ranges asked for.
class FixedDraws final : public platform::IRandom {
public:
    explicit FixedDraws(std::vector<int64_t> draws) : draws_(std::move(draws)) {}
    int64_t Next(int64_t range) override {
        ranges.push_back(range);
        const int64_t draw = draws_.at(next_);
        if (next_ + 1 < draws_.size()) ++next_;
        return draw;
    }
    void Seed(uint64_t) override {}

    std::vector<int64_t> ranges;

private:
    std::vector<int64_t> draws_;
    size_t next_ = 0;
};

}  // namespace quorlen::test
