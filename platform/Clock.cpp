/*
 * Reads the computer's local time and holds the one pointer through which the process gets its
 * clock. Clock() follows that pointer at each call, so a clock given to SetClock serves from the
 * next call on.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace quorlen::platform {

namespace {

class SystemClock final : public IClock {
public:
    TDateTime Now() const override {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        // to_time_t keeps whole seconds, so the milliseconds are taken separately from the same
        // instant.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        std::tm local{};
        localtime_r(&seconds, &local);
        return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                              local.tm_sec, static_cast<int>(ms));
    }

    int LocalUtcOffsetMinutes() const override {
        const std::time_t seconds = std::time(nullptr);
        std::tm local{};
        localtime_r(&seconds, &local);
        // tm_gmtoff is in seconds east of UTC: -10800 gives -180.
        return static_cast<int>(local.tm_gmtoff / 60);
    }
};

SystemClock systemClock;
IClock* current = &systemClock;

}  // namespace

IClock& Clock() { return *current; }

void SetClock(IClock* clock) { current = clock ? clock : &systemClock; }

}  // namespace quorlen::platform
