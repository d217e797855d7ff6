/*
 * Checks that Sleep goes to the installed sleeper, and that nested guards put back the previous
 * sleeper and clock when they end. VirtualTime stands in for both, so a sleep moves Now forward by
 * its duration.
 */
#include "platform/Sleep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "tests/support/PlatformGuards.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::test {
namespace {

using namespace std::chrono_literals;

// Notes each duration and returns at once, which shows which sleeps reached it.
class RecordingSleeper final : public platform::ISleeper {
public:
    void Sleep(std::chrono::milliseconds duration) override { slept.push_back(duration); }
    std::vector<std::chrono::milliseconds> slept;
};

TEST(Sleep, GoesThroughTheInstalledSleeperAndGuardsPutBackThePreviousOne) {
    platform::ISleeper* system = &platform::Sleeper();
    platform::IClock* clock = &platform::Clock();
    RecordingSleeper outer;
    {
        SleeperGuard outerGuard(outer);
        platform::Sleep(100ms);
        {
            VirtualTime time(platform::EncodeDateTime(2024, 3, 10, 23, 59, 59, 900));
            int hooks = 0;
            time.OnSleep([&] { ++hooks; });
            platform::Sleep(250ms);
            // Starting at 23:59:59.900, the 250 ms pass midnight and end at .150 of the next day.
            EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", platform::Now()),
                      "11/03/2024 00:00:00.150");
            EXPECT_EQ(time.Elapsed(), 250ms);
            EXPECT_EQ(hooks, 1);
        }
        EXPECT_EQ(&platform::Clock(), clock);
        platform::Sleep(5ms);
        // The 250 ms sleep went to the inner VirtualTime, so it is missing here.
        EXPECT_EQ(outer.slept, (std::vector<std::chrono::milliseconds>{100ms, 5ms}));
    }
    EXPECT_EQ(&platform::Sleeper(), system);
    platform::SetSleeper(&outer);
    // Null removes the installed sleeper and brings back the system one.
    platform::SetSleeper(nullptr);
    EXPECT_EQ(&platform::Sleeper(), system);
}

}  // namespace
}  // namespace quorlen::test
