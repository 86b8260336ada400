// The sliding-puzzle rules on the board of data.h: which click moves a panel, the random walk
// of the empty cell that shuffles, and the solved test.
#pragma once

#include <cstdint>

#include "data.h"

namespace plavendo {

// The way a clicked panel slides into the empty cell; None when the click moves nothing.
enum class Slide { None, Left, Right, Up, Down };

// The move rule: the direction in which the panel at (col, row) slides into the empty cell.
Slide SlideDirection(int col, int row, TCellHome empty);

// Where the shuffle's drawing goes; the main window draws on its surface, tests record.
class BoardPainter {
public:
    virtual ~BoardPainter() = default;
    virtual void DrawPanel(int row, int col) = 0;
    virtual void DrawSpace(int row, int col) = 0;
};

// True when (col, row) lies on the current NX × NY board.
bool IsOnBoard(int col, int row);

// One random step of the empty cell; drawn on painter when setting.shuffle is on.
void MoveRandom(BoardPainter* painter);

// NX·NX·NY·NY + 101 random steps.
std::int32_t ShuffleMoveCount(int nx, int ny);
void Shuffle(BoardPainter* painter);

bool IsComplete();

}  // namespace plavendo
