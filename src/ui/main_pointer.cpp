// The main window's pointer on the board: a press, a drag along a line, and the pointer's path
// when hover moves panels.
#include <QApplication>

#include "core/game.h"
#include "core/geometry.h"
#include "core/options.h"
#include "ui/assistant.h"
#include "ui/board_view.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/replay.h"
#include "ui/solve_replay.h"

namespace plavendo {

void TmainForm::FollowPointerOptions() {
    // Without hover, the board hears of the pointer only while a button is down, as before.
    boardView_->setMouseTracking(options.hover);
    hoverCell_.reset();
}

bool TmainForm::BoardBusy() const {
    return (replay && replay->Running()) || (solveReplay && solveReplay->Running()) ||
           (assistant && assistant->Playing());
}

void TmainForm::PressCell(TCellHome cell) {
    if (options.lineSlides) {
        game.PlayLine(cell);
    } else if (const std::optional<Move> move = game.MoveAt(cell)) {
        game.Play(*move);
    }
}

// A press stops the shortest way being shown, a stored game played again or a solution being
// played, and does nothing else; outside play it does nothing at all.
bool TmainForm::PressPlays() {
    if (replay && replay->Running()) {
        replay->Stop();
        return false;
    }
    if (solveReplay && solveReplay->Running()) {
        solveReplay->Stop();
        return false;
    }
    if (game.gameState() != gsPlaying) return false;
    if (assistant && assistant->Playing()) {
        assistant->StopPlaying();
        return false;
    }
    return true;
}

void TmainForm::FormMouseDown(int x, int y) {
    pressCell_.reset();
    if (!PressPlays()) return;
    const std::optional<TCellHome> cell =
        CellAt({x, y}, panelSet.panelSize, StripHeight(), game.size());
    if (!cell) return;
    const std::int32_t before = game.steps();
    PressCell(*cell);
    if (game.gameState() == gsPlaying && game.steps() == before) pressCell_ = cell;
}

void TmainForm::ActivateCell(TCellHome cell) {
    if (PressPlays()) PressCell(cell);
}

void TmainForm::FormMouseUp(int x, int y) {
    const std::optional<TCellHome> from = std::exchange(pressCell_, std::nullopt);
    if (!from || game.gameState() != gsPlaying || BoardBusy()) return;
    const std::optional<TCellHome> to =
        CellAt({x, y}, panelSet.panelSize, StripHeight(), game.size());
    // Let go where it was pressed, the press was a click and has done all it does.
    if (!to || !DragsTowardEmpty(*from, *to, game.emptyPos())) return;
    game.PlayLine(*from);
}

void TmainForm::FormMouseMove(std::optional<QPoint> at) {
    const std::optional<TCellHome> cell =
        at ? CellAt({at->x(), at->y()}, panelSet.panelSize, StripHeight(), game.size())
           : std::nullopt;
    // Only a cell entered acts: a pointer resting on a panel, or on the cell a slide has just
    // emptied under it, moves nothing more.
    if (cell == hoverCell_) return;
    hoverCell_ = cell;
    if (!cell || !options.hover || game.gameState() != gsPlaying || BoardBusy()) return;
    // A pointer passing over a window the player is not using, or one a dialog blocks, is not
    // playing it.
    if (!isActiveWindow() || QApplication::activeModalWidget()) return;
    PressCell(*cell);
}

}  // namespace plavendo
