// Today's puzzle: its board from the date, and the run of days it was played.
#include "daily.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "errors.h"
#include "puzzle.h"
#include "random.h"

namespace plavendo {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void CheckDate(LocalDate date) {
    if (!IsDate(date))
        throw RangeError(Tr("daily", "日付 %1-%2-%3 はありません")
                             .With(date.year)
                             .With(date.month)
                             .With(date.day));
}

}  // namespace

bool IsDate(LocalDate date) {
    // The month range is tested before DaysInMonth, which indexes its table with month - 1.
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

int DailySeed(LocalDate date) {
    CheckDate(date);
    // Month and day take two decimal digits each, so no two dates share a seed; the largest,
    // 99991231, still fits a 32-bit int.
    return date.year * 10000 + date.month * 100 + date.day;
}

Position DailyPuzzle(LocalDate date) {
    Trandom rnd;
    // Seeding comes before every call that takes rnd; they share one sequence, so an added draw
    // would change the date's board.
    rnd.SetSeed(DailySeed(date));
    Position p;
    p.size = kDailySize;
    std::int32_t steps = 0;
    StartGame(p.board, p.empty, steps, p.size, false, rnd);
    Shuffle(p.board, p.empty, p.size, rnd, nullptr);
    while (IsComplete(p.board, p.size)) MoveRandom(p.board, p.empty, p.size, rnd, nullptr);
    return p;
}

LocalDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so December 2026 arrives as 126 and 11.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText(LocalDate date) {
    char text[16];
    // Zero padding keeps the text at the ten characters ReadDateText insists on: year 5 becomes
    // 0005.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<LocalDate> ReadDateText(std::string_view text) {
    // The exact length keeps the offsets 0, 5 and 8 used below inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [text](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        const char* last = first + length;
        const auto [end, error] = std::from_chars(first, last, value);
        // from_chars takes a minus sign and stops quietly at the first non-digit, so -1 and 1x
        // would pass as numbers without these tests.
        if (error != std::errc() || end != last || *first == '+' || *first == '-')
            return std::nullopt;
        return value;
    };
    const std::optional<int> year = number(0, 4);
    const std::optional<int> month = number(5, 2);
    const std::optional<int> day = number(8, 2);
    if (!year || !month || !day) return std::nullopt;
    const LocalDate date{*year, *month, *day};
    if (!IsDate(date)) return std::nullopt;
    return date;
}

LocalDate NextDay(LocalDate date) {
    if (date.day < DaysInMonth(date.year, date.month)) return {date.year, date.month, date.day + 1};
    if (date.month < 12) return {date.year, date.month + 1, 1};
    return {date.year + 1, 1, 1};
}

LocalDate PreviousDay(LocalDate date) {
    if (date.day > 1) return {date.year, date.month, date.day - 1};
    if (date.month > 1) return {date.year, date.month - 1, DaysInMonth(date.year, date.month - 1)};
    return {date.year - 1, 12, 31};
}

int DailyStreak(const std::vector<LocalDate>& played, LocalDate today) {
    std::vector<LocalDate> days = played;
    // binary_search below needs sorted days; dates after today may stay in, as the walk only goes
    // back.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    const auto has = [&days](LocalDate d) {
        return std::binary_search(days.begin(), days.end(), d);
    };
    // With 16 and 17 played and today the 18th unplayed, the walk starts at 17 and counts 2,
    // stopping at 15.
    LocalDate day = has(today) ? today : PreviousDay(today);
    int streak = 0;
    while (has(day)) {
        ++streak;
        // PreviousDay would step from here to year 0, outside the calendar that IsDate accepts.
        if (day.year == 1 && day.month == 1 && day.day == 1) break;
        day = PreviousDay(day);
    }
    return streak;
}

}  // namespace plavendo
