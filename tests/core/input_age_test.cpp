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
        TInputAge age;
        for (const auto& [stamp, arrived] : c.seen) age.Observe(stamp, arrived);
        EXPECT_EQ(age.MadeBefore(c.stamp, c.moment), c.madeBefore) << c.name;
    }
}

}  // namespace
}  // namespace plavendo
