// What the solver's files share: the pattern databases of one (shape, empty home), how they are
// built and stored, and the optimal search over them. Cells and homes are 0-based indices along
// the rows; a position is the home held by each cell, the empty cell holding its own home.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plavendo::solver_detail {

// What a long computation watches: the caller's flag, and the moment by which it must have
// answered (none unless given).
struct Interrupt {
    using Clock = std::chrono::steady_clock;
    Interrupt(const std::atomic<bool>* flag = nullptr,
              Clock::time_point by = Clock::time_point::max())
        : cancel(flag), deadline(by) {}
    const std::atomic<bool>* cancel;
    Clock::time_point deadline;
};

// The deadline passed: the caller that set it falls back to a quicker answer. Never a player's
// error, so it is not a PlavendoError, and it never leaves the solver.
struct OutOfTime {};

// Raises SolveCancelled when the flag is up, OutOfTime once the deadline has passed.
void PollCancel(const Interrupt& stop);

// The size of the stored copy of a set: what the file must measure before it is read at all.
std::size_t StoredSize(int nx, int ny, int emptyHome);

// One additive database: for every placing of its tiles, the fewest moves of those tiles that
// bring them home, whatever the other tiles do.
struct PatternDb {
    std::vector<int> tiles;          // homes of the pattern's tiles
    std::vector<std::uint8_t> dist;  // indexed by PatternIndex of the tiles' cells
    // A pattern that is another's mirror image, with the same start, has no table of its own: it
    // reads the table of `source` at its tiles' cells taken through `cellMap`.
    int source = -1;
    std::vector<int> cellMap;
};

struct PatternSet {
    int nx = 0;
    int ny = 0;
    int emptyHome = 0;
    std::vector<PatternDb> dbs;
    // A mirror of the board that keeps the empty home in place, so the same tables give a
    // second bound on the mirrored position; empty when the shape has none.
    std::vector<int> mirror;

    std::size_t Bytes() const;
};

// The partition of the non-empty homes into patterns and the mirror, for a shape of at most 16
// cells; then the databases it gives, tables still empty.
std::vector<std::vector<int>> Partition(int nx, int ny, int emptyHome);
std::vector<PatternDb> PlanPatterns(int nx, int ny, int emptyHome);
std::vector<int> Mirror(int nx, int ny, int emptyHome);

// Rank of the cells of k distinct tiles among n cells: 0 .. n!/(n-k)! - 1. Each cell counts
// from the cells the earlier tiles leave free (plain comparisons: the baseline x86-64 target has
// no popcount instruction).
inline std::size_t PatternIndex(const int* cells, int k, int n) {
    std::size_t index = 0;
    for (int i = 0; i < k; ++i) {
        int rank = cells[i];
        for (int j = 0; j < i; ++j) rank -= cells[j] < cells[i] ? 1 : 0;
        index = index * static_cast<std::size_t>(n - i) + static_cast<std::size_t>(rank);
    }
    return index;
}

std::size_t PatternSize(int n, int k);

// Breadth-first search back from home over the placings of the tiles and the empty cell, a
// move of any other tile costing nothing.
std::vector<std::uint8_t> BuildPattern(int nx, int ny, const std::vector<int>& tiles, int emptyHome,
                                       const Interrupt& stop);

// The whole set built from nothing.
PatternSet BuildPatternSet(int nx, int ny, int emptyHome, const Interrupt& stop);

// The stored form of a set, and the check of one read back: nothing unless the bytes are a
// whole, current copy of exactly the set that would be built for this shape and home.
std::vector<std::uint8_t> EncodePatternSet(const PatternSet& set);
std::optional<PatternSet> DecodePatternSet(std::span<const std::uint8_t> bytes, int nx, int ny,
                                           int emptyHome);

// A shortest sequence of cells whose panels slide, for a solvable position of set's shape.
std::vector<int> SearchOptimal(const PatternSet& set, const std::vector<int>& cells,
                               const Interrupt& stop);

// A sequence of at most `bound` presses that completes the position, or nothing when none is
// that short; a single pass of the search at that bound.
std::optional<std::vector<int>> SearchWithin(const PatternSet& set, const std::vector<int>& cells,
                                             int bound, const Interrupt& stop);

// Nodes expanded by the last SearchOptimal on this thread, for the benchmark.
std::uint64_t LastSearchNodes();

}  // namespace plavendo::solver_detail
