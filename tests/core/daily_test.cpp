// Today's puzzle: the boards of fixed dates pinned as codes, the rule's promises over a run of
// dates, the date text, and the streak over tables of played dates.
#include "core/daily.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/puzzle.h"
#include "core/puzzle_code.h"
#include "core/solver.h"

namespace plavendo {
namespace {

// Another copy of the same version must give these boards on these days: a change to the
// generator, the shuffle or the seed shows here first.
TEST(DailyPuzzle, FixedDatesGiveTheirBoards) {
    const struct {
        LocalDate date;
        int seed;
        const char* code;
    } kCases[] = {
        {{2026, 12, 18}, 20261218, "P447JW0WGQ3DMQ"},
        {{2027, 1, 1}, 20270101, "P442VMJ50BREPQ"},
        {{2028, 2, 29}, 20280229, "P441P6CA4PK5BX"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(DateText(c.date));
        EXPECT_EQ(DailySeed(c.date), c.seed);
        EXPECT_EQ(PuzzleCode(DailyPuzzle(c.date)), c.code);
        EXPECT_EQ(ReadPuzzleCode(c.code), DailyPuzzle(c.date));
    }
}

// Over two years of days: the same date gives the same board twice, no two dates share one,
// none is complete and every one can be solved.
TEST(DailyPuzzle, EveryDayIsItsOwnPlayableBoard) {
    std::set<std::string> codes;
    int days = 0;
    for (LocalDate d{2026, 1, 1}; d < LocalDate{2028, 1, 1}; d = NextDay(d), ++days) {
        const Position p = DailyPuzzle(d);
        ASSERT_EQ(p, DailyPuzzle(d)) << DateText(d);
        ASSERT_EQ(p.size, kDailySize);
        ASSERT_FALSE(IsComplete(p.board, p.size)) << DateText(d);
        ASSERT_TRUE(IsSolvable(p.board, p.empty, p.size)) << DateText(d);
        codes.insert(PuzzleCode(p));
    }
    EXPECT_EQ(days, 730);
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(days));
}

TEST(DailyPuzzle, RefusesDatesTheCalendarLacks) {
    for (const LocalDate d : {LocalDate{2026, 2, 29}, LocalDate{2026, 13, 1},
                              LocalDate{2026, 4, 31}, LocalDate{0, 1, 1}, LocalDate{2026, 1, 0}}) {
        EXPECT_FALSE(IsDate(d));
        EXPECT_THROW(DailyPuzzle(d), RangeError);
    }
    EXPECT_TRUE(IsDate({2000, 2, 29}));
    EXPECT_FALSE(IsDate({1900, 2, 29}));
}

TEST(DailyDate, TextRoundTripsAndRefusesOtherTexts) {
    EXPECT_EQ(DateText({2026, 12, 18}), "2026-12-18");
    EXPECT_EQ(DateText({987, 3, 4}), "0987-03-04");
    EXPECT_EQ(ReadDateText("2026-12-18"), (LocalDate{2026, 12, 18}));
    for (const char* bad : {"", "2026-12-1", "2026/12/18", "2026-02-30", "2026-+1-18", "20261218",
                            "2026-12-18 ", "abcd-ef-gh"})
        EXPECT_EQ(ReadDateText(bad), std::nullopt) << bad;
}

TEST(DailyDate, DaysStepAcrossMonthsAndYears) {
    const struct {
        LocalDate day;
        LocalDate next;
    } kCases[] = {
        {{2026, 12, 31}, {2027, 1, 1}}, {{2028, 2, 28}, {2028, 2, 29}},
        {{2028, 2, 29}, {2028, 3, 1}},  {{2027, 2, 28}, {2027, 3, 1}},
        {{2026, 4, 30}, {2026, 5, 1}},  {{2026, 12, 18}, {2026, 12, 19}},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(NextDay(c.day), c.next) << DateText(c.day);
        EXPECT_EQ(PreviousDay(c.next), c.day) << DateText(c.next);
    }
}

TEST(DailyStreak, CountsTheDaysInARowUpToTodayOrYesterday) {
    const LocalDate today{2027, 1, 2};
    const struct {
        const char* name;
        std::vector<LocalDate> played;
        int streak;
    } kCases[] = {
        {"nothing played", {}, 0},
        {"today only", {{2027, 1, 2}}, 1},
        {"yesterday only: today may still come", {{2027, 1, 1}}, 1},
        {"two days ago only: broken", {{2026, 12, 31}}, 0},
        {"across the new year", {{2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1}, {2027, 1, 2}}, 4},
        {"up to yesterday", {{2026, 12, 31}, {2027, 1, 1}}, 2},
        {"a gap ends it", {{2026, 12, 29}, {2027, 1, 1}, {2027, 1, 2}}, 2},
        {"twice a day counts once, in any order",
         {{2027, 1, 2}, {2027, 1, 1}, {2027, 1, 2}, {2027, 1, 1}},
         2},
        {"a day after today (a clock set back) is not counted", {{2027, 1, 3}, {2027, 1, 2}}, 1},
        {"only a day after today", {{2027, 1, 3}}, 0},
    };
    for (const auto& c : kCases) EXPECT_EQ(DailyStreak(c.played, today), c.streak) << c.name;
}

}  // namespace
}  // namespace plavendo
