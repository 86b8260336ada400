// plavendo-solve: reads boards, one a line, and prints for each a shortest (at most 16 cells) or
// a short solution: its length, then the numbers of the panels to slide, in order.
//   input line:  width height cell... (panel numbers along the rows of their homes, 0 empty)
//   output line: length panel...      or "error: reason" for a line it refuses
// Blank lines and lines starting with '#' are passed over. Exit status 0 when every board was
// solved, 1 otherwise.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/puzzle.h"
#include "core/solver.h"

namespace plavendo {
namespace {

constexpr const char* kUsage =
    "使い方: plavendo-solve [--no-cache] < 盤の行\n"
    "  一行に一つの盤: 幅 高さ マス… (パネルの番号、空きマスは 0)\n"
    "  盤ごとに一行: 手数 動かすパネルの番号…、解けない盤は \"error:\" で始まる行\n"
    "  --no-cache  表を $XDG_CACHE_HOME/plavendo に読み書きしない\n";

struct Position {
    TBoard board;
    TCellHome empty;
    BoardSize size;
};

TCellHome HomeOfNumber(long n, int nx) {
    return {static_cast<std::int32_t>((n - 1) % nx + 1),
            static_cast<std::int32_t>((n - 1) / nx + 1)};
}

Position ParseLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<long> numbers;
    std::string word;
    while (in >> word) {
        std::size_t used = 0;
        long v = 0;
        try {
            v = std::stol(word, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != word.size()) throw FormatError("数ではない値があります: " + word);
        numbers.push_back(v);
    }
    if (numbers.size() < 2) throw FormatError("幅と高さがありません");
    if (!IsBoardSize(static_cast<int>(numbers[0]), static_cast<int>(numbers[1])) ||
        numbers[0] != static_cast<int>(numbers[0]) || numbers[1] != static_cast<int>(numbers[1]))
        throw FormatError("盤の大きさは 3〜10 × 3〜10 です");
    Position p;
    p.size = {static_cast<int>(numbers[0]), static_cast<int>(numbers[1])};
    const int count = p.size.nx * p.size.ny;
    if (static_cast<int>(numbers.size()) - 2 != count)
        throw FormatError("マスの数が " + std::to_string(numbers.size() - 2) + " です (" +
                          std::to_string(count) + " のはず)");
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1);
    int empties = 0;
    for (int i = 0; i < count; ++i) {
        const long n = numbers[2 + static_cast<std::size_t>(i)];
        const TCellHome cell{i % p.size.nx + 1, i / p.size.nx + 1};
        if (n == 0) {
            ++empties;
            p.empty = cell;
            continue;
        }
        if (n < 1 || n > count)
            throw FormatError("パネルの番号 " + std::to_string(n) + " が範囲外です");
        if (seen[n]) throw FormatError("パネル " + std::to_string(n) + " が二枚あります");
        seen[n] = true;
        p.board(cell.y, cell.x) = HomeOfNumber(n, p.size.nx);
    }
    if (empties != 1) throw FormatError("空きマス (0) はちょうど一つです");
    for (int n = 1; n <= count; ++n)
        if (!seen[n]) p.board(p.empty.y, p.empty.x) = HomeOfNumber(n, p.size.nx);
    return p;
}

// The answer played on the position through the game's own move, so a wrong answer is an error
// here and never a wrong line.
std::string SolveLine(const std::string& line, SolverTables& tables) {
    Position p = ParseLine(line);
    const Solution solution = Solve(p.board, p.empty, p.size, tables);
    std::string out = std::to_string(solution.size());
    std::int32_t steps = 0;
    for (const TCellHome cell : solution) {
        const auto move = MoveAt(p.board, p.empty, p.size, cell);
        if (!move) throw RangeError("解の手が盤の上で動かせません");
        out += ' ' + std::to_string((move->panel.y - 1) * p.size.nx + move->panel.x);
        ApplyMove(*move, p.board, p.empty, steps);
    }
    if (!IsComplete(p.board, p.size)) throw RangeError("解で盤が完成しません");
    return out;
}

int Run(int argc, char** argv) {
    bool useCache = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-cache") {
            useCache = false;
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "plavendo-solve: 知らないオプションです: " << arg << '\n' << kUsage;
            return 2;
        }
    }
    SolverTables tables(useCache ? DefaultSolverCacheDir() : std::filesystem::path{});
    bool allSolved = true;
    for (std::string line; std::getline(std::cin, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            std::cout << SolveLine(line, tables) << '\n';
        } catch (const PlavendoError& e) {
            std::cout << "error: " << e.what() << '\n';
            allSolved = false;
        }
        std::cout.flush();
    }
    return allSolved ? 0 : 1;
}

}  // namespace
}  // namespace plavendo

int main(int argc, char** argv) { return plavendo::Run(argc, argv); }
