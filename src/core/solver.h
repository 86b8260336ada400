// The solver: a shortest way to complete any board of at most 16 cells, a short one for every
// larger board. No threads of its own; a caller that must stay responsive runs it on a worker and
// gives it a flag to watch, and plays its answer through the move operation of puzzle.h.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "board.h"
#include "errors.h"

namespace plavendo {

// The board can never be completed: one pair of panels would have to swap.
class UnsolvableError : public FormatError {
public:
    using FormatError::FormatError;
};

// The caller's flag went up while the solver worked; nothing was kept.
class SolveCancelled : public PlavendoError {
public:
    using PlavendoError::PlavendoError;
};

namespace solver_detail {
struct PatternSet;
}

// The pattern databases of every (shape, empty home) met so far, built at first need and kept for
// the life of the object, optionally cached on disk. One object serves many threads: one caller
// makes a missing set, with no lock held, and another that needs the same set waits for it while
// still watching its own flag and deadline.
class SolverTables {
public:
    // With a folder, tables are read from it when a valid copy is there and written to it after
    // a build; without one, or when the folder cannot be used, they are only built.
    explicit SolverTables(std::filesystem::path cacheDir = {});
    ~SolverTables();
    SolverTables(const SolverTables&) = delete;
    SolverTables& operator=(const SolverTables&) = delete;

    const std::filesystem::path& CacheDir() const { return cacheDir_; }
    // Bytes held by the tables in memory.
    std::size_t Bytes() const;
    // The tables for an nx × ny board whose empty cell's home is cell emptyHome (0-based, along
    // the rows), built or loaded now when missing. Raises SolveCancelled when cancel goes up,
    // solver_detail::OutOfTime once the deadline has passed, whether it builds or waits.
    std::shared_ptr<const solver_detail::PatternSet> Get(
        int nx, int ny, int emptyHome, const std::atomic<bool>* cancel,
        std::chrono::steady_clock::time_point deadline =
            std::chrono::steady_clock::time_point::max());

    // Callers waiting now for a set that another caller is making.
    std::size_t Waiting() const;
    // Called on the thread that is to make a missing set, before it reads or builds it, with the
    // set's shape and empty home and its caller's flag: tests hold a build there. What it throws
    // gives the making up.
    std::function<void(int nx, int ny, int emptyHome, const std::atomic<bool>* cancel)> beforeBuild;

private:
    struct Cache;
    std::filesystem::path cacheDir_;
    std::unique_ptr<Cache> cache_;
};

// Where the tool and the game keep the tables: $XDG_CACHE_HOME/plavendo, else
// $HOME/.cache/plavendo; empty when neither variable is set.
std::filesystem::path DefaultSolverCacheDir();

// The cells to press, in order: each holds the panel that slides into the empty cell next.
using Solution = std::vector<TCellHome>;

// True when the board holds every home once and can be completed.
bool IsSolvable(const Board& board, TCellHome empty, BoardSize size);

// True when Solve's answer for this size is a shortest one (at most 16 cells).
bool SolvesOptimally(BoardSize size);

// A sequence that completes the board: a shortest one when SolvesOptimally(size). Raises
// UnsolvableError for a board that cannot be completed, FormatError for a board that does not
// hold every home once, RangeError for a size the game does not play, SolveCancelled when
// *cancel turns true (polled every few thousand positions, also while tables are built).
Solution Solve(const Board& board, TCellHome empty, BoardSize size, SolverTables& tables,
               const std::atomic<bool>* cancel = nullptr);

// What was known one move ago: a shortest solution of that position, and the cell whose press
// takes the move back (the empty cell the moved panel slid into).
struct PriorSolution {
    TCellHome undo;
    Solution solution;
};

// Solve's answer, found faster for a position one move away from one whose shortest solution is
// known. One move changes the shortest length by exactly one, so a single bounded search decides
// between a path one press shorter and the move taken back followed by the old solution. A prior
// that does not fit this position (or a board larger than 16 cells) leaves it to Solve.
Solution SolveAfterMove(const Board& board, TCellHome empty, BoardSize size,
                        const PriorSolution& prior, SolverTables& tables,
                        const std::atomic<bool>* cancel = nullptr);

// An answer that had a time to be found in: a shortest one where Solve gives one, unless the time
// ran out first; then cutShort is set and the answer is a short one, found the way of the larger
// boards in a moment.
struct TimedSolution {
    Solution solution;
    bool cutShort = false;
};

// Solve's answer, or SolveAfterMove's when a prior is given, if it is found within budget;
// otherwise a short one. 3 × 3, whose search is always quick, and boards larger than 16 cells,
// whose answer is a short one anyway, take no time limit. Raises what Solve raises.
TimedSolution SolveInTime(const Board& board, TCellHome empty, BoardSize size, SolverTables& tables,
                          std::chrono::steady_clock::duration budget,
                          const std::atomic<bool>* cancel = nullptr,
                          const PriorSolution* prior = nullptr);

// The length of a shortest solution; RangeError unless SolvesOptimally(size).
int ShortestLength(const Board& board, TCellHome empty, BoardSize size, SolverTables& tables,
                   const std::atomic<bool>* cancel = nullptr);

// Manhattan distance plus linear conflicts: a lower bound on any solution's length.
int LowerBound(const Board& board, TCellHome empty, BoardSize size);

}  // namespace plavendo
