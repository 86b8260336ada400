// The texts that carry a value: the step label, the result dialog's lines, the high-score line.
#include "texts.h"

#include <cstdio>
#include <string>

namespace plavendo {

namespace {

// Widths in the formats count bytes; only ASCII digits and blanks fill them, so formatting the
// UTF-8 text gives the same columns as formatting the code-page-932 bytes.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    return std::string(buffer, static_cast<std::size_t>(n < 0 ? 0 : n));
}

}  // namespace

std::string StepsText(std::int32_t count) { return "Steps = " + std::to_string(count); }

std::string TimeText(std::int64_t elapsedMs) {
    const std::int64_t seconds = elapsedMs > 0 ? elapsedMs / 1000 : 0;
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    return "Time = " + std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string TenthsText(std::int64_t elapsedMs) {
    const std::int64_t tenths = elapsedMs > 0 ? elapsedMs / 100 : 0;
    const std::int64_t seconds = tenths / 10;
    return Format("%lld:%02lld.%lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60), static_cast<long long>(tenths % 10));
}

std::string ResultTimeText(std::int64_t elapsedMs) { return "タイム " + TenthsText(elapsedMs); }

std::string CourseText(int nx, int ny) { return Format("%d x %d コース", nx, ny); }

std::string RecordText(std::int32_t count) {
    return Format("%d ステップ", static_cast<int>(count));
}

std::string ShortestText(std::optional<int> length, bool fromLoad) {
    const std::string row = length ? Format("最短 %d ステップ", *length) : std::string("最短 不明");
    return fromLoad ? "読込みから" + row : row;
}

std::string RecordMessage(TRecordResult r) {
    switch (r) {
    case rcFirst:
        return "初めてのクリア";
    case rcNew:
        return "祝！新記録";
    case rcTie:
        return "タイ記録です";
    case rcNone:
        break;
    }
    return "";
}

std::string HiScoreLine(int nx, int ny, std::int32_t score) {
    return Format("%2d\u00D7%-2d\u3000%8d", nx, ny, static_cast<int>(score));
}

std::string BestTimeColumn(std::int64_t bestMs) {
    if (bestMs <= 0) return {};
    return Format("  %12s", TenthsText(bestMs).c_str());
}

}  // namespace plavendo
