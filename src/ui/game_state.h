// The state of the game, owned by the main window and read by the dialogs that act differently
// while a game runs (the music switches).
#pragma once

#include <cstdint>

namespace plavendo {

enum TGameState : std::uint8_t { gsIdle = 0, gsStarting = 1, gsPlaying = 2, gsOver = 3 };
extern TGameState gameState;  // defined in main.cpp

}  // namespace plavendo
