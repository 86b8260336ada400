// The main window's history commands: 成績, the export of the history, and the shortest way shown
// for a stored game; and the mark a shown way leaves on the saved game it is help for.
#include <exception>
#include <optional>

#include "core/data.h"
#include "core/errors.h"
#include "core/formats.h"
#include "core/game.h"
#include "platform/application.h"
#include "platform/choosers.h"
#include "platform/ini_file.h"
#include "ui/game_history.h"
#include "ui/main.h"
#include "ui/replay.h"
#include "ui/statistics.h"

namespace plavendo {

namespace {

// game.dat as it stands; nothing where there is none or it cannot be read (then there is no
// saved game to play on either).
std::optional<SavedGame> SavedGameNow() {
    try {
        return LoadGame();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The shortest way is help: the saved game it was shown for is marked as helped, as a hint would
// have marked it, so that the way cannot be watched and then played as a record.
void MarkHelped(const SavedGame& saved) {
    const GameBytes bytes = EncodeGame(saved);
    GameExtras extras = SavedGameExtras(bytes);
    if (extras.assisted) return;
    extras.assisted = true;
    SaveGameExtras(extras, bytes);
}

}  // namespace

// For the game that ended last: game.dat holds it when it ended by a save or was loaded from it.
void TmainForm::MarkEndedGameFileHelped() {
    if (!endedGameFile_) return;
    const std::optional<SavedGame> saved = SavedGameNow();
    if (saved && EncodeGame(*saved) == *endedGameFile_) MarkHelped(*saved);
}

void TmainForm::statsMenuClick() {
    StatisticsForm->ShowFor(game.PlayBegan() ? game.size() : BoardSize{setting.NX, setting.NY});
}

void TmainForm::exportMenuClick() {
    if (!history) return;
    const std::optional<OpenFileAnswer> answer = saveFileChooser()(
        this, {QStringLiteral("plavendo-history.csv"), tr("CSV (*.csv)"), QString()});
    if (!answer) return;
    try {
        history->store().ExportCsv(answer->file.toStdString());
    } catch (const PlavendoError&) {
        ShowCurrentException();
    }
}

// For a stored game: game.dat holds it when it still stands where that game's play began.
void TmainForm::ShowShortestFrom(const Position& start) {
    if (!replay || game.gameState() != gsIdle) return;
    replay->Offer(start);
    replay->Toggle();
    const std::optional<SavedGame> saved = SavedGameNow();
    if (saved && saved->NX == start.size.nx && saved->NY == start.size.ny &&
        saved->board == start.board)
        MarkHelped(*saved);
}

}  // namespace plavendo
