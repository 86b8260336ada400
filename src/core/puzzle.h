// The sliding-puzzle rules on plain values: which press moves a panel and where, the random walk
// of the empty cell that shuffles, the start of a game and the solved test. The game object
// (game.h) keeps its position in its members and passes them in; tests and tools keep theirs in
// locals.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board.h"
#include "random.h"

namespace plavendo {

// The way a panel slides into the empty cell; None when it cannot.
enum class Slide { None, Left, Right, Up, Down };

// The move rule: the direction in which the panel in `cell` slides into the empty cell.
Slide SlideDirection(TCellHome cell, TCellHome empty);

// True when the cell lies on the board. A size read from a foreign file never reaches past the
// stored array.
bool IsOnBoard(TCellHome cell, BoardSize size);

// One panel sliding into the empty cell.
struct Move {
    TCellHome from;   // the cell the panel leaves: the empty cell after the move
    TCellHome to;     // the empty cell it slides into
    TCellHome panel;  // the home of the panel that slides
    Slide direction = Slide::None;
    bool completes = false;  // the board is complete once the move is made
};

// The move a press on `cell` asks for, or nothing when the cell is off the board or not next to
// the empty cell.
std::optional<Move> MoveAt(const Board& board, TCellHome empty, BoardSize size, TCellHome cell);

// A line slide: a press on a panel in the empty cell's row or column slides it and every panel
// between it and the empty cell one cell toward the empty cell, as one stroke. The moves come in
// the order they are made, the panel next to the empty cell first; a stroke ends early at a move
// that completes the board, since the game ends there. Nothing off the line or off the board.
using Stroke = std::vector<Move>;
Stroke LineMovesAt(const Board& board, TCellHome empty, BoardSize size, TCellHome cell);

// A drag from the panel in `from` released over `to` asks for the line from `from` to the empty
// cell: the three on one row or column, `to` another cell than `from`, on the empty cell's side
// of it (at the empty cell or beyond it too: the pointer overshoots in a quick stroke).
bool DragsTowardEmpty(TCellHome from, TCellHome to, TCellHome empty);

// The move that slides a panel in `direction` (the panel on the far side of the empty cell), or
// nothing when there is no panel there.
std::optional<Move> MoveSliding(const Board& board, TCellHome empty, BoardSize size,
                                Slide direction);

// What an arrow key asks for: the panel next to the empty cell that slides in the arrow's
// direction (→ slides the panel left of the empty cell to the right), or, with arrowsMoveGap,
// the move that takes the empty cell the arrow's way. Nothing at an edge.
std::optional<Move> MoveForArrow(const Board& board, TCellHome empty, BoardSize size, Slide arrow,
                                 bool arrowsMoveGap);

// The opposite way.
Slide Reversed(Slide direction);

// Makes the move: the panel and the taken panel's home change cells, the empty cell follows and
// one step is counted. A move that is not next to the empty cell, or a count that would pass
// the largest step count, raises RangeError and changes nothing.
void ApplyMove(const Move& move, Board& board, TCellHome& empty, std::int32_t& steps);

// Where the shuffle's drawing goes; the main window draws on its surface, tests record.
class BoardPainter {
public:
    virtual ~BoardPainter() = default;
    virtual void DrawPanel(int row, int col) = 0;
    virtual void DrawSpace(int row, int col) = 0;
};

// A new game before its shuffle: every panel home, no steps, and the taken panel's cell, the
// bottom-right one or, with `pickup`, one the generator picks (column first, then row).
void StartGame(Board& board, TCellHome& empty, std::int32_t& steps, BoardSize size, bool pickup,
               Trandom& rnd);

// One random step of the empty cell; drawn on painter unless it is null. An empty cell off the
// board raises RangeError and changes nothing.
void MoveRandom(Board& board, TCellHome& empty, BoardSize size, Trandom& rnd,
                BoardPainter* painter);

// NX·NX·NY·NY + 101 random steps.
std::int32_t ShuffleMoveCount(BoardSize size);
void Shuffle(Board& board, TCellHome& empty, BoardSize size, Trandom& rnd, BoardPainter* painter);

bool IsComplete(const Board& board, BoardSize size);

}  // namespace plavendo
