// The sliding-puzzle rules: the move rule, the shuffle's random walk and the solved test.
#include "puzzle.h"

#include <algorithm>
#include <string>

#include "errors.h"
#include "startup.h"

namespace plavendo {

namespace {

// The board's used size; a setting read from a foreign file never reaches past the array.
int UsedColumns() { return std::clamp<int>(setting.NX, 0, kMaxCells); }
int UsedRows() { return std::clamp<int>(setting.NY, 0, kMaxCells); }

}  // namespace

Slide SlideDirection(int col, int row, TCellHome empty)
{
    // Wide arithmetic: a stored empty cell may hold any 32-bit value.
    const long long dx = static_cast<long long>(col) - empty.x;
    const long long dy = static_cast<long long>(row) - empty.y;
    if (dx == 0 && dy == -1) return Slide::Down;
    if (dx == 0 && dy == 1) return Slide::Up;
    if (dy == 0 && dx == -1) return Slide::Right;
    if (dy == 0 && dx == 1) return Slide::Left;
    return Slide::None;
}

bool IsOnBoard(int col, int row)
{
    return col >= 1 && col <= UsedColumns() && row >= 1 && row <= UsedRows();
}

void MoveRandom(BoardPainter* painter)
{
    const int ex = emptyPos.x;
    const int ey = emptyPos.y;
    if (!IsOnBoard(ex, ey)) {
        throw RangeError("空きマスの位置 (" + std::to_string(ex) + ", " + std::to_string(ey) +
                         ") が盤の外です");
    }
    TCellHome candidates[4];
    int count = 0;
    if (ex > 1) candidates[count++] = {ex - 1, ey};
    if (ex < UsedColumns()) candidates[count++] = {ex + 1, ey};
    if (ey > 1) candidates[count++] = {ex, ey - 1};
    if (ey < UsedRows()) candidates[count++] = {ex, ey + 1};

    const TCellHome picked = candidates[rnd.NextInt(count)];
    std::swap(board(ey, ex), board(picked.y, picked.x));
    if (setting.shuffle && painter != nullptr) {
        painter->DrawPanel(ey, ex);
        painter->DrawSpace(picked.y, picked.x);
    }
    emptyPos = picked;
}

std::int32_t ShuffleMoveCount(int nx, int ny)
{
    if (nx < kMinCells || nx > kMaxCells || ny < kMinCells || ny > kMaxCells) {
        throw RangeError("盤の大きさ " + std::to_string(nx) + " × " + std::to_string(ny) +
                         " は 3〜10 の範囲外です");
    }
    return nx * nx * ny * ny + 101;
}

void Shuffle(BoardPainter* painter)
{
    const std::int32_t moves = ShuffleMoveCount(setting.NX, setting.NY);
    for (std::int32_t i = 0; i < moves; ++i) MoveRandom(painter);
}

bool IsComplete()
{
    for (int row = 1; row <= UsedRows(); ++row) {
        for (int col = 1; col <= UsedColumns(); ++col) {
            if (board(row, col) != TCellHome{col, row}) return false;
        }
    }
    return true;
}

}  // namespace plavendo
