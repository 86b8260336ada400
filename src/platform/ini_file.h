// Plavendo.ini in the data folder: the added options, the best times and the saved game's clock,
// kept beside the three files through the toolkit's INI settings. The core sees plain values:
// `options` and `bestTimes` are read here at start-up and written here when they change.
//
// No trouble with the file raises: one that is missing or broken gives the defaults for what it
// lacks and is left as it is until the next change; one that cannot be written leaves the values
// in memory for the rest of the run, and the player is told so once. A board size outside
// 3..10 raises RangeError, as the tables themselves do.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include <QString>

#include "core/best_times.h"

namespace plavendo {

constexpr const char* kIniFileName = "Plavendo.ini";

// Reads [Options] into options and [BestTime] into bestTimes, each value that is missing, of the
// wrong type or out of range at its default.
void LoadIni();

// Writes [Options] from options.
void SaveOptions();

// Judges a finished game's time against the best kept for its size, counting what another copy
// of the program has written meanwhile, and writes it when it is a best.
TimeResult RecordBestTime(int nx, int ny, std::int64_t elapsedMs, bool assisted);

// SHA-256 of a saved game's bytes, in lower-case hex.
std::string GameFingerprint(std::span<const std::uint8_t> gameBytes);
// What a saved game keeps beside game.dat: its clock, and whether help was used in it.
struct GameExtras {
    std::int64_t elapsedMs = 0;
    bool assisted = false;
    bool fromCode = false;  // begun from a puzzle code: played on, never recorded
    std::string daily{};    // today's puzzle: its date ("2026-12-18"); empty for any other game
    friend bool operator==(const GameExtras&, const GameExtras&) = default;
};
// Keeps the extras of the game just saved, with the fingerprint of the bytes written.
void SaveGameExtras(const GameExtras& extras, std::span<const std::uint8_t> gameBytes);
// The extras kept for a saved game with these bytes; the defaults (0:00, no help) when none are
// kept for them (a game.dat written by something else, or changed since).
GameExtras SavedGameExtras(std::span<const std::uint8_t> gameBytes);

// How a failed write reaches the player, once per run; a warning box unless a test replaces it.
extern std::function<void(const QString& text)> iniWriteFailed;
// Starts a new run as far as that message goes: the next failed write is told again.
void ForgetIniWriteFailure();

}  // namespace plavendo
