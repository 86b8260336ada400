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

// What the reader must have read: no white space or '-', upper case, I and L as 1, O as 0, and
// the full-width letters, digits, hyphen and space as their ASCII forms.
std::string Canonical(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // U+3000 is E3 80 80; U+FF0D..FF3A are EF BC 8D..BA, U+FF41..FF5A EF BD 81..9A.
        const auto byte = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        };
        if (byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
            i += 2;
            continue;
        }
        if (byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD) && byte(2) >= 0x80 &&
            byte(2) <= 0xBF) {
            const int cp = 0xFF00 + ((byte(1) & 0x03) << 6) + (byte(2) & 0x3F);
            if (cp == 0xFF0D || (cp >= 0xFF10 && cp <= 0xFF19) || (cp >= 0xFF21 && cp <= 0xFF3A) ||
                (cp >= 0xFF41 && cp <= 0xFF5A)) {
                c = static_cast<char>(cp - 0xFF00 + 0x20);
                i += 2;
            }
        }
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
    Require(!IsComplete(p.board, p.size), "a code read as a board already complete");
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
