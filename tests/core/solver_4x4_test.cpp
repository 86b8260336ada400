// The solver on 4 × 4, whose tables take seconds to build: published shortest lengths, other
// empty homes against an independent search, the game's shuffle, and a give-up while the tables
// build. Labelled heavy, so the sanitizer run leaves them out.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "boards.h"
#include "core/errors.h"
#include "core/puzzle.h"
#include "core/random.h"
#include "core/solver.h"
#include "solver_checks.h"

namespace plavendo {
namespace {

using test_support::Completes;
using test_support::FormatBoard;
using test_support::ManhattanIdaLength;
using test_support::Position;
using test_support::Walked;

SolverTables& Tables() {
    static SolverTables tables;
    return tables;
}

// Korf's numbering: 0 is the empty cell, its home top left, tile t home at cell t. Half a turn
// and a renumbering give our board: his cell p with value v is our cell 15 - p with panel 16 - v.
Position FromKorf(const std::array<int, 16>& cells) {
    Position p;
    p.size = {4, 4};
    for (int cell = 0; cell < 16; ++cell) {
        const int ours = 15 - cell;
        const TCellHome at{ours % 4 + 1, ours / 4 + 1};
        const int panel = cells[cell] == 0 ? 16 : 16 - cells[cell];
        p.board(at.y, at.x) = {(panel - 1) % 4 + 1, (panel - 1) / 4 + 1};
        if (cells[cell] == 0) p.empty = at;
    }
    return p;
}

TEST(Solver4x4, KorfInstancesTakeTheirPublishedLengths) {
    struct Instance {
        int number;
        std::size_t length;
        std::array<int, 16> cells;
    };
    // The quickest of the hundred; the rest are in the benchmark.
    const Instance instances[] = {
        {9, 46, {3, 14, 9, 11, 5, 4, 8, 2, 13, 12, 6, 7, 10, 1, 15, 0}},
        {12, 45, {14, 1, 9, 6, 4, 8, 12, 5, 7, 2, 3, 0, 10, 11, 13, 15}},
        {13, 46, {3, 6, 5, 2, 10, 0, 15, 14, 1, 4, 13, 12, 9, 8, 11, 7}},
        {16, 42, {1, 3, 2, 5, 10, 9, 15, 6, 8, 14, 13, 11, 12, 4, 7, 0}},
    };
    for (const Instance& i : instances) {
        const Position p = FromKorf(i.cells);
        SCOPED_TRACE("instance " + std::to_string(i.number) + ": " + FormatBoard(p));
        const Solution s = Solve(p.board, p.empty, p.size, Tables());
        EXPECT_TRUE(Completes(p, s));
        EXPECT_EQ(s.size(), i.length);
    }
}

TEST(Solver4x4, OtherEmptyHomesMatchAnIndependentSearch) {
    // A corner and an inner cell on the diagonal (the mirrored bound applies), an edge cell
    // whose pattern strip is a column.
    Trandom rnd;
    rnd.SetSeed(99);
    for (const int emptyHome : {0, 5, 7}) {
        const TCellHome empty{emptyHome % 4 + 1, emptyHome / 4 + 1};
        for (int i = 0; i < 3; ++i) {
            const Position p = Walked({4, 4}, empty, 70, rnd);
            SCOPED_TRACE(FormatBoard(p));
            const Solution s = Solve(p.board, p.empty, p.size, Tables());
            EXPECT_TRUE(Completes(p, s));
            EXPECT_EQ(static_cast<int>(s.size()), ManhattanIdaLength(p));
        }
    }
}

TEST(Solver4x4, TheGamesShuffleCompletes) {
    Trandom rnd;
    rnd.SetSeed(2024);
    for (int i = 0; i < 3; ++i) {
        Position p;
        p.size = {4, 4};
        std::int32_t steps = 0;
        StartGame(p.board, p.empty, steps, p.size, false, rnd);
        Shuffle(p.board, p.empty, p.size, rnd, nullptr);
        SCOPED_TRACE(FormatBoard(p));
        const Solution s = Solve(p.board, p.empty, p.size, Tables());
        EXPECT_TRUE(Completes(p, s));
        EXPECT_GE(static_cast<int>(s.size()), LowerBound(p.board, p.empty, p.size));
        EXPECT_EQ(ShortestLength(p.board, p.empty, p.size, Tables()), static_cast<int>(s.size()));
    }
}

TEST(Solver4x4, AGiveUpWhileTheTablesBuildStopsTheBuild) {
    SolverTables fresh;
    std::atomic<bool> cancel{false};
    Trandom rnd;
    rnd.SetSeed(5);
    const Position p = Walked({4, 4}, {4, 4}, 30, rnd);
    // The build takes far longer than the pause, so the flag goes up in the middle of it.
    std::thread giveUp([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        cancel = true;
    });
    EXPECT_THROW(Solve(p.board, p.empty, p.size, fresh, &cancel), SolveCancelled);
    giveUp.join();
    EXPECT_EQ(fresh.Bytes(), 0u);
}

}  // namespace
}  // namespace plavendo
