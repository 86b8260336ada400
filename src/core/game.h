// The game in progress: its position, the moves that can be taken back, whether help was used,
// its time of play and its phase. Every way a game changes is one verb here; a window turns the
// player's input into one call and draws what the reports say. Nothing here knows a toolkit.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "best_times.h"
#include "board.h"
#include "data.h"
#include "history.h"
#include "puzzle.h"
#include "random.h"
#include "records.h"
#include "signal.h"

namespace plavendo {

// The phase of the game, as the menus and the dialogs that act differently during play see it.
enum TGameState : std::uint8_t { gsIdle = 0, gsStarting = 1, gsPlaying = 2, gsOver = 3 };

// Who made a move: the records and the assistant treat them differently.
enum class MoveKind {
    Player,    // a click or a key
    Help,      // a hint or the solution played to the end: the game is assisted from then on
    TakeBack,  // an undo: counted, but not itself recorded to take back
    Redo,      // what was taken back, played again
};

// A finished game, as the result window shows it.
struct GameResult {
    BoardSize size;
    std::int32_t steps = 0;
    std::int64_t elapsedMs = 0;
    bool assisted = false;  // help was used: nothing below is recorded
    bool fromCode = false;  // begun from a puzzle code: nothing below is recorded either
    bool fromLoad = false;  // play began at a load
    std::string daily;      // today's puzzle: its date ("2026-12-18"); empty for any other game
    std::optional<TRecordResult> record;  // the step record, for a game that was recorded
    std::optional<TimeResult> time;       // the best-time rule, likewise
    // The step record could not be written: it is kept in memory and the next write takes it.
    std::exception_ptr recordFailure;
};

class Game {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    // The records default to tables in memory; the program gives its own, which write the files.
    explicit Game(Clock now = SteadyClock(),
                  std::shared_ptr<Records> records = std::make_shared<MemoryRecords>());

    // The position and phase, under the names the rest of the program knows them by.
    const Board& board() const { return board_; }
    TCellHome emptyPos() const { return emptyPos_; }
    std::int32_t steps() const { return steps_; }
    TGameState gameState() const { return gameState_; }
    BoardSize size() const { return size_; }
    Position position() const { return {board_, emptyPos_, size_}; }
    // Where this game's play began: after its shuffle, or as it was loaded.
    const Position& startOfPlay() const { return startOfPlay_; }
    // startOfPlay names the game in play or the last one that reached play: false before any,
    // and while a new one is being set up.
    bool PlayBegan() const { return playBegan_; }
    bool assisted() const { return assisted_; }
    bool fromLoad() const { return fromLoad_; }
    bool fromCode() const { return fromCode_; }
    // The date of today's puzzle this game plays ("2026-12-18"); empty for any other game.
    const std::string& daily() const { return daily_; }
    bool CanTakeBack() const { return gameState_ == gsPlaying && !history_.Empty(); }
    bool CanRedo() const { return gameState_ == gsPlaying && history_.CanRedo(); }
    // The last game's result, from its completing move until the next start or load; nothing
    // after a give-up or a save.
    const std::optional<GameResult>& lastResult() const { return lastResult_; }

    // Milliseconds of play: from the start of play (or its first move, when the clock waits for
    // it) to the completing move or the end of the game.
    std::int64_t ElapsedMs() const;
    bool ClockRunning() const { return clockRunning_; }
    // Play has begun and the clock still stands where it began, until the first move.
    bool ClockWaiting() const { return clockWaits_; }
    // Whether the clock of a game stands at the start of play until its first move: a player
    // who studies the position first is not timed for it. Read at the start of play and at a
    // restart.
    bool clockFromFirstMove = false;

    // A new game on a board of `size`, before its shuffle: every panel home, no steps, the
    // taken panel's cell chosen as StartGame does, the clock at 0:00. Phase: starting.
    void BeginStart(BoardSize size, bool pickup, Trandom& rnd);
    // The random walk of the start, drawn on painter unless it is null.
    void Shuffle(Trandom& rnd, BoardPainter* painter);
    // The position of a saved game, with the time it had, whether it was helped and whether it
    // came from a puzzle code (so is still not recorded) and today's puzzle of which date it is.
    // A game the loader refuses raises FormatError and changes nothing. Phase: starting.
    void Load(const SavedGame& saved, std::int64_t elapsedMs, bool assisted, bool fromCode = false,
              std::string daily = {});
    // A game at the given position, without a shuffle: no steps, the clock at 0:00. A position
    // the loader would refuse raises FormatError and changes nothing. A game from a puzzle code
    // is played like any other but never recorded: a code can name a position one move from
    // home. Today's puzzle is such a game, marked with its date. Phase: starting.
    void BeginAt(const Position& position, bool fromCode = false, std::string daily = {});
    // The opening of play, the same after a start and a load: the clock runs on from where the
    // game stood (at its first move, with clockFromFirstMove), nothing can be taken back yet.
    // Phase: playing.
    void BeginPlay();

    // The move a press on `cell` asks for; nothing unless a game is in play and the cell is
    // next to the empty cell.
    std::optional<Move> MoveAt(TCellHome cell) const;
    std::optional<Move> MoveForArrow(Slide arrow, bool arrowsMoveGap) const;
    // Makes the move, reports it, and ends the game when it completes the board: the records
    // are judged (unless help was used) and the result reported. Refused (false, nothing
    // changed) outside play or when the move does not fit the position.
    bool Play(const Move& move, MoveKind kind = MoveKind::Player);
    // The line slide a press on `cell` asks for (LineMovesAt), as one stroke: every panel moved
    // counts a step. False, nothing changed, when the cell is not on the empty cell's line.
    bool PlayLine(TCellHome cell);
    // Takes the last stroke back, as a stroke that counts; false when there is none.
    bool TakeBack();
    // Plays again the stroke last taken back, counted; false when there is none to redo.
    bool Redo();
    // Back to where play began, with the steps and the time of play it had then; nothing to take
    // back or redo, and a clock that waited for the first move waits for it again. A game helped
    // once stays helped. False outside play.
    bool Restart();
    // Ends the game in play without a result: a give-up, or the end after a save.
    void GiveUp();
    // What game.dat holds for the game in play. One the loader would refuse raises FormatError.
    SavedGame Saved() const;

    // The reports, each heard by every listener connected to it, in order.
    Signal<const Stroke&, MoveKind> moved;  // the position has changed by the stroke
    Signal<> restarted;                     // the position is the start of play again
    Signal<std::int32_t> stepsChanged;
    Signal<TGameState> phaseChanged;
    Signal<const GameResult&> completed;  // after the phase has gone back to idle
    void DisconnectListeners();

    // The clock and the records that judge a finished game; tests give their own.
    Clock now;
    std::shared_ptr<Records> records;

    static Clock SteadyClock();

private:
    void Take(const SavedGame& saved, std::int64_t elapsedMs, bool assisted, bool fromLoad);
    // Makes the stroke's moves, reports them and ends the game when the last completes it.
    bool PlayStroke(const Stroke& stroke, MoveKind kind);
    void SetPhase(TGameState phase);
    void StopClock();
    void StartClock();
    // Where play began, the clock waits for the first move.
    void WaitForFirstMove();
    GameResult Finish();

    BoardSize size_;
    Board board_;
    TCellHome emptyPos_;
    std::int32_t steps_ = 0;
    TGameState gameState_ = gsIdle;
    Position startOfPlay_;
    MoveHistory history_;
    bool assisted_ = false;
    bool fromLoad_ = false;
    bool fromCode_ = false;
    std::string daily_;
    bool playBegan_ = false;
    std::int32_t startSteps_ = 0;
    std::int64_t startElapsedMs_ = 0;
    std::optional<GameResult> lastResult_;
    std::int64_t clockStart_ = 0;
    std::int64_t clockStopped_ = 0;
    bool clockRunning_ = false;
    bool clockWaits_ = false;
    bool clockWaitedAtStart_ = false;  // this play began with a waiting clock
};

// The pace of play, in steps a second; nothing before a second of play has gone by, when a rate
// would say more of chance than of the player.
std::optional<double> MovesPerSecond(std::int32_t steps, std::int64_t elapsedMs);

// The one game of the program.
extern Game game;

}  // namespace plavendo
