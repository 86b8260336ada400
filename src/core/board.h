// The board's own types: its size limits, a cell, the home of the panel in every cell, and a
// position (board, empty cell and size) as a value. No state lives here; the game keeps its own
// position, and the rules take one as argument.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plavendo {

constexpr int kMinCells = 3;   // smallest number of panels across or down
constexpr int kMaxCells = 10;  // largest number of panels across or down

// Panels across and down of the board being played.
struct BoardSize {
    int nx = 0;
    int ny = 0;
    friend bool operator==(const BoardSize&, const BoardSize&) = default;
};

// True when nx × ny is a board the game plays (3..10 each way).
bool IsBoardSize(int nx, int ny);
// Raises RangeError, naming the size, unless IsBoardSize holds.
void CheckBoardSize(int nx, int ny);
// Where the board nx × ny stands in a table of the 64 sizes (the records, the best times): row
// NY = 3 first, within it NX = 3 first. A size outside 3..10 raises RangeError.
std::size_t SizeSlot(int nx, int ny);

struct TCellHome {
    std::int32_t x = 0;  // column
    std::int32_t y = 0;  // row
    friend bool operator==(const TCellHome&, const TCellHome&) = default;
};

// The home of the panel in each cell, rows and columns 1..10; every access is range-checked.
class Board {
public:
    TCellHome& at(int row, int col);
    const TCellHome& at(int row, int col) const;
    TCellHome& operator()(int row, int col) { return at(row, col); }
    const TCellHome& operator()(int row, int col) const { return at(row, col); }
    friend bool operator==(const Board&, const Board&) = default;

private:
    std::array<TCellHome, kMaxCells * kMaxCells> cells_{};
};

// Every used cell of an nx × ny board holds its own home.
void ResetBoard(Board& board, int nx, int ny);

// A position of the puzzle as a value: what the solver, the tools and the tests pass around.
struct Position {
    Board board;
    TCellHome empty;
    BoardSize size;
    friend bool operator==(const Position&, const Position&) = default;
};

// Panels are numbered from 1 along the rows of their homes, as number panels show them.
constexpr TCellHome HomeOfNumber(int number, int nx) {
    return {(number - 1) % nx + 1, (number - 1) / nx + 1};
}
constexpr int NumberOfHome(TCellHome home, int nx) { return (home.y - 1) * nx + home.x; }

}  // namespace plavendo
