// The game object: every change of the game in progress goes through one of its verbs.
#include "game.h"

#include <chrono>
#include <limits>
#include <utility>

#include "errors.h"
#include "formats.h"

namespace plavendo {

Game game;

Game::Game(Clock clock, std::shared_ptr<Records> kept)
    : now(std::move(clock)), records(std::move(kept)) {}

Game::Clock Game::SteadyClock() {
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
}

std::int64_t Game::ElapsedMs() const { return clockRunning_ ? now() - clockStart_ : clockStopped_; }

void Game::DisconnectListeners() {
    moved.DisconnectAll();
    restarted.DisconnectAll();
    stepsChanged.DisconnectAll();
    phaseChanged.DisconnectAll();
    completed.DisconnectAll();
}

void Game::SetPhase(TGameState phase) {
    gameState_ = phase;
    phaseChanged(phase);
}

void Game::StopClock() {
    if (clockRunning_) clockStopped_ = now() - clockStart_;
    clockRunning_ = false;
    clockWaits_ = false;
}

void Game::StartClock() {
    clockStart_ = now() - clockStopped_;
    clockRunning_ = true;
    clockWaits_ = false;
}

void Game::WaitForFirstMove() {
    clockRunning_ = false;
    clockWaits_ = true;
}

std::optional<double> MovesPerSecond(std::int32_t steps, std::int64_t elapsedMs) {
    if (elapsedMs < 1000) return std::nullopt;
    return static_cast<double>(steps) * 1000.0 / static_cast<double>(elapsedMs);
}

void Game::BeginStart(BoardSize size, bool pickup, Trandom& rnd) {
    CheckBoardSize(size.nx, size.ny);
    size_ = size;
    StartGame(board_, emptyPos_, steps_, size_, pickup, rnd);
    history_.Clear();  // the shuffle is no move of the player's, to take back
    assisted_ = false;
    fromLoad_ = false;
    fromCode_ = false;
    daily_.clear();
    playBegan_ = false;
    lastResult_.reset();
    // The last game's time is not this one's, during the start pause either.
    clockRunning_ = false;
    clockWaits_ = false;
    clockStopped_ = 0;
    SetPhase(gsStarting);
    stepsChanged(steps_);
}

void Game::Shuffle(Trandom& rnd, BoardPainter* painter) {
    plavendo::Shuffle(board_, emptyPos_, size_, rnd, painter);
}

void Game::Load(const SavedGame& saved, std::int64_t elapsedMs, bool assisted, bool fromCode,
                std::string daily) {
    Take(saved, elapsedMs, assisted, true);
    fromCode_ = fromCode;
    daily_ = std::move(daily);
}

void Game::BeginAt(const Position& position, bool fromCode, std::string daily) {
    Take({position.size.nx, position.size.ny, position.board, position.empty, 0}, 0, false, false);
    fromCode_ = fromCode;
    daily_ = std::move(daily);
}

void Game::Take(const SavedGame& saved, std::int64_t elapsedMs, bool assisted, bool fromLoad) {
    if (const std::optional<Text> fault = GameFault(saved)) throw FormatError(*fault);
    size_ = {saved.NX, saved.NY};
    board_ = saved.board;
    emptyPos_ = saved.emptyPos;
    steps_ = saved.steps;
    history_.Clear();  // game.dat holds no history
    assisted_ = assisted;
    fromLoad_ = fromLoad;
    fromCode_ = false;
    daily_.clear();
    playBegan_ = false;
    lastResult_.reset();
    clockRunning_ = false;
    clockWaits_ = false;
    clockStopped_ = IsKeptTime(elapsedMs) ? elapsedMs : 0;
    SetPhase(gsStarting);
    stepsChanged(steps_);
}

void Game::BeginPlay() {
    startOfPlay_ = position();
    playBegan_ = true;
    startSteps_ = steps_;
    startElapsedMs_ = clockStopped_;
    history_.Clear();
    clockWaitedAtStart_ = clockFromFirstMove;
    if (clockWaitedAtStart_)
        WaitForFirstMove();
    else
        StartClock();
    SetPhase(gsPlaying);
}

std::optional<Move> Game::MoveAt(TCellHome cell) const {
    if (gameState_ != gsPlaying) return std::nullopt;
    return plavendo::MoveAt(board_, emptyPos_, size_, cell);
}

std::optional<Move> Game::MoveForArrow(Slide arrow, bool arrowsMoveGap) const {
    if (gameState_ != gsPlaying) return std::nullopt;
    return plavendo::MoveForArrow(board_, emptyPos_, size_, arrow, arrowsMoveGap);
}

bool Game::Play(const Move& asked, MoveKind kind) {
    // Judged again on the position as it is now: a move worked out before another one landed
    // (a late hint, a queued press) no longer fits and changes nothing.
    const std::optional<Move> move = MoveAt(asked.from);
    if (!move || move->to != asked.to) return false;
    return PlayStroke({*move}, kind);
}

bool Game::PlayLine(TCellHome cell) {
    if (gameState_ != gsPlaying) return false;
    const Stroke stroke = LineMovesAt(board_, emptyPos_, size_, cell);
    return !stroke.empty() && PlayStroke(stroke, MoveKind::Player);
}

bool Game::PlayStroke(const Stroke& stroke, MoveKind kind) {
    // The board, the empty cell and the count change together, before anyone draws the stroke.
    // A count that would pass the largest raises before the first move is made.
    if (steps_ >
        std::numeric_limits<std::int32_t>::max() - static_cast<std::int32_t>(stroke.size()))
        throw RangeError(Tr("game", "手数が上限に達しました"));
    // The first move starts the clock before its slide, which is timed as every other is.
    if (clockWaits_) StartClock();
    for (const Move& move : stroke) ApplyMove(move, board_, emptyPos_, steps_);
    if (kind == MoveKind::Help) assisted_ = true;
    if (kind == MoveKind::Player || kind == MoveKind::Help) history_.Record(stroke);
    moved(stroke, kind);
    stepsChanged(steps_);
    if (!stroke.back().completes) return true;

    StopClock();  // the completing move, slide and all, is the last one timed
    // Over: the completed picture takes the board, so there is no empty cell any more.
    gameState_ = gsOver;
    emptyPos_ = {0, 0};
    lastResult_ = Finish();
    const GameResult result = *lastResult_;
    SetPhase(gsIdle);
    completed(result);
    return true;
}

GameResult Game::Finish() {
    GameResult r;
    r.size = size_;
    r.steps = steps_;
    r.elapsedMs = ElapsedMs();
    r.assisted = assisted_;
    r.fromCode = fromCode_;
    r.fromLoad = fromLoad_;
    r.daily = daily_;
    if (!assisted_ && !fromCode_) {
        // A record that cannot be kept must not cost the player the result: the failure goes
        // with it.
        r.record = records->CheckSteps(size_, steps_, &r.recordFailure);
        r.time = records->KeepTime(size_, r.elapsedMs);
    }
    return r;
}

bool Game::TakeBack() {
    if (gameState_ != gsPlaying) return false;
    const std::optional<Stroke> back = history_.TakeBack(board_, emptyPos_, size_);
    return back && PlayStroke(*back, MoveKind::TakeBack);
}

bool Game::Redo() {
    if (gameState_ != gsPlaying) return false;
    const std::optional<Stroke> again = history_.Redo(board_, emptyPos_, size_);
    return again && PlayStroke(*again, MoveKind::Redo);
}

bool Game::Restart() {
    if (gameState_ != gsPlaying) return false;
    board_ = startOfPlay_.board;
    emptyPos_ = startOfPlay_.empty;
    steps_ = startSteps_;
    history_.Clear();
    clockStopped_ = startElapsedMs_;
    if (clockWaitedAtStart_)
        WaitForFirstMove();
    else
        StartClock();
    restarted();
    stepsChanged(steps_);
    return true;
}

void Game::GiveUp() {
    if (gameState_ != gsPlaying && gameState_ != gsStarting) return;
    StopClock();
    gameState_ = gsOver;
    lastResult_.reset();
    SetPhase(gsIdle);
}

SavedGame Game::Saved() const {
    SavedGame saved{size_.nx, size_.ny, board_, emptyPos_, steps_};
    // A file the loader refuses would cost the player the saved game it replaces.
    if (const std::optional<Text> fault = GameFault(saved))
        throw FormatError(Tr("saved game", "このゲームは保存できません: %1").With(*fault));
    return saved;
}

}  // namespace plavendo
