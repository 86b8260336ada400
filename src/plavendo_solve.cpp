// plavendo-solve: reads boards, one a line, and prints for each a shortest (at most 16 cells) or
// a short solution: its length, then the numbers of the panels to slide, in order.
//   input line:  width height cell... (panel numbers along the rows of their homes, 0 empty)
//                or a puzzle code (a line that starts with the code's version letter P)
//   output line: length panel...      or "error: reason" for a line it refuses
// With --code, the board's puzzle code follows the answer as the last word of its line: a code
// always starts with a letter, so a reader of the panels stops there.
// With --max-seconds N, a board whose shortest solution is not found within N seconds gets a
// short one instead, its line starting "~length": a reader that expects a number stops there
// rather than taking it for a shortest count. Lines starting with '#' are passed over; every other
// line, a blank or an overlong one among them, gets its one line out, so that answers stand in
// the order of their boards. Exit status 0 when every board was solved, 1 otherwise; 2 for a bad
// option.
//
// Scripts read stdout: the answer lines, the "error: " that starts a refusal, and the exit status.
// They stay the same in every language. Only the words for people follow the environment
// (LC_ALL, LC_MESSAGES, LANG, as the C library picks them): the reason after "error: ", the
// usage and the complaints about options on stderr.
#include <charconv>
#include <chrono>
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
#include "core/startup.h"

namespace plavendo {
namespace {

// The longest line read, in bytes: ten times what a 10 × 10 board written out takes, so that no
// board or code, however spaced, comes near it, while a runaway line costs no memory.
constexpr std::size_t kLongestLine = 4096;

Text Usage() {
    return Tr(
        "command line",
        "使い方: plavendo-solve [--no-cache] [--max-seconds N] [--code] [--version] < 盤の行\n"
        "  一行に一つの盤: 幅 高さ マス… (パネルの番号、空きマスは 0)、または問題コード\n"
        "  盤ごとに一行: 手数 動かすパネルの番号…、解けない盤は \"error:\" で始まる行\n"
        "  --code           答えの行の最後に、空白に続けてその盤の問題コードを出す\n"
        "  --no-cache       表を $XDG_CACHE_HOME/plavendo に読み書きしない\n"
        "  --max-seconds N  一つの盤に N 秒まで。最短が見つからなければ短い解を \"~手数\" "
        "で出す\n"
        "  --version        バージョンを表示して終わる\n");
}

// A word of decimal digits, with a sign perhaps: what a board line is made of.
bool IsDecimal(const std::string& word) {
    const std::size_t digits = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
    return word.size() > digits &&
           word.find_first_not_of("0123456789", digits) == std::string::npos;
}

long NumberOf(const std::string& word) {
    if (!IsDecimal(word))
        throw FormatError(Tr("command line", "数ではない値があります: %1").With(word));
    long v = 0;
    const char* begin = word.data() + (word[0] == '+' ? 1 : 0);
    if (std::from_chars(begin, word.data() + word.size(), v).ec != std::errc())
        throw FormatError(Tr("command line", "数が範囲外です: %1").With(word));
    return v;
}

Position ParseNumbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<long> numbers;
    for (std::string word; in >> word;) numbers.push_back(NumberOf(word));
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

// A board line starts with its width, a puzzle code with its version letter: a board line with a
// bad word later on, or a code mistyped after its first letter, keeps its own message.
Position ParseLine(const std::string& line) {
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) throw FormatError(Tr("command line", "空の行です"));
    if (IsDecimal(first)) return ParseNumbers(line);
    if (StartsLikePuzzleCode(line)) return ReadPuzzleCode(line);
    throw FormatError(Tr("command line",
                         "盤の行でも問題コードでもありません "
                         "(盤の行は数で、問題コードは P で始まります)"));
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

// Seconds as given to --max-seconds: a positive decimal number, fractions allowed.
std::optional<std::chrono::steady_clock::duration> ParseSeconds(const std::string& text) {
    // Digits and one point only: no sign, exponent, hexadecimal, "inf" or "nan".
    if (text.find_first_not_of("0123456789.") != std::string::npos ||
        text.find_first_of("0123456789") == std::string::npos || text.find('.') != text.rfind('.'))
        return std::nullopt;
    double seconds = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
    // A day at most: beyond that the limit is no limit, and the clock's count stays in range.
    if (error != std::errc() || end != text.data() + text.size() || seconds <= 0 || seconds > 86400)
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

enum class LineRead { Line, TooLong, End };

// One line without its end into `line`. A line longer than kLongestLine is read on to its end
// and dropped, never stored: the memory the tool takes does not grow with its input.
LineRead ReadLine(std::streambuf& in, std::string& line) {
    line.clear();
    bool tooLong = false;
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (line.empty() && !tooLong) return LineRead::End;
            break;
        }
        if (c == '\n') break;
        if (tooLong) continue;
        if (line.size() == kLongestLine) {
            tooLong = true;
            line.clear();
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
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
        } else if (arg == "--max-seconds" || arg.rfind("--max-seconds=", 0) == 0) {
            const std::size_t equals = arg.find('=');
            if (equals != std::string::npos)
                limit = ParseSeconds(arg.substr(equals + 1));
            else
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
        } else if (arg == "--version") {
            std::cout << "plavendo-solve " << ProgramVersion() << '\n';
            return 0;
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
    std::string line;
    line.reserve(kLongestLine);
    for (LineRead read; (read = ReadLine(*std::cin.rdbuf(), line)) != LineRead::End;) {
        const auto first = line.find_first_not_of(" \t\r");
        if (read == LineRead::Line && first != std::string::npos && line[first] == '#') continue;
        try {
            if (read == LineRead::TooLong)
                throw FormatError(Tr("command line", "行が長すぎます (%1 バイトまで)")
                                      .With(static_cast<long long>(kLongestLine)));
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
