/*
 * Keeps one swappable sleeper for the process, starting with one that blocks the calling thread.
 */
#include "platform/Sleep.h"

#include <thread>

namespace quorlen::platform {

namespace {

class SystemSleeper final : public ISleeper {
public:
    void Sleep(std::chrono::milliseconds duration) override {
        if (duration.count() > 0) std::this_thread::sleep_for(duration);
    }
};

SystemSleeper systemSleeper;
ISleeper* current = &systemSleeper;

}  // namespace

ISleeper& Sleeper() { return *current; }

// The fallback keeps current from ever being null, as Sleeper dereferences it unchecked.
void SetSleeper(ISleeper* sleeper) { current = sleeper ? sleeper : &systemSleeper; }

}  // namespace quorlen::platform
