// The program's records on top of the two stores that keep them: CheckRecord and RecordBestTime.
#include "platform/stored_records.h"

#include "core/data.h"
#include "platform/ini_file.h"

namespace plavendo {

TRecordResult StoredRecords::CheckSteps(BoardSize size, std::int32_t steps,
                                        std::exception_ptr* failure) {
    return CheckRecord(size, steps, failure);
}

TimeResult StoredRecords::KeepTime(BoardSize size, std::int64_t elapsedMs) {
    return RecordBestTime(size.nx, size.ny, elapsedMs, false);
}

}  // namespace plavendo
