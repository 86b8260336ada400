// The statistics of one board size, computed from its history: how many games were solved and
// given up, the times, the speedsolvers' trimmed averages, the steps and how near the shortest
// they came.
//
// Which games count. Every game counts as solved or given up. The figures below that count
// only the games played on their own: a game where help was used, or one begun from a puzzle
// code (which can name a board one move from home), says nothing of the player's speed.
// Among those, the times and steps are of the solved games; the averages take the give-ups in
// as well, each the worst time of its window.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "daily.h"
#include "game_record.h"

namespace plavendo {

// A trimmed average: its time, or DNF (did not finish) when too many give-ups stood in its window.
struct Average {
    bool dnf = false;
    std::int64_t ms = 0;  // meaningful unless dnf
    friend bool operator==(const Average&, const Average&) = default;
};

// The average of the last `window` games and the best over every run of that many in a row;
// nothing while fewer games were played. A best is DNF only when every run was.
struct RollingAverage {
    int window = 0;
    std::optional<Average> current;
    std::optional<Average> best;
};

struct SizeStatistics {
    int solved = 0;
    int gaveUp = 0;
    int counted = 0;  // played on their own (see above), solved or given up
    std::optional<std::int64_t> bestMs;
    std::optional<std::int64_t> meanMs;
    std::optional<std::int64_t> medianMs;
    RollingAverage ao5{5, {}, {}};
    RollingAverage ao12{12, {}, {}};
    RollingAverage ao100{100, {}, {}};
    std::optional<std::int32_t> bestSteps;
    std::optional<double> meanSteps;
    std::optional<double> movesPerSecond;  // the mean of each solve's steps per second
    // Over the solves whose shortest length is known: the mean of the steps played from the
    // start of play over that length, in per cent (100 is a shortest way), and how many solves
    // found a shortest way.
    std::optional<double> stepsOverShortestPercent;
    int withShortest = 0;
    int atShortest = 0;
};

// The games of one size, in the order they were played.
SizeStatistics Compute(const std::vector<GameRecord>& games);

// Which play of its day's puzzle each game is: 1 for the first game of a date, 2 for the second,
// and so on, in the order played; 0 for a game that is not today's puzzle.
std::vector<int> DailyRounds(const std::vector<GameRecord>& games);
// The days in a row up to today (or yesterday) that today's puzzle was played (DailyStreak),
// from the dates the history keeps; a text that is no date is passed over.
int DailyStreakOf(const std::vector<std::string>& dates, LocalDate today);

// How many of the best and of the worst times a window of `window` drops: one of 5 or 12, and
// 5 % (rounded up) of 100 or more.
int Trimmed(int window);
// The trimmed average of one window; a nothing in `times` is a give-up, worse than any time.
// DNF when the give-ups outnumber the worst times dropped. At least 3 times.
Average TrimmedAverage(std::span<const std::optional<std::int64_t>> times);
// The current and best average of `window` over times in the order played.
RollingAverage Rolling(std::span<const std::optional<std::int64_t>> times, int window);

}  // namespace plavendo
