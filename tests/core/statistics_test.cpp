// The statistics of a size's history: the trimmed averages with their give-ups, the rolling best,
// and the figures of the solves, each from a short table of games.
#include "core/statistics.h"

#include <gtest/gtest.h>

namespace plavendo {
namespace {

using Times = std::vector<std::optional<std::int64_t>>;
constexpr std::nullopt_t DNF = std::nullopt;

// n games of the same time, then the rest.
Times Repeated(int n, std::int64_t ms, Times rest = {}) {
    Times t(static_cast<std::size_t>(n), ms);
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

TEST(TrimmedAverage, DropsTheBestAndWorstAndCountsAGiveUpAsTheWorst) {
    struct Case {
        const char* name;
        Times times;
        Average expected;
    };
    const Case cases[] = {
        {"ao5: the middle three", {5000, 1000, 3000, 9000, 4000}, {false, 4000}},
        {"ao5: rounded to the millisecond", {1000, 1000, 1001, 1001, 5000}, {false, 1001}},
        {"ao5: one give-up is the worst, dropped", {5000, 1000, DNF, 3000, 4000}, {false, 4000}},
        {"ao5: two give-ups", {5000, DNF, 1000, DNF, 4000}, {true, 0}},
        {"ao12: ten of twelve", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1000}, {false, 7}},
        {"ao12: one give-up", {DNF, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}, {false, 7}},
        {"ao12: two give-ups", {DNF, 2, 3, 4, 5, 6, 7, 8, 9, 10, DNF, 1}, {true, 0}},
        // 5 % of 100 each way: the five best (1) and five worst (1000) go, ninety of 10 stay.
        {"ao100: five each way", Repeated(5, 1, Repeated(90, 10, Repeated(5, 1000))), {false, 10}},
        {"ao100: five give-ups", Repeated(5, 1, Repeated(90, 10, Times(5, DNF))), {false, 10}},
        {"ao100: six give-ups", Repeated(5, 1, Repeated(89, 10, Times(6, DNF))), {true, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrimmedAverage(c.times), c.expected);
    }
    EXPECT_EQ(Trimmed(5), 1);
    EXPECT_EQ(Trimmed(12), 1);
    EXPECT_EQ(Trimmed(100), 5);
}

TEST(Rolling, CurrentIsTheLastWindowAndBestTheBestRunNothingBeforeAWindowIsFull) {
    struct Case {
        const char* name;
        Times times;
        std::optional<Average> current;
        std::optional<Average> best;
    };
    const Case cases[] = {
        {"fewer than five", {1000, 2000, 3000, 4000}, std::nullopt, std::nullopt},
        {"exactly five",
         {1000, 2000, 3000, 4000, 5000},
         Average{false, 3000},
         Average{false, 3000}},
        // Windows of 1-5, 2-6 and 3-7 seconds: their middle three average 3, 4 and 5 seconds.
        {"the best run came first",
         {1000, 2000, 3000, 4000, 5000, 6000, 7000},
         Average{false, 5000},
         Average{false, 3000}},
        {"a late run is the best",
         {9000, 9000, 9000, 9000, 9000, 1000, 1000, 1000, 1000, 1000},
         Average{false, 1000},
         Average{false, 1000}},
        {"the last window is a DNF, an earlier one is not",
         {1000, 1000, 1000, 1000, 1000, DNF, DNF},
         Average{true, 0},
         Average{false, 1000}},
        {"every window a DNF",
         {DNF, DNF, 1000, 1000, 1000, DNF},
         Average{true, 0},
         Average{true, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RollingAverage r = Rolling(c.times, 5);
        EXPECT_EQ(r.window, 5);
        EXPECT_EQ(r.current, c.current);
        EXPECT_EQ(r.best, c.best);
    }
}

// The rolling best of 100 matches the best of every window taken apart: the sorted window kept
// as it slides must drop the game that leaves it, give-ups and ties included.
TEST(Rolling, TheSlidingWindowAgreesWithEachWindowTakenApart) {
    Times times;
    std::uint32_t x = 12345;
    for (int i = 0; i < 400; ++i) {
        x = x * 1103515245u + 12345u;
        const std::uint32_t v = (x >> 16) % 200;
        times.push_back(v < 8 ? DNF : std::optional<std::int64_t>(1000 + v % 50 * 10));
    }
    for (const int window : {5, 12, 100}) {
        SCOPED_TRACE(window);
        std::optional<Average> best;
        for (std::size_t i = 0; i + window <= times.size(); ++i) {
            const Average a = TrimmedAverage(std::span(times).subspan(i, window));
            if (!best || (!a.dnf && (best->dnf || a.ms < best->ms))) best = a;
        }
        const RollingAverage r = Rolling(times, window);
        EXPECT_EQ(r.best, best);
        EXPECT_EQ(r.current, TrimmedAverage(std::span(times).last(window)));
    }
}

GameRecord Solve(std::int64_t ms, std::int32_t steps, std::optional<int> optimal = std::nullopt,
                 std::int32_t startSteps = 0) {
    GameRecord g;
    g.size = {4, 4};
    g.timeMs = ms;
    g.steps = steps;
    g.optimal = optimal;
    g.startSteps = startSteps;
    return g;
}

GameRecord GiveUp(std::int64_t ms) {
    GameRecord g = Solve(ms, 3);
    g.result = GameOutcome::GaveUp;
    return g;
}

TEST(Compute, FiguresOfTheSolvesOfGamesPlayedOnTheirOwn) {
    GameRecord helped = Solve(100, 10, 10);
    helped.assisted = true;
    GameRecord coded = Solve(200, 10, 10);
    coded.fromCode = true;
    GameRecord helpedGiveUp = GiveUp(50);
    helpedGiveUp.assisted = true;
    // Four solves of their own and a give-up, in the order played.
    const std::vector<GameRecord> games = {
        Solve(10'000, 50, 40),  // 125 % of its shortest
        helped,
        GiveUp(1'000),
        Solve(20'000, 40, 40),  // a shortest way
        coded,
        Solve(4'000, 60),  // no shortest known
        helpedGiveUp,
        Solve(8'000, 30, 20, 10),  // loaded at 10 steps: 20 played, a shortest way
    };
    const SizeStatistics s = Compute(games);
    EXPECT_EQ(s.solved, 6);
    EXPECT_EQ(s.gaveUp, 2);
    EXPECT_EQ(s.counted, 5);
    EXPECT_EQ(s.bestMs, 4'000);
    EXPECT_EQ(s.meanMs, 10'500);
    EXPECT_EQ(s.medianMs, 9'000);  // 4, 8, 10, 20: between 8 and 10
    EXPECT_EQ(s.bestSteps, 30);
    ASSERT_TRUE(s.meanSteps);
    EXPECT_DOUBLE_EQ(*s.meanSteps, 45.0);
    ASSERT_TRUE(s.movesPerSecond);
    EXPECT_DOUBLE_EQ(*s.movesPerSecond, (5.0 + 2.0 + 15.0 + 3.75) / 4);
    EXPECT_EQ(s.withShortest, 3);
    EXPECT_EQ(s.atShortest, 2);
    ASSERT_TRUE(s.stepsOverShortestPercent);
    EXPECT_DOUBLE_EQ(*s.stepsOverShortestPercent, (125.0 + 100.0 + 100.0) / 3);
    // The give-up of its own is in the ao5 as its worst: 10, DNF, 20, 4, 8 -> 8, 10, 20.
    EXPECT_EQ(s.ao5.current, (Average{false, 12'667}));
    EXPECT_EQ(s.ao12.current, std::nullopt);
    EXPECT_EQ(s.ao100.best, std::nullopt);
}

TEST(Compute, AnOddMedianAndAHistoryOfGiveUpsOnly) {
    const SizeStatistics odd = Compute({Solve(3'000, 9), Solve(1'000, 9), Solve(2'000, 9)});
    EXPECT_EQ(odd.medianMs, 2'000);
    ASSERT_TRUE(odd.movesPerSecond);
    EXPECT_DOUBLE_EQ(*odd.movesPerSecond, (3.0 + 9.0 + 4.5) / 3);

    const SizeStatistics none = Compute({GiveUp(1), GiveUp(2), GiveUp(3), GiveUp(4), GiveUp(5)});
    EXPECT_EQ(none.solved, 0);
    EXPECT_EQ(none.gaveUp, 5);
    EXPECT_EQ(none.bestMs, std::nullopt);
    EXPECT_EQ(none.meanMs, std::nullopt);
    EXPECT_EQ(none.medianMs, std::nullopt);
    EXPECT_EQ(none.meanSteps, std::nullopt);
    EXPECT_EQ(none.movesPerSecond, std::nullopt);
    EXPECT_EQ(none.stepsOverShortestPercent, std::nullopt);
    EXPECT_EQ(none.ao5.current, (Average{true, 0}));

    EXPECT_EQ(Compute({}).counted, 0);
    // A solve in no time at all has no moves per second.
    EXPECT_EQ(Compute({Solve(0, 5)}).movesPerSecond, std::nullopt);
}

}  // namespace
}  // namespace plavendo
