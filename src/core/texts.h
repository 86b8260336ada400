// Every text of the program that depends on a value: the step label, the result dialog's lines,
// the high-score list's line. The strip's two labels and the list's line are the same in every
// language; the result's lines are texts the windows show in the player's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data.h"
#include "text.h"

namespace plavendo {

std::string StepsText(std::int32_t steps);  // "Steps = 57"
// "Time = 1:05": whole seconds, cut, not rounded, so the clock never shows a second early;
// minutes go on past 59 ("Time = 75:03"). A negative time shows as 0:00.
std::string TimeText(std::int64_t elapsedMs);
// "1:05.4": tenths, cut as the clock's seconds are, so the result never shows more than the
// strip did. A negative time shows as 0:00.0.
std::string TenthsText(std::int64_t elapsedMs);
Text ResultTimeText(std::int64_t elapsedMs);  // "タイム 1:05.4"
Text CourseText(int nx, int ny);              // "4 x 3 コース"
Text RecordText(std::int32_t steps);          // "57 ステップ"
Text RecordMessage(TRecordResult r);          // "初めてのクリア", ...; nothing for rcNone
// The length of a shortest solution: "最短 31 ステップ", or "最短 不明" while it is not known. A
// loaded game was not played from its shuffle, so its shortest is counted from the load, and the
// row says so: "読込みから最短 31 ステップ".
Text ShortestText(std::optional<int> length, bool fromLoad = false);
// "%2d×%-2d　%8d" with nx, ny and the entry, in UTF-8.
std::string HiScoreLine(int nx, int ny, std::int32_t score);
// A best time as the high-score list shows it: TenthsText under an hour, and from an hour on
// with the hours counted apart ("1:15:03.9", "100:00:00.0"), so that a long time reads as one.
std::string BestTimeText(std::int64_t bestMs);
// What the high-score list shows after that line: two blanks and the best time right-aligned
// under the header "ベストタイム" (twelve columns); nothing when no time is kept (none yet, or
// a value beyond the longest time kept).
std::string BestTimeColumn(std::int64_t bestMs);

}  // namespace plavendo
