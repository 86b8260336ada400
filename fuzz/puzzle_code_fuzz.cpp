// Fuzz target: the puzzle-code reader on any bytes, as typed and with the check character put
// right, so that the checks behind it (version, size, length, number, solvability) are reached.
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/puzzle.h"
#include "core/puzzle_code.h"
#include "core/solver.h"
#include "fuzz/fuzz_check.h"

using namespace plavendo;
using plavendo::fuzz::Require;
using plavendo::fuzz::ValidUtf8;

namespace {

// What the reader must have read: no white space or '-', upper case, I and L as 1, O as 0.
std::string Canonical(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '-' || (c >= '\t' && c <= '\r')) continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == 'I' || c == 'L') c = '1';
        if (c == 'O') c = '0';
        out += c;
    }
    return out;
}

void Read(std::string_view text) {
    Position p;
    try {
        p = ReadPuzzleCode(text);
    } catch (const FormatError& e) {
        Require(ValidUtf8(e.what()), "a refusal whose message is not UTF-8");
        return;
    }
    Require(IsBoardSize(p.size.nx, p.size.ny), "a code read as a size the game does not play");
    Require(IsOnBoard(p.empty, p.size), "a code read with the empty cell off the board");
    Require(IsSolvable(p.board, p.empty, p.size), "a code read as a board that cannot be done");
    const std::string code = PuzzleCode(p);
    Require(code == Canonical(text), "an accepted code does not write back as it was read");
    Require(code.size() <= static_cast<std::size_t>(kLongestPuzzleCode), "a code too long");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Read(text);
    char check = 0;
    try {
        check = PuzzleCodeCheck(text);
    } catch (const FormatError&) {
        return 0;  // a character outside the alphabet, or longer than any code
    }
    Read(std::string(text) + check);
    return 0;
}
