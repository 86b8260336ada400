// The game's history: the recorder fed from the game's reports, each ended game stored at once.
#include "ui/game_history.h"

#include <utility>

namespace plavendo {

namespace {

StrokeKind KindOf(MoveKind kind) {
    switch (kind) {
    case MoveKind::Help:
        return StrokeKind::Help;
    case MoveKind::TakeBack:
        return StrokeKind::TakeBack;
    case MoveKind::Redo:
        return StrokeKind::Redo;
    case MoveKind::Player:
        break;
    }
    return StrokeKind::Player;
}

}  // namespace

std::optional<Text> GameHistory::Open(const std::filesystem::path& folder) {
    opened_ = true;
    return store_.Open(folder);
}

void GameHistory::PlayBegan(const Game& g) {
    saving_ = false;
    lastStored_.reset();
    // A loaded game's steps and time before the load are its own: they go on in the row.
    recorder_.Begin(g.startOfPlay(), g.steps(), g.fromLoad(), g.fromCode(), g.daily());
}

void GameHistory::Moved(const Stroke& stroke, MoveKind kind, std::int64_t atMs) {
    recorder_.Add(stroke, KindOf(kind), atMs);
}

void GameHistory::Ended(const Game& g, std::optional<int> shortest) {
    const bool saved = std::exchange(saving_, false);
    if (!recorder_.Began()) return;
    const std::optional<GameResult>& result = g.lastResult();
    GameRecord row = recorder_.Finish(result ? GameOutcome::Solved : GameOutcome::GaveUp,
                                      result ? result->steps : g.steps(),
                                      result ? result->elapsedMs : g.ElapsedMs(),
                                      result ? result->assisted : g.assisted(), shortest);
    // A save ends nothing: the game goes on from game.dat when it is loaded.
    if (saved || !opened_) return;
    if (std::optional<Text> warning = store_.Add(row); warning && warn) warn(*warning);
    lastStored_ = std::move(row);
    if (stored) stored(*lastStored_);
}

}  // namespace plavendo
