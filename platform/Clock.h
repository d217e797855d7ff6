#pragma once
// The process-wide clock. Tests pin time by installing their own clock.
#include "platform/DateTime.h"

namespace quorlen::platform {

class IClock {
public:
    virtual ~IClock() = default;
    // Local wall-clock time of the computer.
    virtual TDateTime Now() const = 0;
    // The computer's offset from UTC, in minutes (-180 for -03:00).
    virtual int LocalUtcOffsetMinutes() const = 0;
};

IClock& Clock();
// Installs a clock that the caller keeps alive; nullptr restores the system's.
void SetClock(IClock* clock);

inline TDateTime Now() { return Clock().Now(); }
inline TDateTime Date() { return DateOf(Clock().Now()); }

}  // namespace quorlen::platform
