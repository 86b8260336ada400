// The texts that carry a value: the step label, the result dialog's lines, the high-score line.
#include "texts.h"

#include <cstdio>
#include <string>

#include "best_times.h"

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

Text ResultTimeText(std::int64_t elapsedMs) {
    return Tr("plavendo::Texts", "タイム %1").With(TenthsText(elapsedMs));
}

Text CourseText(int nx, int ny) {
    return Tr("plavendo::Texts", "%1 x %2 コース").With(nx).With(ny);
}

Text RecordText(std::int32_t count) { return Tr("plavendo::Texts", "%1 ステップ").With(count); }

// Whole rows, not a prefix put before the row: another language may want the load elsewhere.
Text ShortestText(std::optional<int> length, bool fromLoad) {
    if (!length)
        return fromLoad ? Tr("plavendo::Texts", "読込みから最短 不明")
                        : Tr("plavendo::Texts", "最短 不明");
    return (fromLoad ? Tr("plavendo::Texts", "読込みから最短 %1 ステップ")
                     : Tr("plavendo::Texts", "最短 %1 ステップ"))
        .With(*length);
}

Text RecordMessage(TRecordResult r) {
    switch (r) {
    case rcFirst:
        return Tr("plavendo::Texts", "初めてのクリア");
    case rcNew:
        return Tr("plavendo::Texts", "祝！新記録");
    case rcTie:
        return Tr("plavendo::Texts", "タイ記録です");
    case rcNone:
        break;
    }
    return Text("");
}

std::string HiScoreLine(int nx, int ny, std::int32_t score) {
    return Format("%2d\u00D7%-2d\u3000%8d", nx, ny, static_cast<int>(score));
}

std::string BestTimeText(std::int64_t bestMs) {
    if (bestMs < 60LL * 60 * 1000) return TenthsText(bestMs);
    const std::int64_t tenths = bestMs / 100;
    const std::int64_t seconds = tenths / 10;
    return Format("%lld:%02lld:%02lld.%lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(tenths % 10));
}

std::string BestTimeColumn(std::int64_t bestMs) {
    if (bestMs <= 0 || !IsKeptTime(bestMs)) return {};
    return Format("  %12s", BestTimeText(bestMs).c_str());
}

}  // namespace plavendo
