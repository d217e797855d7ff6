#pragma once
// Virtual time for code that waits through platform::Sleep and reads the time
// through platform::Now. While a VirtualTime lives it is the process's clock
// and sleeper: the clock stands still at a pinned instant, and each sleep of
// the code under test returns at once with the clock moved on by the sleep's
// duration, then runs the hooks. A hook plays the world outside the program
// (an integrator answering, a file appearing) at the instant it sees:
//
//   test::VirtualTime time(platform::EncodeDateTime(2024, 3, 10, 14, 30, 0));
//   time.OnSleep([&] { if (time.Elapsed() >= 2s) ...; });
//   ... call the code under test: a 25-second wait takes no real time ...
//   EXPECT_EQ(time.Elapsed(), 25s);
//
// Only the thread of the test may sleep through it.
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Sleep.h"
#include "tests/support/PlatformGuards.h"

namespace quorlen::test {

class VirtualTime final : public platform::IClock, public platform::ISleeper {
public:
    // The local time starts at `start`; the computer's offset is -03:00 unless given.
    explicit VirtualTime(platform::TDateTime start, int utcOffsetMinutes = -180);

    platform::TDateTime Now() const override;
    int LocalUtcOffsetMinutes() const override { return utcOffsetMinutes_; }
    // Moves the clock on by the duration, records it, then runs the hooks.
    void Sleep(std::chrono::milliseconds duration) override;

    // Moves the clock on without a sleep and without running the hooks.
    void Advance(std::chrono::milliseconds duration) { elapsed_ += duration; }
    // Time since the start: every sleep and advance so far.
    std::chrono::milliseconds Elapsed() const { return elapsed_; }
    // The durations slept, in order.
    const std::vector<std::chrono::milliseconds>& Sleeps() const { return sleeps_; }
    // Runs after every sleep, in the order added; add hooks before the code
    // under test runs, never from a hook.
    void OnSleep(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

private:
    platform::TDateTime start_;
    int utcOffsetMinutes_;
    std::chrono::milliseconds elapsed_{0};
    std::vector<std::chrono::milliseconds> sleeps_;
    std::vector<std::function<void()>> hooks_;
    ClockGuard clock_{*this};
    SleeperGuard sleeper_{*this};
};

}  // namespace quorlen::test
