// The texts that carry a value, byte for byte as the player sees them.
#include "core/texts.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/best_times.h"
#include "core/catalogue.h"
#include "core/cp932.h"

namespace plavendo {
namespace {

TEST(Texts, ClockLabelCutsToWholeSecondsAndRunsPastAnHour) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "Time = 0:00"},        {999, "Time = 0:00"},      {1000, "Time = 0:01"},
        {59999, "Time = 0:59"},    {60000, "Time = 1:00"},    {65432, "Time = 1:05"},
        {3600000, "Time = 60:00"}, {4503999, "Time = 75:03"}, {-5, "Time = 0:00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(TimeText(ms), text) << ms;
}

TEST(Texts, ResultTimeShowsTenthsCut) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00.0"},     {99, "0:00.0"},       {100, "0:00.1"}, {65459, "1:05.4"},
        {59999, "0:59.9"}, {4503999, "75:03.9"}, {-5, "0:00.0"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(TenthsText(ms), text) << ms;
    EXPECT_EQ(ResultTimeText(83250).Shown(), "タイム 1:23.2");
}

TEST(Texts, StepLabelAndResultLines) {
    EXPECT_EQ(StepsText(0), "Steps = 0");
    EXPECT_EQ(StepsText(57), "Steps = 57");
    EXPECT_EQ(StepsText(1234567), "Steps = 1234567");  // no separators
    EXPECT_EQ(CourseText(4, 3).Shown(), "4 x 3 コース");
    EXPECT_EQ(CourseText(10, 10).Shown(), "10 x 10 コース");
    EXPECT_EQ(RecordText(57).Shown(), "57 ステップ");
    EXPECT_EQ(RecordText(std::numeric_limits<std::int32_t>::max()).Shown(), "2147483647 ステップ");
    EXPECT_EQ(ShortestText(31).Shown(), "最短 31 ステップ");
    EXPECT_EQ(ShortestText(0).Shown(), "最短 0 ステップ");
    EXPECT_EQ(ShortestText(std::nullopt).Shown(), "最短 不明");
    EXPECT_EQ(ShortestText(55, true).Shown(), "読込みから最短 55 ステップ");
    EXPECT_EQ(ShortestText(std::nullopt, true).Shown(), "読込みから最短 不明");
}

TEST(Texts, RecordMessages) {
    EXPECT_EQ(RecordMessage(rcFirst).Shown(), "初めてのクリア");
    EXPECT_EQ(RecordMessage(rcNew).Shown(), "祝！新記録");
    EXPECT_EQ(RecordMessage(rcTie).Shown(), "タイ記録です");
    EXPECT_EQ(RecordMessage(rcNone).Shown(), "");
}

// The English the catalogue gives, with the values where the English puts them; the strip's two
// labels are English in the Japanese game already and are not texts of a language.
TEST(Texts, ResultLinesInEnglish) {
    const std::pair<Text, const char*> cases[] = {
        {ResultTimeText(83250), "Time: 1:23.2"},
        {CourseText(4, 3), "4 x 3 board"},
        // No "1 steps": the English names the count rather than counting its noun.
        {RecordText(57), "Steps: 57"},
        {RecordText(1), "Steps: 1"},
        {RecordMessage(rcFirst), "First clear!"},
        {RecordMessage(rcNew), "New record!"},
        {RecordMessage(rcTie), "Record tied"},
        {RecordMessage(rcNone), ""},
        {ShortestText(31), "Shortest: 31"},
        {ShortestText(std::nullopt), "Shortest: unknown"},
        {ShortestText(55, true), "Shortest from load: 55"},
        {ShortestText(std::nullopt, true), "Shortest from load: unknown"},
    };
    for (const auto& [text, english] : cases) EXPECT_EQ(text.Shown(&EnglishText), english);
}

TEST(HiScoreLine, ColumnsLineUpInTheStoredBytes) {
    const std::string line = HiScoreLine(4, 3, 57);
    EXPECT_EQ(line, " 4×3 \u3000      57");
    const std::string bytes = Utf8ToCp932(line);
    EXPECT_EQ(bytes,
              " 4\x81\x7E"
              "3 \x81\x40      57");
    EXPECT_EQ(bytes.size(), 16u);

    EXPECT_EQ(HiScoreLine(10, 10, 12345678), "10×10\u300012345678");
    EXPECT_EQ(HiScoreLine(3, 10, 123456789), " 3×10\u3000123456789");  // the count overflows
    EXPECT_EQ(Utf8ToCp932(HiScoreLine(10, 3, 1)).size(), 16u);
}

// Every time the list can keep, up to the longest, reads as itself; from an hour on the hours
// stand apart, where minutes alone would run to "5999:59.9". Beyond the longest there is no
// kept time to show, and 0 is none.
TEST(HiScoreLine, BestTimeColumnIsRightAlignedOrBlank) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, ""},
        {1, "        0:00.0"},
        {59999, "        0:59.9"},
        {83250, "        1:23.2"},
        {3599999, "       59:59.9"},
        {3600000, "     1:00:00.0"},
        {4503999, "     1:15:03.9"},
        {359999999, "    99:59:59.9"},
        {kMaxTimeMs, "   100:00:00.0"},
        {kMaxTimeMs + 1, ""},
        {std::numeric_limits<std::int64_t>::max(), ""},
        {-5, ""},
    };
    for (const auto& [ms, column] : cases) {
        EXPECT_EQ(BestTimeColumn(ms), column) << ms;
        // Two blanks, then the twelve columns under the header.
        if (*column != '\0') {
            EXPECT_EQ(BestTimeColumn(ms).size(), 14u) << ms;
        }
    }
}

}  // namespace
}  // namespace plavendo
