/*
 * Computes the time as a fixed start plus elapsed milliseconds, so hooks run by Sleep already see
 * the later instant.
 */
#include "tests/support/VirtualTime.h"

namespace quorlen::test {

VirtualTime::VirtualTime(platform::TDateTime start, int utcOffsetMinutes)
    : start_(start), utcOffsetMinutes_(utcOffsetMinutes) {}

platform::TDateTime VirtualTime::Now() const {
    constexpr double kMsPerDay = 86400000.0;
    // TDateTime counts days: 21600000 ms adds 0.25.
    return start_ + static_cast<double>(elapsed_.count()) / kMsPerDay;
}

void VirtualTime::Sleep(std::chrono::milliseconds duration) {
    sleeps_.push_back(duration);
    elapsed_ += duration;
    for (auto& hook : hooks_) hook();
}

}  // namespace quorlen::test
