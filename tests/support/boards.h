// Boards written as short strings for the tests: rows split by '/', cells by blanks, each the
// number of its panel counted from 1 along the rows of its home, '_' for the empty cell. The
// number missing from the string is the taken panel, which the empty cell holds:
// "1 2 3/4 _ 6/7 5 8" is a 3 × 3 board one move from solved, its empty cell at (2, 2).
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/data.h"
#include "core/puzzle.h"

namespace plavendo::test_support {

using plavendo::Position;

inline Position ParseBoard(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line, '/');) {
        std::istringstream cells(line);
        rows.emplace_back();
        for (std::string cell; cells >> cell;) rows.back().push_back(cell);
    }
    Position p;
    p.size = {static_cast<int>(rows.empty() ? 0 : rows[0].size()), static_cast<int>(rows.size())};
    const int count = p.size.nx * p.size.ny;
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1);
    for (int row = 1; row <= p.size.ny; ++row) {
        if (static_cast<int>(rows[row - 1].size()) != p.size.nx)
            throw std::invalid_argument("ragged board: " + std::string(text));
        for (int col = 1; col <= p.size.nx; ++col) {
            const std::string& cell = rows[row - 1][col - 1];
            if (cell == "_") {
                p.empty = {col, row};
                continue;
            }
            const int n = std::stoi(cell);
            if (n < 1 || n > count || seen[n])
                throw std::invalid_argument("bad board: " + std::string(text));
            seen[n] = true;
            p.board(row, col) = HomeOfNumber(n, p.size.nx);
        }
    }
    for (int n = 1; n <= count; ++n)
        if (!seen[n]) p.board(p.empty.y, p.empty.x) = HomeOfNumber(n, p.size.nx);
    return p;
}

// The inverse of ParseBoard, so a failed check prints a board a reader can compare.
inline std::string FormatBoard(const Board& board, TCellHome empty, BoardSize size) {
    std::string out;
    for (int row = 1; row <= size.ny; ++row) {
        if (row > 1) out += '/';
        for (int col = 1; col <= size.nx; ++col) {
            if (col > 1) out += ' ';
            out += TCellHome{col, row} == empty
                       ? "_"
                       : std::to_string(NumberOfHome(board(row, col), size.nx));
        }
    }
    return out;
}

inline std::string FormatBoard(const Position& p) { return FormatBoard(p.board, p.empty, p.size); }

}  // namespace plavendo::test_support
