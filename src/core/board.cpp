// The board's size check and its range-checked cells.
#include "board.h"

#include <string>

#include "errors.h"

namespace plavendo {

namespace {

// Both ends count as inside; the size check and the cell check both rest on this test.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

bool IsBoardSize(int nx, int ny) {
    return InRange(nx, kMinCells, kMaxCells) && InRange(ny, kMinCells, kMaxCells);
}

void CheckBoardSize(int nx, int ny) {
    if (!IsBoardSize(nx, ny)) {
        throw RangeError(Tr("board", "盤の大きさ %1×%2 は使えません (3〜10 で指定してください)")
                             .With(nx)
                             .With(ny));
    }
}

std::size_t SizeSlot(int nx, int ny) {
    CheckBoardSize(nx, ny);
    // 3×3 gives 0, 4×3 gives 1 and 10×10 gives 7 * 8 + 7 = 63.
    return static_cast<std::size_t>((ny - kMinCells) * 8 + (nx - kMinCells));
}

// Cells beyond nx × ny keep their old homes, which comparing two Boards still sees.
void ResetBoard(Board& board, int nx, int ny) {
    for (int row = 1; row <= ny; ++row) {
        for (int col = 1; col <= nx; ++col) board.at(row, col) = {col, row};
    }
}

TCellHome& Board::at(int row, int col) {
    return const_cast<TCellHome&>(static_cast<const Board&>(*this).at(row, col));
}

const TCellHome& Board::at(int row, int col) const {
    // The limit is the full 10×10 store, not the size in play.
    if (!InRange(row, 1, kMaxCells) || !InRange(col, 1, kMaxCells)) {
        throw RangeError(Tr("board", "盤の位置が範囲外です: 行 %1, 列 %2").With(row).With(col));
    }
    // The stride stays 10 for every board width: row 2, column 3 is index 12.
    return cells_[static_cast<std::size_t>((row - 1) * kMaxCells + (col - 1))];
}

}  // namespace plavendo
