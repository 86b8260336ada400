// Telling a key pressed while the window was busy from one pressed after, by its stamp.
#include "core/input_age.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace plavendo {
namespace {

struct AgeCase {
    const char* name;
    std::vector<std::pair<std::uint32_t, std::int64_t>> seen;  // stamp, arrival on our clock
    std::uint32_t stamp;
    std::int64_t moment;
    bool madeBefore;
};

TEST(InputAge, JudgesAStampAgainstOurClockByTheSmallestGapSeen) {
    const AgeCase cases[] = {
        {"nothing seen yet: never judged old", {}, 1000, 9000, false},
        {"an event without a stamp", {{1000, 5000}}, 0, 9000, false},
        {"made before the moment", {{1000, 5000}}, 1500, 6000, true},
        {"made after the moment", {{1000, 5000}}, 2500, 6000, false},
        {"made at the moment is not before it", {{1000, 5000}}, 2000, 6000, false},
        // Events that waited in the queue arrive late; they must not move the offset up.
        {"a late arrival teaches nothing", {{1000, 5000}, {1500, 7000}}, 1800, 6000, true},
        // A quicker delivery shows the offset was smaller.
        {"a quicker arrival lowers the offset", {{1000, 5000}, {2000, 5990}}, 2005, 6000, true},
        {"stamps without time are not learnt from", {{0, 100}, {1000, 5000}}, 1500, 6000, true},
        // The window system's clock wraps at 2^32 ms; ours does not.
        {"their clock wrapped since", {{0xFFFFFF00u, 5000}}, 0x10, 6000, true},
        {"their clock wrapped, after the moment", {{0xFFFFFF00u, 5000}}, 0x10, 5200, false},
        {"our clock past 2^32 ms",
         {{1000, (std::int64_t{1} << 32) + 5000}},
         1500,
         (std::int64_t{1} << 32) + 6000,
         true},
    };
    for (const AgeCase& c : cases) {
        InputAge age;
        for (const auto& [stamp, arrived] : c.seen) age.Observe(stamp, arrived);
        EXPECT_EQ(age.MadeBefore(c.stamp, c.moment), c.madeBefore) << c.name;
    }
}

// A compositor stamps its events in milliseconds of its own clock: often the monotonic clock the
// program reads too (the gap is then only the delivery time), or one far ahead or behind, or one
// about to wrap. Whatever it is, keys made during a slide arrive after it, queued, and are judged
// made before its end; keys made after it are not.
TEST(InputAge, TellsKeysOfASlideOnACompositorsClock) {
    struct Clock {
        const char* name;
        std::int64_t theirsMinusOurs;
    };
    const Clock clocks[] = {
        {"the same clock", 0},
        {"theirs ahead", 3'000'000'000},
        {"theirs behind", -2'000'000'000},
        {"theirs wraps during the slide", (std::int64_t{1} << 32) - 10'500},
    };
    const std::int64_t ourStart = 10'000;  // our clock at the first input
    for (const Clock& c : clocks) {
        const auto stampAt = [&](std::int64_t ours) {
            return static_cast<std::uint32_t>(ours + c.theirsMinusOurs);
        };
        InputAge age;
        // Menu clicks and keys before the game, each delivered 1 to 4 ms after it was made.
        for (int i = 0; i < 8; ++i) {
            const std::int64_t made = ourStart + 40 * i;
            age.Observe(stampAt(made), made + 1 + i % 4);
        }
        // A slide blocks the program from 10'400 to 10'700; keys made meanwhile arrive at its end.
        const std::int64_t slideEnd = 10'700;
        for (const std::int64_t made : {10'420ll, 10'550ll, 10'690ll})
            EXPECT_TRUE(age.MadeBefore(stampAt(made), slideEnd)) << c.name << ", key at " << made;
        for (const std::int64_t made : {10'700ll, 10'701ll, 10'900ll, 70'000ll})
            EXPECT_FALSE(age.MadeBefore(stampAt(made), slideEnd)) << c.name << ", key at " << made;
    }
}

}  // namespace
}  // namespace plavendo
