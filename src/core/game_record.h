// A finished game as the history keeps it: one row of plain values, the strokes of its play in a
// short text, and the recorder that gathers both while the game is played.
//
// The strokes' text. Strokes are separated by one space; the empty text holds none. A stroke is
//     [kind] column row delta
// kind    nothing for the player's own stroke, h for help, u for a take-back, r for a redo;
// column, row
//         one character each, 1..9 or a for 10: the cell the empty cell stands in after the
//         stroke, which is the cell the player pressed (a line slide moves every panel between
//         it and the empty cell);
// delta   the milliseconds on the game's clock since the stroke before (the first: since the
//         clock's zero), in base 36 with the digits 0-9a-z, most significant first, 1 to 8
//         digits and no leading 0.
// So "32rs u3358" is a press on column 3, row 2 at 1.000 s, taken back 188 ms later.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"
#include "puzzle.h"

namespace plavendo {

// How a game that reached play ended. A save or a quit ends nothing.
enum class GameOutcome { Solved, GaveUp };

// Who made a stroke, as the text marks it.
enum class StrokeKind { Player, Help, TakeBack, Redo };

struct TimedStroke {
    TCellHome cell;         // where the empty cell is once the stroke is made
    std::int64_t atMs = 0;  // the game's clock when it was made
    StrokeKind kind = StrokeKind::Player;
    friend bool operator==(const TimedStroke&, const TimedStroke&) = default;
};

// One row of the history.
struct GameRecord {
    std::int64_t id = 0;     // given by the store; 0 until stored
    std::string finishedAt;  // UTC, ISO 8601: "2026-12-16T12:00:00.250Z"
    BoardSize size;
    GameOutcome result = GameOutcome::Solved;
    std::int32_t steps = 0;   // as the strip showed them at the end, those before a load included
    std::int64_t timeMs = 0;  // the time of play, likewise
    bool assisted = false;    // help was used
    bool fromCode = false;    // begun from a puzzle code
    bool fromLoad = false;    // play began at a load
    std::string startCode;    // the puzzle code of the position where play began
    std::int32_t startSteps = 0;  // the steps the game had then (0 unless it was loaded)
    std::optional<int> optimal;   // the shortest length from there, where the solver gives one
    std::string moves;            // every stroke since play began, in the text above
    // Today's puzzle: the date it was of ("2026-12-18"); empty for any other game. Such a game
    // is begun from a code as well.
    std::string daily;
    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// The text of the strokes. A time before the one of the stroke before, a negative one, a time
// past kLongestMovesMs or a cell outside 1..10 raises RangeError: the text cannot hold it.
std::string WriteMoves(const std::vector<TimedStroke>& strokes);
constexpr std::int64_t kLongestMovesMs = 1'000'000'000'000'000;  // far beyond any game
// The strokes of a text; FormatError, saying which stroke and what is wrong with it, for a text
// that is not one WriteMoves writes or names a cell outside `size`.
std::vector<TimedStroke> ReadMoves(std::string_view text, BoardSize size);

// The strokes made again from `start`: the position at the end and the steps they count (a line
// slide counts every panel it moves). FormatError, naming the stroke, for one that is not on the
// empty cell's row or column, or that comes after the board was complete.
struct Replayed {
    Position end;
    std::int32_t steps = 0;
};
Replayed ReplayStrokes(const Position& start, const std::vector<TimedStroke>& strokes);

// "2026-12-16T12:00:00.250Z".
std::string UtcIsoText(std::chrono::system_clock::time_point when);
const char* OutcomeName(GameOutcome outcome);  // "solved", "gave_up"
std::optional<GameOutcome> OutcomeNamed(std::string_view name);

// Gathers a game's record while it is played: told where play began and of every stroke, it
// gives the whole row when the game ends.
class GameRecorder {
public:
    // Play begins (after the shuffle, from a code, or at a load) at `start`, with the steps the
    // game had then; `daily` is the date of today's puzzle it plays, or empty.
    void Begin(const Position& start, std::int32_t steps, bool fromLoad, bool fromCode,
               std::string daily = {});
    // A stroke made at `atMs` on the game's clock. Ignored before Begin.
    void Add(const Stroke& stroke, StrokeKind kind, std::int64_t atMs);
    // Back to where play began: the game's clock goes back too, so what was played is forgotten.
    void Restart() { strokes_.clear(); }
    bool Began() const { return began_; }
    const std::vector<TimedStroke>& strokes() const { return strokes_; }

    // The row of the game that ended now; the recorder is then empty until the next Begin.
    GameRecord Finish(
        GameOutcome result, std::int32_t steps, std::int64_t timeMs, bool assisted,
        std::optional<int> optimal,
        std::chrono::system_clock::time_point finishedAt = std::chrono::system_clock::now());

private:
    bool began_ = false;
    Position start_;
    std::int32_t startSteps_ = 0;
    bool fromLoad_ = false;
    bool fromCode_ = false;
    std::string daily_;
    std::vector<TimedStroke> strokes_;
};

}  // namespace plavendo
