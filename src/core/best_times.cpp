#include "best_times.h"

#include <algorithm>

#include "board.h"

namespace plavendo {

TBestTimes bestTimes;

namespace {

std::size_t Slot(int nx, int ny) {
    CheckBoardSize(nx, ny);
    return static_cast<std::size_t>((ny - kMinCells) * 8 + (nx - kMinCells));
}

}  // namespace

std::int64_t& TBestTimes::at(int nx, int ny) { return entries[Slot(nx, ny)]; }

std::int64_t TBestTimes::at(int nx, int ny) const { return entries[Slot(nx, ny)]; }

TTimeResult RecordTime(TBestTimes& table, int nx, int ny, std::int64_t elapsedMs, bool assisted) {
    std::int64_t& slot = table.at(nx, ny);
    if (assisted) return TTimeResult::Assisted;
    if (elapsedMs > kMaxTimeMs) return TTimeResult::Worse;
    const std::int64_t ms = std::max<std::int64_t>(elapsedMs, 1);
    if (slot <= 0) {
        slot = ms;
        return TTimeResult::First;
    }
    if (ms < slot) {
        slot = ms;
        return TTimeResult::Better;
    }
    return ms == slot ? TTimeResult::Tie : TTimeResult::Worse;
}

}  // namespace plavendo
