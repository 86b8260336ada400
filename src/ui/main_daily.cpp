// The main window's 今日の問題: the day's own board, begun as a puzzle code's game is.
#include "core/daily.h"
#include "ui/image.h"
#include "ui/main.h"

namespace plavendo {

void TmainForm::dailyMenuClick() {
    // The date is read once: a game begun just before midnight is the puzzle of the day it was
    // begun on, however late it ends.
    const LocalDate today = Today();
    const Position position = DailyPuzzle(today);
    // Played at its own size, as a code's game is; the settings keep the player's size.
    MakePanelsOrNumbersFor(position.size);
    game.BeginAt(position, true, DateText(today));
    endedGameFile_.reset();
    game.BeginPlay();
}

}  // namespace plavendo
