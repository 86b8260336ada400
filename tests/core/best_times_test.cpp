// The best-time rule: what a finished game's time does to its board size's slot.
#include "core/best_times.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/errors.h"

namespace plavendo {
namespace {

TEST(BestTimes, FirstAndBetterAreKeptTieWorseAndAssistedAreNot) {
    struct Row {
        std::int64_t before, elapsed;
        bool assisted;
        TimeResult result;
        std::int64_t after;
    };
    const Row rows[] = {
        {0, 83200, false, TimeResult::First, 83200},
        {83200, 83100, false, TimeResult::Better, 83100},
        {83200, 83200, false, TimeResult::Tie, 83200},
        {83200, 83201, false, TimeResult::Worse, 83200},
        {83200, 1000, true, TimeResult::Assisted, 83200},
        {0, 1000, true, TimeResult::Assisted, 0},  // not even a first time
        {0, 0, false, TimeResult::First, 1},       // never stored as "no time"
        // The longest time kept, and just beyond it: no time that could not be read back.
        {0, kMaxTimeMs, false, TimeResult::First, kMaxTimeMs},
        {0, kMaxTimeMs + 1, false, TimeResult::Worse, 0},
        {0, INT64_MAX, false, TimeResult::Worse, 0},
        {83200, INT64_MAX, false, TimeResult::Worse, 83200},
    };
    for (const Row& row : rows) {
        BestTimes table;
        table.at(4, 3) = row.before;
        const TimeResult r = RecordTime(table, 4, 3, row.elapsed, row.assisted);
        EXPECT_EQ(r, row.result) << row.before << " " << row.elapsed;
        EXPECT_EQ(table.at(4, 3), row.after) << row.before << " " << row.elapsed;
        EXPECT_EQ(IsBestTime(r), r == TimeResult::First || r == TimeResult::Better);
        table.at(4, 3) = 0;
        EXPECT_EQ(table.entries, BestTimes{}.entries) << "another slot changed";
    }
}

TEST(BestTimes, SizesHaveTheirOwnSlotsInScoreOrder) {
    BestTimes table;
    RecordTime(table, 3, 5, 5000, false);
    RecordTime(table, 5, 3, 3000, false);
    EXPECT_EQ(table.entries[16], 5000);  // NY 5: third row, NX 3 its first column
    EXPECT_EQ(table.entries[2], 3000);
    EXPECT_THROW(RecordTime(table, 11, 3, 1000, false), RangeError);
    EXPECT_THROW(RecordTime(table, 3, 2, 1000, true), RangeError);
}

}  // namespace
}  // namespace plavendo
