// The best time of play for each board size, and the rule that decides whether a finished game
// sets one. Kept beside the three files (Plavendo.ini), never in them.
#pragma once

#include <array>
#include <cstdint>

namespace plavendo {

// Milliseconds for each board size; 0 means no time is kept for it yet.
class BestTimes {
public:
    // The slot of the board nx × ny; a size outside 3..10 raises RangeError.
    std::int64_t& at(int nx, int ny);
    std::int64_t at(int nx, int ny) const;
    std::array<std::int64_t, 64> entries{};  // row NY = 3 first, within it NX = 3 first
};

// The longest time the game keeps: 100 hours, which the strip and the result still show in their
// labels. A stored time outside 0..kMaxTimeMs is a broken value; no best time is kept beyond it.
constexpr std::int64_t kMaxTimeMs = 100LL * 60 * 60 * 1000;
inline bool IsKeptTime(std::int64_t ms) { return ms >= 0 && ms <= kMaxTimeMs; }

enum class TimeResult { First, Better, Tie, Worse, Assisted };

// A first time and a better time are the new best; a tie, a worse time and an assisted game
// (one the program helped to finish) are not.
inline bool IsBestTime(TimeResult r) { return r == TimeResult::First || r == TimeResult::Better; }

// The rule on the table in memory; stores the time when it is a best, writes nothing.
// A time under 1 ms is taken as 1 ms, so that it can never read as "no time"; one beyond
// kMaxTimeMs is Worse, and never kept, since the file could not give it back.
TimeResult RecordTime(BestTimes& table, int nx, int ny, std::int64_t elapsedMs, bool assisted);

extern BestTimes bestTimes;

}  // namespace plavendo
