// The optimal search: iterative-deepening A* over the additive pattern databases, taking the
// larger of the direct bound and the mirrored one where the shape has a mirror.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "solver.h"
#include "solver_internal.h"

namespace plavendo::solver_detail {

namespace {

// Finds solutions by depth-first search under a length limit, pressing and taking back moves on
// one board in place. The constructor sets up position, adjacency and both bounds in full; after
// that Dfs refreshes only the pattern a move touches in each bound. Run raises the limit until a
// path fits, while RunWithin tries a single limit. Both leave their node count in this
// thread-local, unless a poll throws first.
thread_local std::uint64_t lastNodes = 0;

// An object is good for one run: a successful Dfs returns without undoing its moves, so the board
// stays completed and path_ keeps the answer.
class Search {
public:
    Search(const PatternSet& set, const std::vector<int>& cells, const Interrupt& stop)
        : set_(set), n_(set.nx * set.ny), stop_(stop) {
        for (int c = 0; c < n_; ++c) {
            board_[c] = cells[c];
            pos_[cells[c]] = c;
            auto& nb = neighbours_[c];
            // Neighbours are packed to the front and -1 fills the rest, so Dfs can stop at the
            // first negative. On 4 × 4, cell 0 gets 1, 4, -1, -1.
            nb.fill(-1);
            int count = 0;
            if (c >= set.nx) nb[count++] = c - set.nx;
            if (c % set.nx > 0) nb[count++] = c - 1;
            if (c % set.nx < set.nx - 1) nb[count++] = c + 1;
            if (c + set.nx < n_) nb[count++] = c + set.nx;
        }
        empty_ = pos_[set.emptyHome];
        groupOf_.fill(-1);
        for (int g = 0; g < static_cast<int>(set.dbs.size()); ++g)
            for (const int t : set.dbs[g].tiles) groupOf_[t] = g;
        mirrored_ = !set.mirror.empty();
        for (int g = 0; g < static_cast<int>(set.dbs.size()); ++g) {
            value_[g] = Value(g);
            h1_ += value_[g];
            if (mirrored_) {
                mvalue_[g] = MirroredValue(g);
                h2_ += mvalue_[g];
            }
        }
    }

    std::vector<int> Run() {
        // No solution is shorter than this bound, and each later bound is the smallest total that
        // exceeded the last, so no length is skipped and the first path found is a shortest one.
        // The position must be solvable, or no pass could succeed.
        int bound = std::max(h1_, h2_);
        for (;;) {
            next_ = std::numeric_limits<int>::max();
            if (Dfs(0, bound, -1)) break;
            bound = next_;
        }
        lastNodes = nodes_;
        return path_;
    }

    // One iteration only: a path of at most `bound` presses, or none.
    std::optional<std::vector<int>> RunWithin(int bound) {
        next_ = std::numeric_limits<int>::max();
        const bool found = std::max(h1_, h2_) <= bound && Dfs(0, bound, -1);
        lastNodes = nodes_;
        if (!found) return std::nullopt;
        return path_;
    }

private:
    // A pattern that reads another's table sees its cells through its map.
    int Lookup(const PatternDb& db, std::array<int, 16>& cells, int k) const {
        if (db.source < 0) return db.dist[PatternIndex(cells.data(), k, n_)];
        // The rank depends on tile order, so db.tiles must list its tiles in the order of their
        // counterparts in the source pattern.
        for (int i = 0; i < k; ++i) cells[i] = db.cellMap[cells[i]];
        return set_.dbs[db.source].dist[PatternIndex(cells.data(), k, n_)];
    }

    int Value(int g) const {
        const auto& db = set_.dbs[g];
        std::array<int, 16> cells{};
        const int k = static_cast<int>(db.tiles.size());
        for (int i = 0; i < k; ++i) cells[i] = pos_[db.tiles[i]];
        return Lookup(db, cells, k);
    }

    // The same table read for the mirrored position: tile mirror[t] in cell mirror[pos[t]].
    int MirroredValue(int g) const {
        const auto& db = set_.dbs[g];
        const auto& m = set_.mirror;
        std::array<int, 16> cells{};
        const int k = static_cast<int>(db.tiles.size());
        for (int i = 0; i < k; ++i) cells[i] = m[pos_[m[db.tiles[i]]]];
        return Lookup(db, cells, k);
    }

    bool Dfs(int g, int bound, int previous) {
        const int h = std::max(h1_, h2_);
        const int f = g + h;
        if (f > bound) {
            // With 10 presses made, h = 14 and bound 22, this branch offers 24 as the next bound.
            next_ = std::min(next_, f);
            return false;
        }
        // Every tile of every pattern is home, so the empty cell is too.
        if (h1_ == 0) return true;
        // The count runs on across iterations, so the flag and deadline are polled once every 4096
        // nodes even when single passes are small.
        if ((++nodes_ & 0xFFF) == 0) PollCancel(stop_);

        const int from = empty_;
        for (const int c : neighbours_[from]) {
            if (c < 0) break;
            // Pressing the cell just left would only undo the last move.
            if (c == previous) continue;
            const int t = board_[c];
            board_[from] = t;
            pos_[t] = from;
            board_[c] = set_.emptyHome;
            pos_[set_.emptyHome] = c;
            empty_ = c;
            const int g1 = groupOf_[t];
            const int old1 = value_[g1];
            value_[g1] = Value(g1);
            h1_ += value_[g1] - old1;
            int g2 = -1;
            int old2 = 0;
            if (mirrored_) {
                // The mirror is its own inverse, so moving t changes the mirrored value of the
                // pattern that holds mirror[t]. On 4 × 4 with empty home 15, moving tile 2 updates
                // value_[1] but mvalue_[0], as its mirror is tile 8.
                g2 = groupOf_[set_.mirror[t]];
                old2 = mvalue_[g2];
                mvalue_[g2] = MirroredValue(g2);
                h2_ += mvalue_[g2] - old2;
            }
            path_.push_back(c);

            if (Dfs(g + 1, bound, from)) return true;

            path_.pop_back();
            if (mirrored_) {
                // The sums are corrected before the stored values are overwritten, since the
                // difference needs both.
                h2_ += old2 - mvalue_[g2];
                mvalue_[g2] = old2;
            }
            h1_ += old1 - value_[g1];
            value_[g1] = old1;
            board_[c] = t;
            pos_[t] = c;
            board_[from] = set_.emptyHome;
            pos_[set_.emptyHome] = from;
            empty_ = from;
        }
        return false;
    }

    // Held by reference, so the set must outlive the search.
    const PatternSet& set_;
    const int n_;
    const Interrupt stop_;
    std::array<int, 16> board_{};
    std::array<int, 16> pos_{};
    std::array<std::array<int, 4>, 16> neighbours_{};
    std::array<int, 16> groupOf_{};
    // Partition makes at most three patterns, so four slots suffice.
    std::array<int, 4> value_{};
    std::array<int, 4> mvalue_{};
    bool mirrored_ = false;
    int empty_ = 0;
    int h1_ = 0;
    int h2_ = 0;
    int next_ = 0;
    std::uint64_t nodes_ = 0;
    std::vector<int> path_;
};

}  // namespace

void PollCancel(const Interrupt& stop) {
    // Relaxed order is enough because the flag guards no other data.
    if (stop.cancel != nullptr && stop.cancel->load(std::memory_order_relaxed))
        throw SolveCancelled(Tr("solver", "解くのを取りやめました"));
    if (stop.deadline != Interrupt::Clock::time_point::max() &&
        Interrupt::Clock::now() >= stop.deadline)
        throw OutOfTime{};
}

std::vector<int> SearchOptimal(const PatternSet& set, const std::vector<int>& cells,
                               const Interrupt& stop) {
    Search search(set, cells, stop);
    return search.Run();
}

std::optional<std::vector<int>> SearchWithin(const PatternSet& set, const std::vector<int>& cells,
                                             int bound, const Interrupt& stop) {
    Search search(set, cells, stop);
    return search.RunWithin(bound);
}

std::uint64_t LastSearchNodes() { return lastNodes; }

}  // namespace plavendo::solver_detail
