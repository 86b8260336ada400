// The board as a screen reader reads it: a table of the board's rows and columns whose cells are
// named by what lies in them (a panel's number, a picture panel's home, or the empty cell), say
// whether the panel is home, and can be pressed as a click there. The view tells of its changes
// through the functions here, once its cells have settled.
#pragma once

#include <QString>
#include <vector>

#include "core/board.h"

namespace plavendo {

class BoardView;

// Makes the toolkit ask us for the board view's accessible table; once, at start-up.
void InstallBoardAccessibility();

// What a screen reader says of a cell of the shown position: its panel's number, or its home
// as "c 列 r 行" for a picture panel, or 「空き」; and whether it is home.
QString CellName(const Position& shown, TCellHome cell, bool numbers);
QString CellDescription(const Position& shown, TCellHome cell);

// The cells' names have changed (the view has drawn them); the board is new as a whole (a new
// size, a shuffle, the completed picture: one reset, and new cells only for a new size); the
// focus cursor is on another cell.
void TellCellsChanged(BoardView& view, const std::vector<TCellHome>& cells);
void TellBoardChanged(BoardView& view);
void TellCursor(BoardView& view);

}  // namespace plavendo
