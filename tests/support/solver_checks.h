// What the solver tests share: playing an answer through the game's own move, and an
// independent optimal search (plain IDA* over the Manhattan distance, no tables) to hold the
// solver's lengths against.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "boards.h"
#include "core/puzzle.h"
#include "core/solver.h"

namespace plavendo::test_support {

// Plays every press with MoveAt and ApplyMove; fails the test at the first press that is not a
// move, or when the board is not complete at the end.
inline ::testing::AssertionResult Completes(Position p, const Solution& solution) {
    const std::string start = FormatBoard(p);
    std::int32_t steps = 0;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const auto move = MoveAt(p.board, p.empty, p.size, solution[i]);
        if (!move)
            return ::testing::AssertionFailure()
                   << "press " << i << " at (" << solution[i].x << ", " << solution[i].y
                   << ") is not a move, from " << start;
        ApplyMove(*move, p.board, p.empty, steps);
    }
    if (!IsComplete(p.board, p.size))
        return ::testing::AssertionFailure() << "not complete after " << solution.size()
                                             << " presses from " << start << ": " << FormatBoard(p);
    return ::testing::AssertionSuccess();
}

// A board of the size with every panel home and the empty cell at `empty`, then `steps` random
// steps of the game's own walk.
inline Position Walked(BoardSize size, TCellHome empty, int steps, Trandom& rnd) {
    Position p;
    p.size = size;
    ResetBoard(p.board, size.nx, size.ny);
    p.empty = empty;
    for (int i = 0; i < steps; ++i) MoveRandom(p.board, p.empty, size, rnd, nullptr);
    return p;
}

// The length of a shortest solution by iterative deepening over the Manhattan distance alone.
inline int ManhattanIdaLength(const Position& p) {
    const int nx = p.size.nx;
    const int n = nx * p.size.ny;
    std::vector<int> home(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        const TCellHome h = p.board(c / nx + 1, c % nx + 1);
        home[c] = (h.y - 1) * nx + (h.x - 1);
    }
    int empty = (p.empty.y - 1) * nx + (p.empty.x - 1);
    const int emptyHome = home[empty];
    const auto distance = [nx](int a, int b) {
        return std::abs(a % nx - b % nx) + std::abs(a / nx - b / nx);
    };
    int h = 0;
    for (int c = 0; c < n; ++c)
        if (home[c] != emptyHome) h += distance(c, home[c]);
    int next = 0;
    std::function<bool(int, int, int)> dfs = [&](int g, int bound, int previous) {
        if (g + h > bound) {
            next = std::min(next, g + h);
            return false;
        }
        if (h == 0) return true;
        const int from = empty;
        const int candidates[4] = {from % nx > 0 ? from - 1 : -1,
                                   from % nx < nx - 1 ? from + 1 : -1, from >= nx ? from - nx : -1,
                                   from + nx < n ? from + nx : -1};
        for (const int c : candidates) {
            if (c < 0 || c == previous) continue;
            const int t = home[c];
            const int change = distance(from, t) - distance(c, t);
            home[from] = t;
            home[c] = emptyHome;
            empty = c;
            h += change;
            if (dfs(g + 1, bound, from)) return true;
            h -= change;
            empty = from;
            home[c] = t;
            home[from] = emptyHome;
        }
        return false;
    };
    for (int bound = h;; bound = next) {
        next = 1 << 30;
        if (dfs(0, bound, -1)) return bound;
    }
}

}  // namespace plavendo::test_support
