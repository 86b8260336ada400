// The player's added choices, beyond the settings file: what the 追加設定 dialog shows and
// Plavendo.ini keeps. Plain values; the windows read them where they act.
#pragma once

#include "core/number_colors.h"

namespace plavendo {

// The language of every text the player sees. Japanese is the game's own; English is a translation.
enum class Language { Japanese, English };

struct Options {
    bool showClock = true;       // the time of play in the strip
    bool fitPicture = true;      // a picture whose board would not fit the screen is scaled down
    bool arrowsMoveGap = false;  // an arrow names where the empty cell goes, not the panel
    bool lineSlides = true;      // a press on a panel in the empty cell's line slides the line
    bool hover = false;          // the pointer entering a panel moves it as a press would
    bool clockFromFirstMove = false;  // the clock stands at the start of play until its first move
    Language language = Language::Japanese;
    NumberColors numberColors = NumberColors::Plain;  // the number panels' colours by stage
};

// The choices of this run: the defaults until the settings of the added options are read.
extern Options options;

}  // namespace plavendo
