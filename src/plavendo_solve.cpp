// plavendo-solve: reads boards, one a line, and prints for each a shortest (at most 16 cells) or
// a short solution: its length, then the numbers of the panels to slide, in order.
//   input line:  width height cell... (panel numbers along the rows of their homes, 0 empty)
//                or a puzzle code (any line whose first word is not a whole number)
//   output line: length panel...      or "error: reason" for a line it refuses
// With --code, the board's puzzle code follows the answer as the last word of its line: a code
// always starts with a letter, so a reader of the panels stops there.
// With --max-seconds N, a board whose shortest solution is not found within N seconds gets a
// short one instead, its line starting "~length": a reader that expects a number stops there
// rather than taking it for a shortest count. Blank lines and lines starting with '#' are passed
// over. Exit status 0 when every board was solved, 1 otherwise; 2 for a bad option.
//
// Scripts read stdout: the answer lines, the "error: " that starts a refusal, and the exit status.
// They stay the same in every language. Only the words for people follow the environment
// (LC_ALL, LC_MESSAGES, LANG, as the C library picks them): the reason after "error: ", the
// usage and the complaints about options on stderr.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/errors.h"
#include "core/puzzle.h"
#include "core/puzzle_code.h"
#include "core/solver.h"

namespace plavendo {
namespace {

Text Usage() {
    return Tr("command line",
              "使い方: plavendo-solve [--no-cache] [--max-seconds N] [--code] < 盤の行\n"
              "  一行に一つの盤: 幅 高さ マス… (パネルの番号、空きマスは 0)、または問題コード\n"
              "  盤ごとに一行: 手数 動かすパネルの番号…、解けない盤は \"error:\" で始まる行\n"
              "  --code           答えの行の最後に、空白に続けてその盤の問題コードを出す\n"
              "  --no-cache       表を $XDG_CACHE_HOME/plavendo に読み書きしない\n"
              "  --max-seconds N  一つの盤に N 秒まで。最短が見つからなければ短い解を \"~手数\" "
              "で出す\n");
}

std::optional<long> WholeNumber(const std::string& word) {
    std::size_t used = 0;
    long v = 0;
    try {
        v = std::stol(word, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != word.size()) return std::nullopt;
    return v;
}

Position ParseNumbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<long> numbers;
    std::string word;
    while (in >> word) {
        const std::optional<long> v = WholeNumber(word);
        if (!v) throw FormatError(Tr("command line", "数ではない値があります: %1").With(word));
        numbers.push_back(*v);
    }
    if (numbers.size() < 2) throw FormatError(Tr("command line", "幅と高さがありません"));
    if (!IsBoardSize(static_cast<int>(numbers[0]), static_cast<int>(numbers[1])) ||
        numbers[0] != static_cast<int>(numbers[0]) || numbers[1] != static_cast<int>(numbers[1]))
        throw FormatError(Tr("command line", "盤の大きさは 3〜10 × 3〜10 です"));
    Position p;
    p.size = {static_cast<int>(numbers[0]), static_cast<int>(numbers[1])};
    const int count = p.size.nx * p.size.ny;
    if (static_cast<int>(numbers.size()) - 2 != count)
        throw FormatError(Tr("command line", "マスの数が %1 です (%2 のはず)")
                              .With(static_cast<long long>(numbers.size() - 2))
                              .With(count));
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
            throw FormatError(Tr("command line", "パネルの番号 %1 が範囲外です").With(n));
        if (seen[n]) throw FormatError(Tr("command line", "パネル %1 が二枚あります").With(n));
        seen[n] = true;
        p.board(cell.y, cell.x) = HomeOfNumber(static_cast<int>(n), p.size.nx);
    }
    if (empties != 1) throw FormatError(Tr("command line", "空きマス (0) はちょうど一つです"));
    for (int n = 1; n <= count; ++n)
        if (!seen[n]) p.board(p.empty.y, p.empty.x) = HomeOfNumber(static_cast<int>(n), p.size.nx);
    return p;
}

// A board line starts with its width; a puzzle code starts with its version letter, so a line
// whose first word is no whole number is taken for a code, and a board line with a bad word
// later on keeps its own message.
Position ParseLine(const std::string& line) {
    std::istringstream in(line);
    std::string first;
    in >> first;
    return WholeNumber(first) ? ParseNumbers(line) : ReadPuzzleCode(line);
}

// The answer played on the position through the game's own move, so a wrong answer is an error
// here and never a wrong line.
std::string SolveLine(const std::string& line, SolverTables& tables,
                      std::optional<std::chrono::steady_clock::duration> limit, bool withCode) {
    Position p = ParseLine(line);
    const std::string code = withCode ? PuzzleCode(p) : std::string();
    Solution solution;
    bool cutShort = false;
    if (limit) {
        TimedSolution timed = SolveInTime(p.board, p.empty, p.size, tables, *limit);
        solution = std::move(timed.solution);
        cutShort = timed.cutShort;
    } else {
        solution = Solve(p.board, p.empty, p.size, tables);
    }
    std::string out = (cutShort ? "~" : "") + std::to_string(solution.size());
    std::int32_t steps = 0;
    for (const TCellHome cell : solution) {
        const auto move = MoveAt(p.board, p.empty, p.size, cell);
        if (!move) throw RangeError(Tr("command line", "解の手が盤の上で動かせません"));
        out += ' ' + std::to_string(NumberOfHome(move->panel, p.size.nx));
        ApplyMove(*move, p.board, p.empty, steps);
    }
    if (!IsComplete(p.board, p.size)) throw RangeError(Tr("command line", "解で盤が完成しません"));
    if (withCode) out += ' ' + code;
    return out;
}

// Seconds as given after --max-seconds: a positive number, fractions allowed.
std::optional<std::chrono::steady_clock::duration> ParseSeconds(const std::string& text) {
    std::size_t used = 0;
    double seconds = 0;
    try {
        seconds = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A day at most: beyond that the limit is no limit, and the clock's count stays in range.
    if (used != text.size() || !std::isfinite(seconds) || seconds <= 0 || seconds > 86400)
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

int Run(int argc, char** argv) {
    const Translator translate = CommandLineTranslator();
    const std::string usage = Usage().Shown(translate);
    bool useCache = true;
    bool withCode = false;
    std::optional<std::chrono::steady_clock::duration> limit;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-cache") {
            useCache = false;
        } else if (arg == "--code") {
            withCode = true;
        } else if (arg == "--max-seconds") {
            limit = i + 1 < argc ? ParseSeconds(argv[++i]) : std::nullopt;
            if (!limit) {
                std::cerr << "plavendo-solve: "
                          << Tr("command line",
                                "--max-seconds には 0 より大きく 86400 以下の秒数を指定します")
                                 .Shown(translate)
                          << '\n'
                          << usage;
                return 2;
            }
        } else if (arg == "-h" || arg == "--help") {
            std::cout << usage;
            return 0;
        } else {
            std::cerr << "plavendo-solve: "
                      << Tr("command line", "知らないオプションです: %1").With(arg).Shown(translate)
                      << '\n'
                      << usage;
            return 2;
        }
    }
    SolverTables tables(useCache ? DefaultSolverCacheDir() : std::filesystem::path{});
    bool allSolved = true;
    for (std::string line; std::getline(std::cin, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            std::cout << SolveLine(line, tables, limit, withCode) << '\n';
        } catch (const PlavendoError& e) {
            std::cout << "error: " << e.text().Shown(translate) << '\n';
            allSolved = false;
        }
        std::cout.flush();
    }
    return allSolved ? 0 : 1;
}

}  // namespace
}  // namespace plavendo

int main(int argc, char** argv) { return plavendo::Run(argc, argv); }
