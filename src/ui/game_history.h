// The history of the games played in this program: the store that keeps them and the recorder
// that follows the game in play, told by the game's reports (CreateForms connects them) and
// by the main window of a save, which ends play without ending the game.
#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/game.h"
#include "core/game_record.h"
#include "core/text.h"
#include "platform/history_store.h"

namespace plavendo {

class GameHistory : public QObject {
public:
    explicit GameHistory(QObject* parent = nullptr) : QObject(parent) {}

    // Opens the store in the data folder, once it is settled. Until then nothing is stored: a
    // window test that never opens it plays its games without a history.
    std::optional<Text> Open(const std::filesystem::path& folder);
    bool Opened() const { return opened_; }
    HistoryStore& store() { return store_; }

    // The game's reports.
    void PlayBegan(const Game& g);
    void Moved(const Stroke& stroke, MoveKind kind, std::int64_t atMs);
    void Restarted() { recorder_.Restart(); }
    // Play has ended (the phase back to idle): a completion or a give-up is stored, with the
    // shortest length when it is known by now.
    void Ended(const Game& g, std::optional<int> shortest);
    // The game in play is being saved: the end that follows is not a give-up, and the loaded
    // game is stored when it ends.
    void Saving() { saving_ = true; }

    // A warning to show (the store's one); a stored row, after it is in the store.
    std::function<void(const Text&)> warn;
    std::function<void(const GameRecord&)> stored;

    // The row the last Ended stored, for the result dialog that follows.
    const std::optional<GameRecord>& lastStored() const { return lastStored_; }

private:
    HistoryStore store_;
    GameRecorder recorder_;
    bool opened_ = false;
    bool saving_ = false;
    std::optional<GameRecord> lastStored_;
};

}  // namespace plavendo
