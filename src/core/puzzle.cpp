// The sliding-puzzle rules: the move rule and the move itself, the start, the shuffle's random
// walk and the solved test, all on the position they are given.
#include "puzzle.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "errors.h"

namespace plavendo {

namespace {

// The clamp keeps loops and bounds tests inside the stored array whatever size is given; a
// negative side counts as no columns at all.
int UsedColumns(BoardSize size) { return std::clamp(size.nx, 0, kMaxCells); }
int UsedRows(BoardSize size) { return std::clamp(size.ny, 0, kMaxCells); }

std::string CellText(TCellHome cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// The cell a panel must come from to slide into the empty cell in `direction`.
std::optional<TCellHome> CellSlidingInto(TCellHome empty, Slide direction) {
    // The result may lie off the board when the empty cell is at an edge; MoveAt turns that away.
    switch (direction) {
    case Slide::Left:
        return TCellHome{empty.x + 1, empty.y};
    case Slide::Right:
        return TCellHome{empty.x - 1, empty.y};
    case Slide::Up:
        return TCellHome{empty.x, empty.y + 1};
    case Slide::Down:
        return TCellHome{empty.x, empty.y - 1};
    case Slide::None:
        break;
    }
    return std::nullopt;
}

}  // namespace

Slide SlideDirection(TCellHome cell, TCellHome empty) {
    // Wide arithmetic: a stored empty cell may hold any 32-bit value.
    const long long dx = static_cast<long long>(cell.x) - empty.x;
    const long long dy = static_cast<long long>(cell.y) - empty.y;
    // Rows grow downward, so dy == -1 means that the panel is above the empty cell and slides down
    // into it.
    if (dx == 0 && dy == -1) return Slide::Down;
    if (dx == 0 && dy == 1) return Slide::Up;
    if (dy == 0 && dx == -1) return Slide::Right;
    if (dy == 0 && dx == 1) return Slide::Left;
    return Slide::None;
}

bool IsOnBoard(TCellHome cell, BoardSize size) {
    return cell.x >= 1 && cell.x <= UsedColumns(size) && cell.y >= 1 && cell.y <= UsedRows(size);
}

// The move is tried on a copy to learn whether it completes the board; the caller's board stays as
// it is until ApplyMove.
std::optional<Move> MoveAt(const Board& board, TCellHome empty, BoardSize size, TCellHome cell) {
    if (!IsOnBoard(cell, size) || !IsOnBoard(empty, size)) return std::nullopt;
    const Slide direction = SlideDirection(cell, empty);
    if (direction == Slide::None) return std::nullopt;

    // The board is indexed row first, so y comes before x here and in every swap.
    Move move{cell, empty, board(cell.y, cell.x), direction, false};
    Board after = board;
    std::swap(after(cell.y, cell.x), after(empty.y, empty.x));
    move.completes = IsComplete(after, size);
    return move;
}

Stroke LineMovesAt(const Board& board, TCellHome empty, BoardSize size, TCellHome cell) {
    Stroke stroke;
    if (!IsOnBoard(cell, size) || !IsOnBoard(empty, size) || cell == empty) return stroke;
    if (cell.x != empty.x && cell.y != empty.y) return stroke;
    // One of the two parts is zero, since the cells share a row or a column. The step leads from
    // the empty cell toward the pressed one.
    const TCellHome step{cell.x > empty.x   ? 1
                         : cell.x < empty.x ? -1
                                            : 0,
                         cell.y > empty.y   ? 1
                         : cell.y < empty.y ? -1
                                            : 0};
    // The stroke is played on a copy, because each move starts from the position the one before it
    // left. With the empty cell at (4, 2) and a press on (1, 2), the panels leave (3, 2), (2, 2)
    // and (1, 2) in that order.
    Board after = board;
    TCellHome gap = empty;
    // ApplyMove needs a counter; this one is thrown away, and the real steps are counted when the
    // stroke is made.
    std::int32_t counted = 0;
    while (gap != cell) {
        // The move always exists: the next cell is beside the gap and lies between two cells
        // already found to be on the board.
        const std::optional<Move> move = MoveAt(after, gap, size, {gap.x + step.x, gap.y + step.y});
        ApplyMove(*move, after, gap, counted);
        stroke.push_back(*move);
        if (move->completes) break;
    }
    return stroke;
}

// Only the side matters, not the distance: from (1, 2) with the empty cell at (3, 2), a release at
// (2, 2), (3, 2) or (4, 2) counts, while one at (1, 3) is off the line.
bool DragsTowardEmpty(TCellHome from, TCellHome to, TCellHome empty) {
    const auto sign = [](int d) { return (d > 0) - (d < 0); };
    if (from == empty || to == from) return false;
    if (from.y == empty.y && to.y == from.y) return sign(to.x - from.x) == sign(empty.x - from.x);
    if (from.x == empty.x && to.x == from.x) return sign(to.y - from.y) == sign(empty.y - from.y);
    return false;
}

std::optional<Move> MoveSliding(const Board& board, TCellHome empty, BoardSize size,
                                Slide direction) {
    const std::optional<TCellHome> from = CellSlidingInto(empty, direction);
    if (!from) return std::nullopt;
    return MoveAt(board, empty, size, *from);
}

Slide Reversed(Slide direction) {
    switch (direction) {
    case Slide::Left:
        return Slide::Right;
    case Slide::Right:
        return Slide::Left;
    case Slide::Up:
        return Slide::Down;
    case Slide::Down:
        return Slide::Up;
    case Slide::None:
        break;
    }
    return Slide::None;
}

std::optional<Move> MoveForArrow(const Board& board, TCellHome empty, BoardSize size, Slide arrow,
                                 bool arrowsMoveGap) {
    // The empty cell travels against the panel, so sending it right means sliding the panel on its
    // right to the left.
    return MoveSliding(board, empty, size, arrowsMoveGap ? Reversed(arrow) : arrow);
}

void ApplyMove(const Move& move, Board& board, TCellHome& empty, std::int32_t& steps) {
    // Both tests for errors come before any change, so a throw leaves the position whole.
    // Requiring move.to to be the present empty cell refuses a move worked out for an earlier
    // position. No size is known here, so the caller must bring cells that are on the board, as
    // MoveAt does.
    if (move.to != empty || SlideDirection(move.from, empty) == Slide::None) {
        throw RangeError(Tr("board", "マス %1 のパネルは空きマス %2 の隣にありません")
                             .With(CellText(move.from))
                             .With(CellText(empty)));
    }
    if (steps >= std::numeric_limits<std::int32_t>::max()) {
        throw RangeError(Tr("game", "ステップ数がこれ以上数えられません"));
    }
    std::swap(board(move.from.y, move.from.x), board(empty.y, empty.x));
    empty = move.from;
    ++steps;
}

void StartGame(Board& board, TCellHome& empty, std::int32_t& steps, BoardSize size, bool pickup,
               Trandom& rnd) {
    ResetBoard(board, size.nx, size.ny);
    if (pickup) {
        // The order of these two draws matters: swapping them would give another cell from the
        // same random sequence.
        empty.x = rnd.NextInt(size.nx) + 1;
        empty.y = rnd.NextInt(size.ny) + 1;
    } else {
        empty = {size.nx, size.ny};
    }
    steps = 0;
}

void MoveRandom(Board& board, TCellHome& empty, BoardSize size, Trandom& rnd,
                BoardPainter* painter) {
    if (!IsOnBoard(empty, size)) {
        throw RangeError(Tr("board", "空きマスの位置 %1 が盤の外です").With(CellText(empty)));
    }
    const int ex = empty.x;
    const int ey = empty.y;
    TCellHome candidates[4];
    int count = 0;
    // The order left, right, up, down ties each random index to a direction, so changing it
    // changes the shuffle a given sequence produces. A corner offers two candidates, an edge
    // three, an inner cell four.
    if (ex > 1) candidates[count++] = {ex - 1, ey};
    if (ex < UsedColumns(size)) candidates[count++] = {ex + 1, ey};
    if (ey > 1) candidates[count++] = {ex, ey - 1};
    if (ey < UsedRows(size)) candidates[count++] = {ex, ey + 1};

    const TCellHome picked = candidates[rnd.NextInt(count)];
    std::swap(board(ey, ex), board(picked.y, picked.x));
    empty = picked;
    if (painter != nullptr) {
        // Drawing comes after the swap and the update of empty, so a painter that looks at the
        // position sees the new one. The old empty cell now holds a panel.
        painter->DrawPanel(ey, ex);
        painter->DrawSpace(picked.y, picked.x);
    }
}

std::int32_t ShuffleMoveCount(BoardSize size) {
    CheckBoardSize(size.nx, size.ny);
    // A 3 × 3 board gives 81 + 101 = 182 steps, a 10 × 10 board 10101.
    return size.nx * size.nx * size.ny * size.ny + 101;
}

void Shuffle(Board& board, TCellHome& empty, BoardSize size, Trandom& rnd, BoardPainter* painter) {
    const std::int32_t moves = ShuffleMoveCount(size);
    // Each step is a legal move, so a board that could be solved before the walk can still be
    // solved after it.
    for (std::int32_t i = 0; i < moves; ++i) MoveRandom(board, empty, size, rnd, painter);
}

// The empty cell need not be passed: the taken panel's home is stored there like any other, so
// when every cell holds its own home the empty cell is in its place too.
bool IsComplete(const Board& board, BoardSize size) {
    for (int row = 1; row <= UsedRows(size); ++row) {
        for (int col = 1; col <= UsedColumns(size); ++col) {
            if (board(row, col) != TCellHome{col, row}) return false;
        }
    }
    return true;
}

}  // namespace plavendo
