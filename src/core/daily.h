// 今日の問題 (today's puzzle): one 4 × 4 position for each local date, made from the date alone,
// so that every copy of the same version gives every player the same board on the same day; and
// the run of days in a row on which it was played.
//
// The rule, which the manual page gives as well. The seed is year·10000 + month·100 + day
// (20261218 for 18 December 2026), given to Trandom::SetSeed. The walk starts from the completed
// 4 × 4 with the empty cell at the bottom right (the taken panel is always panel 16, whatever
// the player's settings say) and takes ShuffleMoveCount(4 × 4) = 357 random steps of the empty
// cell (MoveRandom), as the start of a game does. Should it end at the completed board, it walks
// on one step at a time until it does not. (It cannot: after an odd number of steps the empty
// cell is never back at the bottom right. The rule says so all the same, so that a change of the
// step count cannot give a board with nothing to play.)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"

namespace plavendo {

// A day of the calendar, in the player's own time zone.
struct LocalDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const LocalDate&, const LocalDate&) = default;
    friend auto operator<=>(const LocalDate&, const LocalDate&) = default;
};

constexpr BoardSize kDailySize{4, 4};

// A date of the years 1..9999 that the calendar has (29 February only in a leap year).
bool IsDate(LocalDate date);
// The seed of the date's puzzle; a date that IsDate refuses raises RangeError.
int DailySeed(LocalDate date);
// The date's puzzle, by the rule above; a date that IsDate refuses raises RangeError.
Position DailyPuzzle(LocalDate date);

// The date of the system clock's local time, now.
LocalDate Today();

// "2026-12-18", as the history keeps a daily game's mark; nothing for a text that is not one
// such date.
std::string DateText(LocalDate date);
std::optional<LocalDate> ReadDateText(std::string_view text);

// The day after and the day before, across months and years.
LocalDate NextDay(LocalDate date);
LocalDate PreviousDay(LocalDate date);

// The days in a row on which the daily puzzle was played, ending today or, when today's has not
// been played yet, yesterday: 0 when neither was played. `played` holds the dates of the games
// in any order, repeated or not; a date after today (a clock set back) is not counted.
int DailyStreak(const std::vector<LocalDate>& played, LocalDate today);

}  // namespace plavendo
