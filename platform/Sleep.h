#pragma once
// The process-wide way to pause the calling thread. Code that waits for
// something outside the program (a reply file, a receipt) sleeps through here
// and reads the time through Clock.h, so that a test can install a sleeper
// that moves a pinned clock on instead of waiting.
#include <chrono>

namespace quorlen::platform {

class ISleeper {
public:
    virtual ~ISleeper() = default;
    // Returns after the duration has passed (a duration <= 0 returns at once).
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

ISleeper& Sleeper();
// Installs a sleeper that the caller keeps alive; nullptr restores the system's.
void SetSleeper(ISleeper* sleeper);

inline void Sleep(std::chrono::milliseconds duration) { Sleeper().Sleep(duration); }

}  // namespace quorlen::platform
