// Every text of the program that depends on a value: the step label, the result dialog's lines,
// the high-score list's line.
#pragma once

#include <cstdint>
#include <string>

#include "data.h"

namespace plavendo {

std::string StepsText(std::int32_t steps);   // "Steps = 57"
std::string CourseText(int nx, int ny);      // "4 x 3 コース"
std::string RecordText(std::int32_t steps);  // "57 ステップ"
std::string RecordMessage(TRecordResult r);  // "初めてのクリア", ...
// "%2d×%-2d　%8d" with nx, ny and the entry, in UTF-8.
std::string HiScoreLine(int nx, int ny, std::int32_t score);

}  // namespace plavendo
