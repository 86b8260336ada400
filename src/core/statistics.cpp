// The statistics of a board size's history.
#include "statistics.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>

namespace plavendo {

namespace {

// A give-up, as the window's sorted times hold it: after every time.
constexpr std::int64_t kDnf = std::numeric_limits<std::int64_t>::max();

// Mapping a give-up to the largest value lets plain integer sorting put it behind every real time,
// so the averages need no separate case for it.
std::int64_t Key(const std::optional<std::int64_t>& t) { return t ? *t : kDnf; }

// Rounds halves up for sums that are not negative: 7 over 2 gives (7 + 1) / 2 = 4. The count must
// not be zero.
std::int64_t RoundedMean(std::int64_t sum, std::int64_t count) { return (sum + count / 2) / count; }

// The average of a window whose times are sorted, give-ups last.
Average OfSorted(const std::vector<std::int64_t>& sorted, int trim) {
    const auto n = static_cast<int>(sorted.size());
    const auto dnfs =
        static_cast<int>(sorted.end() - std::lower_bound(sorted.begin(), sorted.end(), kDnf));
    // Trimming drops the slowest `trim` entries, which absorbs that many give-ups. One more would
    // fall inside the mean, so the whole average becomes a give-up: with five times and a trim of
    // 1, one give-up is tolerated and two are not.
    if (dnfs > trim) return {true, 0};
    std::int64_t sum = 0;
    for (int i = trim; i < n - trim; ++i) sum += sorted[i];
    return {false, RoundedMean(sum, n - 2 * trim)};
}

// A finished average beats a give-up, and two give-ups never beat each other. The comparison is
// strict, so on a tie the earlier best stays.
bool Better(const Average& a, const Average& b) {
    if (a.dnf != b.dnf) return !a.dnf;
    return !a.dnf && a.ms < b.ms;
}

}  // namespace

// How many times are dropped at each end: one below 100, then 5% rounded up, so 100 gives 599 /
// 100 = 5 and 101 gives 604 / 100 = 6.
int Trimmed(int window) { return window < 100 ? 1 : (window * 5 + 99) / 100; }

Average TrimmedAverage(std::span<const std::optional<std::int64_t>> times) {
    if (times.size() < 3) throw std::invalid_argument("TrimmedAverage: fewer than 3 times");
    std::vector<std::int64_t> sorted;
    sorted.reserve(times.size());
    for (const auto& t : times) sorted.push_back(Key(t));
    std::sort(sorted.begin(), sorted.end());
    return OfSorted(sorted, Trimmed(static_cast<int>(times.size())));
}

RollingAverage Rolling(std::span<const std::optional<std::int64_t>> times, int window) {
    RollingAverage r;
    r.window = window;
    // A window that trimming would use up, or a history shorter than the window, returns with only
    // the window size filled in.
    if (window <= 2 * Trimmed(window) || times.size() < static_cast<std::size_t>(window)) return r;
    const int trim = Trimmed(window);
    // The window's times kept sorted as it slides: one insertion and one removal a game.
    std::vector<std::int64_t> sorted;
    sorted.reserve(window);
    for (int i = 0; i < window; ++i) sorted.push_back(Key(times[i]));
    std::sort(sorted.begin(), sorted.end());
    Average best = OfSorted(sorted, trim);
    Average current = best;
    for (std::size_t i = window; i < times.size(); ++i) {
        // The leaving time is certain to be present, and erasing by iterator removes a single
        // copy, so equal times of other games stay.
        sorted.erase(std::lower_bound(sorted.begin(), sorted.end(), Key(times[i - window])));
        const std::int64_t in = Key(times[i]);
        sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), in), in);
        current = OfSorted(sorted, trim);
        if (Better(current, best)) best = current;
    }
    r.current = current;
    r.best = best;
    return r;
}

SizeStatistics Compute(const std::vector<GameRecord>& games) {
    SizeStatistics s;
    std::vector<std::optional<std::int64_t>> counted;
    std::vector<std::int64_t> solveTimes;
    std::int64_t stepsSum = 0;
    double perSecondSum = 0;
    int perSecondCount = 0;
    double overShortestSum = 0;
    counted.reserve(games.size());
    solveTimes.reserve(games.size());
    for (const GameRecord& g : games) {
        const bool solved = g.result == GameOutcome::Solved;
        (solved ? s.solved : s.gaveUp)++;
        // Assisted games and games from a code appear in the solved and gave-up totals but in none
        // of the figures below.
        if (g.assisted || g.fromCode) continue;
        // Give-ups keep their place in the sequence because the rolling averages depend on the
        // order of games.
        counted.push_back(solved ? std::optional<std::int64_t>(g.timeMs) : std::nullopt);
        if (!solved) continue;
        solveTimes.push_back(g.timeMs);
        stepsSum += g.steps;
        if (!s.bestSteps || g.steps < *s.bestSteps) s.bestSteps = g.steps;
        // A zero time would divide by zero, so such a game is left out of this mean of per-game
        // rates.
        if (g.timeMs > 0) {
            perSecondSum += g.steps * 1000.0 / static_cast<double>(g.timeMs);
            ++perSecondCount;
        }
        if (g.optimal && *g.optimal > 0) {
            // Steps already present at the start are not held against the player. The result is a
            // percentage of the shortest solution: 60 played against 50 gives 120.
            const std::int32_t played = g.steps - g.startSteps;
            overShortestSum += 100.0 * played / *g.optimal;
            ++s.withShortest;
            if (played == *g.optimal) ++s.atShortest;
        }
    }
    s.counted = static_cast<int>(counted.size());
    if (!solveTimes.empty()) {
        const auto n = static_cast<std::int64_t>(solveTimes.size());
        std::int64_t sum = 0;
        for (const std::int64_t t : solveTimes) sum += t;
        s.meanMs = RoundedMean(sum, n);
        s.bestMs = *std::min_element(solveTimes.begin(), solveTimes.end());
        const auto mid = solveTimes.begin() + n / 2;
        std::nth_element(solveTimes.begin(), mid, solveTimes.end());
        if (n % 2 == 1) {
            s.medianMs = *mid;
        } else {
            // nth_element leaves nothing larger than *mid before it, so the maximum there is the
            // lower middle time. For 10, 20, 30, 41 that is 20, and the median is 25.
            const std::int64_t below = *std::max_element(solveTimes.begin(), mid);
            s.medianMs = RoundedMean(below + *mid, 2);
        }
        s.meanSteps = static_cast<double>(stepsSum) / static_cast<double>(n);
    }
    if (perSecondCount > 0) s.movesPerSecond = perSecondSum / perSecondCount;
    if (s.withShortest > 0) s.stepsOverShortestPercent = overShortestSum / s.withShortest;
    s.ao5 = Rolling(counted, 5);
    s.ao12 = Rolling(counted, 12);
    s.ao100 = Rolling(counted, 100);
    return s;
}

std::vector<int> DailyRounds(const std::vector<GameRecord>& games) {
    std::vector<int> rounds;
    rounds.reserve(games.size());
    std::map<std::string, int, std::less<>> played;
    // A date's counter starts at zero and is raised before use, so its first game is round 1.
    // Games without a date get 0.
    for (const GameRecord& g : games) rounds.push_back(g.daily.empty() ? 0 : ++played[g.daily]);
    return rounds;
}

int DailyStreakOf(const std::vector<std::string>& dates, LocalDate today) {
    std::vector<LocalDate> days;
    for (const std::string& text : dates)
        if (const std::optional<LocalDate> d = ReadDateText(text)) days.push_back(*d);
    return DailyStreak(days, today);
}

}  // namespace plavendo
