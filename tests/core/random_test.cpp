// The generator: its published sequences, the wrapping arithmetic, and seeding from the clock.
#include "core/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"

namespace plavendo {
namespace {

// Seeds a new generator on each call, so the list starts with the first draw after seeding and
// calls don't affect one another.
std::vector<std::int32_t> Draw(std::int32_t seed, std::int32_t n, int count) {
    Trandom r;
    r.SetSeed(seed);
    std::vector<std::int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(r.NextInt(n));
    return out;
}

TEST(Trandom, KnownSequences) {
    // The first two lists come from the same seed and so from the same words. Both ranges are
    // even, so draws at the same place agree in parity: 3 and 5, 0 and 6, 1 and 1.
    EXPECT_EQ(Draw(0, 4, 8), (std::vector<std::int32_t>{3, 0, 1, 0, 2, 0, 2, 3}));
    EXPECT_EQ(Draw(0, 10, 8), (std::vector<std::int32_t>{5, 6, 1, 4, 4, 6, 2, 3}));
    EXPECT_EQ(Draw(1, 4, 8), (std::vector<std::int32_t>{0, 0, 1, 1, 0, 1, 1, 1}));
}

TEST(Trandom, NextIntOfOneIsZeroAndStillAdvances) {
    Trandom a, b;
    a.SetSeed(7);
    b.SetSeed(7);
    // The result is fixed at 0, but the state must move on as five calls of Advance would move it.
    // Returning early for a range of 1 would shift the draws that follow.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.NextInt(1), 0);
    for (int i = 0; i < 5; ++i) b.Advance();
    EXPECT_EQ(a.lowSeed, b.lowSeed);
    EXPECT_EQ(a.highSeed, b.highSeed);
}

TEST(Trandom, NextIntRefusesANonPositiveRange) {
    Trandom r;
    r.SetSeed(0);
    EXPECT_THROW(r.NextInt(0), RangeError);
    EXPECT_THROW(r.NextInt(-5), RangeError);
}

TEST(Trandom, NextIntUsesTheLow31BitsOfTheWord) {
    Trandom r;
    r.highSeed = 0xFFFFFFFFu;  // the word is 0xFFFF.... : its sign bit must be dropped
    r.lowSeed = 0x00000300u;
    // word 0xFFFF0003 AND 0x7FFFFFFF = 0x7FFF0003 = 2147418115
    EXPECT_EQ(r.NextInt(std::numeric_limits<std::int32_t>::max()), 2147418115 % 2147483647);
    // The state is set again because the draw above has advanced it. With a range of 1000 the same
    // word gives 115.
    r.highSeed = 0xFFFFFFFFu;
    r.lowSeed = 0x00000300u;
    EXPECT_EQ(r.NextInt(1000), 2147418115 % 1000);
}

TEST(Trandom, NextWordTakesBits8To23OfTheStateBeforeAdvancing) {
    Trandom r;
    r.highSeed = 0x12345678u;
    r.lowSeed = 0x9ABCDEF0u;
    Trandom next = r;
    next.Advance();
    // The middle 16 bits of each half are joined, high half first: 0x12345678 gives 0x3456 and
    // 0x9ABCDEF0 gives 0xBCDE.
    EXPECT_EQ(r.NextWord(), 0x3456BCDEu);
    EXPECT_EQ(r.lowSeed, next.lowSeed);
    EXPECT_EQ(r.highSeed, next.highSeed);
}

struct AdvanceCase {
    std::uint32_t low, high, lowAfter, highAfter;
};

TEST(Trandom, AdvanceWrapsAndUsesTheProductsInBothSums) {
    // Each sum adds twice the reverse of the other product less one: 107 + 2 * 0x32000000 =
    // 0x6400006B and 77 + 2 * 0x56000000 = 0xAC00004D. Feeding the finished low sum into the high
    // one would give a different result.
    const AdvanceCase cases[] = {
        // 107 and 77; BitReverse(76) = 0x32000000, BitReverse(106) = 0x56000000.
        {1, 1, 0x6400006Bu, 0xAC00004Du},
        // 0 - 1 wraps to all ones, whose doubled reverse wraps again.
        {0, 0, 0xFFFFFFFEu, 0xFFFFFFFEu},
    };
    for (const AdvanceCase& c : cases) {
        Trandom r;
        r.lowSeed = c.low;
        r.highSeed = c.high;
        r.Advance();
        EXPECT_EQ(r.lowSeed, c.lowAfter) << c.low;
        EXPECT_EQ(r.highSeed, c.highAfter) << c.high;
    }
}

struct SeedCase {
    std::int32_t seed;
    // The high half comes first here, the reverse of AdvanceCase.
    std::uint32_t high, low;  // before the ten steps
};

TEST(Trandom, SetSeedMasksTheSignedSeedAsUnsignedBits) {
    // The upper 16 bits of the seed are XORed into the top of the high half, the lower 16 into the
    // top of the low half. For 0x00012345, 0x87AC becomes 0x87AD and 0x44AB becomes 0x67EE.
    const SeedCase cases[] = {
        {0, 0x87ACD953u, 0x44AB9813u},
        {-1, 0x7853D953u, 0xBB549813u},
        {std::numeric_limits<std::int32_t>::min(), 0x07ACD953u, 0x44AB9813u},
        {std::numeric_limits<std::int32_t>::max(), 0xF853D953u, 0xBB549813u},
        {0x00012345, 0x87ADD953u, 0x67EE9813u},
    };
    for (const SeedCase& c : cases) {
        Trandom expected;
        expected.highSeed = c.high;
        expected.lowSeed = c.low;
        for (int i = 0; i < 10; ++i) expected.Advance();
        Trandom r;
        r.lowSeed = 123;  // whatever came before is replaced
        r.SetSeed(c.seed);
        EXPECT_EQ(r.highSeed, expected.highSeed) << c.seed;
        EXPECT_EQ(r.lowSeed, expected.lowSeed) << c.seed;
    }
}

TEST(BitReverse, ReversesAll32Bits) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0u, 0u},
        {1u, 0x80000000u},
        {0x80000000u, 1u},
        {0x0000000Fu, 0xF0000000u},
        {0x00000100u, 0x00800000u},
        {0x12345678u, 0x1E6A2C48u},
        {0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(BitReverse(in), out) << std::hex << in;
        // Reversing twice restores the input, so each pair is tested in both directions.
        EXPECT_EQ(BitReverse(out), in) << std::hex << out;
    }
}

TEST(SeedForTimeOfDay, RoundsHalvesToEven) {
    // 0.5 goes down to 0 and 1.5 up to 2. From 86399.5 on the result is 86400, so the range
    // includes that value.
    const std::pair<double, std::int32_t> cases[] = {
        {0.0, 0},         {0.4, 0},         {0.5, 0},           {1.5, 2},
        {2.5, 2},         {12.501, 13},     {43200.5, 43200},   {43201.5, 43202},
        {86399.4, 86399}, {86399.5, 86400}, {86399.999, 86400},
    };
    for (auto [seconds, seed] : cases) EXPECT_EQ(SeedForTimeOfDay(seconds), seed) << seconds;
}

TEST(SeedForTimeOfDay, ValuesNoClockGivesStayInTheDay) {
    EXPECT_EQ(SeedForTimeOfDay(-3.0), 0);
    // NaN compares false with everything, so it needs an answer of its own; converting it, or
    // 1e300, straight to an integer is undefined.
    EXPECT_EQ(SeedForTimeOfDay(std::nan("")), 0);
    EXPECT_EQ(SeedForTimeOfDay(1e300), 86400);
}

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The text is copied because setenv may invalidate the pointer. An empty optional means TZ
        // was not set, which differs from being set to an empty string.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; the destructor does the same after restoring it.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// Seconds of the local day (for a zone east of UTC by offsetHours), from the epoch alone.
double SecondsOfDay(int offsetHours) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const long long day = 86400000LL;
    // The second remainder keeps the result from being negative. At 20:00 UTC with an offset of 9,
    // 29 hours become 5, the local time on the next day.
    const long long local = ((ms + offsetHours * 3600000LL) % day + day) % day;
    return static_cast<double>(local) / 1000.0;
}

TEST(Trandom, SeedByClockUsesTheLocalTimeOfDay) {
    // POSIX zone strings need no zone database: "JST-9" is nine hours east of UTC.
    for (auto [tz, offset] : {std::pair{"UTC0", 0}, std::pair{"JST-9", 9}}) {
        // TZ applies to the whole process, so the zone has to stay in place until the generator
        // has been seeded.
        ScopedTimeZone zone(tz);
        const double before = SecondsOfDay(offset);
        Trandom r;
        r.SeedByClock();
        const double after = SecondsOfDay(offset);
        bool matched = false;
        // The clock may have ticked (or passed midnight) between the readings.
        for (double s : {before, after}) {
            Trandom expected;
            expected.SetSeed(SeedForTimeOfDay(s));
            matched = matched || (expected.lowSeed == r.lowSeed && expected.highSeed == r.highSeed);
        }
        EXPECT_TRUE(matched) << tz << " between " << before << " and " << after;
    }
}

}  // namespace
}  // namespace plavendo
