// The records of the program's finished games, kept in the data folder: the step record in
// score.dat, the best time in Plavendo.ini.
#pragma once

#include "core/records.h"

namespace plavendo {

class StoredRecords : public Records {
public:
    // Judged on the table merged with what another copy has written meanwhile. A score that
    // cannot be written stays in the table, and the next write that succeeds takes it.
    TRecordResult CheckSteps(BoardSize size, std::int32_t steps,
                             std::exception_ptr* failure) override;
    TimeResult KeepTime(BoardSize size, std::int64_t elapsedMs) override;
};

}  // namespace plavendo
