// The best-time table and its rule: a first or better time is kept, anything else is not.
#include "best_times.h"

#include <algorithm>

#include "board.h"

namespace plavendo {

BestTimes bestTimes;

std::int64_t& BestTimes::at(int nx, int ny) { return entries[SizeSlot(nx, ny)]; }

std::int64_t BestTimes::at(int nx, int ny) const { return entries[SizeSlot(nx, ny)]; }

TimeResult RecordTime(BestTimes& table, int nx, int ny, std::int64_t elapsedMs, bool assisted) {
    std::int64_t& slot = table.at(nx, ny);
    if (assisted) return TimeResult::Assisted;
    if (elapsedMs > kMaxTimeMs) return TimeResult::Worse;
    const std::int64_t ms = std::max<std::int64_t>(elapsedMs, 1);
    if (slot <= 0) {
        slot = ms;
        return TimeResult::First;
    }
    if (ms < slot) {
        slot = ms;
        return TimeResult::Better;
    }
    return ms == slot ? TimeResult::Tie : TimeResult::Worse;
}

}  // namespace plavendo
