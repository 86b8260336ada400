// Fuzz target: the saved-game reader; whatever it accepts is a board the game can play on.
#include <algorithm>
#include <array>

#include "core/errors.h"
#include "core/formats.h"
#include "fuzz/fuzz_check.h"

using namespace plavendo;
using plavendo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SavedGame g;
    try {
        g = DecodeGame({data, size});
    } catch (const FormatError&) {
        return 0;  // refused with a message: any other exception escapes and is reported
    }
    Require(size >= kGameFileSize, "a short game file was accepted");
    Require(g.NX >= 3 && g.NX <= 10 && g.NY >= 3 && g.NY <= 10, "board size out of range");
    std::array<int, 100> count{};
    for (int row = 1; row <= g.NY; ++row) {
        for (int col = 1; col <= g.NX; ++col) {
            const TCellHome h = g.board.at(row, col);
            Require(h.x >= 1 && h.x <= g.NX && h.y >= 1 && h.y <= g.NY, "a home off the board");
            ++count[static_cast<std::size_t>((h.y - 1) * 10 + (h.x - 1))];
        }
    }
    for (int y = 1; y <= g.NY; ++y) {
        for (int x = 1; x <= g.NX; ++x) {
            Require(count[static_cast<std::size_t>((y - 1) * 10 + (x - 1))] == 1,
                    "a home is not on the board exactly once");
        }
    }
    Require(g.emptyPos.x >= 1 && g.emptyPos.x <= g.NX && g.emptyPos.y >= 1 && g.emptyPos.y <= g.NY,
            "the empty cell is off the board");
    Require(g.steps >= 0, "negative steps accepted");
    Require(g.steps < INT32_MAX, "steps that the next move would overflow accepted");
    // Unused cells are kept as the file holds them, so writing the game back changes nothing.
    const GameBytes out = EncodeGame(g);
    Require(std::equal(out.begin(), out.end(), data), "re-encoding a decoded game changed it");
    return 0;
}
