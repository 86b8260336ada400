// Where a finished game's records go: the step record and the best time, each judged against what
// is kept for the board's size and kept when it is one. The game is given one, as it is its clock.
#pragma once

#include <cstdint>
#include <exception>

#include "best_times.h"
#include "board.h"
#include "data.h"

namespace plavendo {

class Records {
public:
    virtual ~Records() = default;
    // The record rule for `steps` on `size`. Keeping the record may fail after the rule has run:
    // the failure goes to *failure and the judgement is still given, so that the result reaches
    // the player.
    virtual TRecordResult CheckSteps(BoardSize size, std::int32_t steps,
                                     std::exception_ptr* failure) = 0;
    // The best-time rule for a game played in elapsedMs on `size`.
    virtual TimeResult KeepTime(BoardSize size, std::int64_t elapsedMs) = 0;
};

// Records kept in tables of their own, for as long as the object lives; nothing is written.
class MemoryRecords : public Records {
public:
    TRecordResult CheckSteps(BoardSize size, std::int32_t steps, std::exception_ptr*) override {
        return RecordScore(scores, size, steps);
    }
    TimeResult KeepTime(BoardSize size, std::int64_t elapsedMs) override {
        return RecordTime(times, size.nx, size.ny, elapsedMs, false);
    }

    HiScore scores;
    BestTimes times;
};

}  // namespace plavendo
