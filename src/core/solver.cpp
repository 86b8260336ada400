// The solver's entry: the board checked and read into cells, refused when it cannot be completed,
// solved at once by the optimal search when it is small, and otherwise reduced line by line to a
// small rectangle around the empty cell's home, which the optimal search then finishes.
#include "solver.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "puzzle.h"
#include "solver_internal.h"

namespace plavendo {

namespace {

using solver_detail::Interrupt;
using solver_detail::SearchOptimal;

// A board larger than this many cells is reduced to a rectangle of at most this many; its
// tables build in milliseconds, so a hint on a large board never waits for the 4 × 4 ones.
constexpr int kReducedCells = 12;

// Two panels are placed together once at most this many cells are still open: the search over
// both panels and the empty cell has this number cubed states.
constexpr std::size_t kPairCells = 64;

// The board as 0-based homes per cell (cell and home indices along the rows).
struct Cells {
    int nx = 0;
    int ny = 0;
    std::vector<int> home;  // home of the panel in each cell
    int empty = 0;          // the empty cell
    int emptyHome = 0;      // the home it holds
    std::vector<int> presses;

    // The panel in cell c slides into the empty cell.
    void Press(int c) {
        home[empty] = home[c];
        home[c] = emptyHome;
        empty = c;
        presses.push_back(c);
    }
};

std::string SizeText(BoardSize size) {
    return std::to_string(size.nx) + " × " + std::to_string(size.ny);
}

Cells ReadCells(const Board& board, TCellHome empty, BoardSize size) {
    CheckBoardSize(size.nx, size.ny);
    if (!IsOnBoard(empty, size)) throw RangeError(Tr("board", "空きマスが盤の外にあります"));
    Cells cells;
    cells.nx = size.nx;
    cells.ny = size.ny;
    const int n = size.nx * size.ny;
    cells.home.resize(static_cast<std::size_t>(n));
    std::vector<bool> seen(static_cast<std::size_t>(n));
    for (int y = 1; y <= size.ny; ++y) {
        for (int x = 1; x <= size.nx; ++x) {
            const TCellHome h = board(y, x);
            if (!IsOnBoard(h, size))
                throw FormatError(
                    Tr("board", "盤 %1 にない場所のパネルがあります").With(SizeText(size)));
            const int home = (h.y - 1) * size.nx + (h.x - 1);
            if (seen[home]) throw FormatError(Tr("board", "同じパネルが二枚あります"));
            seen[home] = true;
            cells.home[(y - 1) * size.nx + (x - 1)] = home;
        }
    }
    cells.empty = (empty.y - 1) * size.nx + (empty.x - 1);
    cells.emptyHome = cells.home[cells.empty];
    return cells;
}

// Every move swaps the empty cell with a panel, so the parity of the arrangement and the parity
// of the empty cell's distance from its home change together; home, both are even.
bool Completable(const Cells& cells) {
    std::vector<int> perm = cells.home;
    int swaps = 0;
    for (int i = 0; i < static_cast<int>(perm.size()); ++i) {
        while (perm[i] != i) {
            std::swap(perm[i], perm[perm[i]]);
            ++swaps;
        }
    }
    const int distance = std::abs(cells.empty % cells.nx - cells.emptyHome % cells.nx) +
                         std::abs(cells.empty / cells.nx - cells.emptyHome / cells.nx);
    return (swaps - distance) % 2 == 0;
}

Cells ReadSolvable(const Board& board, TCellHome empty, BoardSize size) {
    Cells cells = ReadCells(board, empty, size);
    if (!Completable(cells)) throw UnsolvableError(Tr("board", "このパネルの並びは完成できません"));
    return cells;
}

// The rectangle still to solve, inclusive, and the reduction that shrinks it one line at a time.
struct Rect {
    int x0, y0, x1, y1;
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
    bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

class Reducer {
public:
    explicit Reducer(Cells& cells)
        : c_(cells), n_(cells.nx * cells.ny), locked_(static_cast<std::size_t>(n_), 0) {}

    // Lines that are not the empty home's are solved and locked until the rest has at most
    // maxCells cells (9 at the least: 3 × 3); the rectangle that is left is returned.
    Rect Reduce(const std::atomic<bool>* cancel, int maxCells = kReducedCells) {
        Rect r{0, 0, c_.nx - 1, c_.ny - 1};
        const int ex = c_.emptyHome % c_.nx;
        const int ey = c_.emptyHome / c_.nx;
        while (r.Width() * r.Height() > maxCells) {
            solver_detail::PollCancel(cancel);
            const bool rows = r.Height() > 3 && (r.Height() >= r.Width() || r.Width() == 3);
            const bool columns = r.Width() > 3 && (r.Width() >= r.Height() || r.Height() == 3);
            // Each line that may go, solved from either end on a copy; the shortest is kept.
            struct Option {
                Rect rest;
                std::vector<int> line;
                int inward;
            };
            std::vector<Option> options;
            const auto addRow = [&](int y, Rect rest, int inward) {
                std::vector<int> line;
                for (int x = r.x0; x <= r.x1; ++x) line.push_back(y * c_.nx + x);
                options.push_back({rest, line, inward});
                std::reverse(line.begin(), line.end());
                options.push_back({rest, line, inward});
            };
            const auto addColumn = [&](int x, Rect rest, int inward) {
                std::vector<int> line;
                for (int y = r.y0; y <= r.y1; ++y) line.push_back(y * c_.nx + x);
                options.push_back({rest, line, inward});
                std::reverse(line.begin(), line.end());
                options.push_back({rest, line, inward});
            };
            if (rows) {
                if (ey != r.y0) addRow(r.y0, {r.x0, r.y0 + 1, r.x1, r.y1}, c_.nx);
                if (ey != r.y1) addRow(r.y1, {r.x0, r.y0, r.x1, r.y1 - 1}, -c_.nx);
            }
            if (columns) {
                if (ex != r.x0) addColumn(r.x0, {r.x0 + 1, r.y0, r.x1, r.y1}, 1);
                if (ex != r.x1) addColumn(r.x1, {r.x0, r.y0, r.x1 - 1, r.y1}, -1);
            }
            const Cells start = c_;
            const std::vector<char> lockedStart = locked_;
            std::size_t bestLength = SIZE_MAX;
            Cells bestCells;
            std::vector<char> bestLocked;
            for (std::size_t i = 0; i < options.size(); ++i) {
                c_ = start;
                locked_ = lockedStart;
                SolveLine(options[i].line, options[i].inward);
                // The line's presses and what the rest still needs at least.
                const std::size_t length = c_.presses.size() + Distance();
                if (length < bestLength) {
                    bestLength = length;
                    bestCells = c_;
                    bestLocked = locked_;
                    r = options[i].rest;
                }
            }
            c_ = std::move(bestCells);
            locked_ = std::move(bestLocked);
        }
        return r;
    }

private:
    std::array<int, 4> Neighbours(int c) const {
        std::array<int, 4> nb{-1, -1, -1, -1};
        if (c >= c_.nx) nb[0] = c - c_.nx;
        if (c % c_.nx > 0) nb[1] = c - 1;
        if (c % c_.nx < c_.nx - 1) nb[2] = c + 1;
        if (c + c_.nx < n_) nb[3] = c + c_.nx;
        return nb;
    }

    // The Manhattan distance of the panels not yet locked home.
    std::size_t Distance() const {
        std::size_t d = 0;
        for (int c = 0; c < n_; ++c) {
            const int h = c_.home[c];
            if (h == c_.emptyHome) continue;
            d += static_cast<std::size_t>(std::abs(c % c_.nx - h % c_.nx) +
                                          std::abs(c / c_.nx - h / c_.nx));
        }
        return d;
    }

    int CellOf(int home) const {
        return static_cast<int>(std::find(c_.home.begin(), c_.home.end(), home) - c_.home.begin());
    }

    // The shortest way, through unlocked cells, to bring the panel of `home` into a cell of
    // `goal` (indexed by cell).
    void MoveTile(int home, const std::vector<char>& goal) {
        const int tile = CellOf(home);
        if (goal[tile]) return;
        const int start = tile * n_ + c_.empty;
        parent_.assign(static_cast<std::size_t>(n_) * n_, -1);
        parent_[start] = start;
        queue_.clear();
        queue_.push_back(start);
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const int s = queue_[head];
            const int tp = s / n_;
            const int bp = s % n_;
            for (const int nb : Neighbours(bp)) {
                if (nb < 0 || locked_[nb]) continue;
                const int ntp = nb == tp ? bp : tp;
                const int ns = ntp * n_ + nb;
                if (parent_[ns] >= 0) continue;
                parent_[ns] = s;
                if (goal[ntp]) {
                    Replay(ns, start, n_);
                    return;
                }
                queue_.push_back(ns);
            }
        }
        throw RangeError(Tr("solver", "盤を解く途中で行き詰まりました"));
    }

    void MoveTile(int home, int target) {
        std::vector<char> goal(static_cast<std::size_t>(n_), 0);
        goal[target] = 1;
        MoveTile(home, goal);
    }

    // The empty cell's shortest way into `goal` through unlocked cells.
    void MoveEmpty(const std::vector<char>& goal) {
        if (goal[c_.empty]) return;
        parent_.assign(static_cast<std::size_t>(n_), -1);
        parent_[c_.empty] = c_.empty;
        queue_.clear();
        queue_.push_back(c_.empty);
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const int s = queue_[head];
            for (const int nb : Neighbours(s)) {
                if (nb < 0 || locked_[nb] || parent_[nb] >= 0) continue;
                parent_[nb] = s;
                if (goal[nb]) {
                    Replay(nb, c_.empty, n_);
                    return;
                }
                queue_.push_back(nb);
            }
        }
        throw RangeError(Tr("solver", "盤を解く途中で行き詰まりました"));
    }

    // The empty cell of each state from start to end is the cell pressed; a state is numbered
    // with the empty cell as its lowest digit, base n.
    void Replay(int end, int start, int base) {
        std::vector<int> presses;
        for (int s = end; s != start; s = parent_[s]) presses.push_back(s % base);
        for (auto it = presses.rbegin(); it != presses.rend(); ++it) c_.Press(*it);
    }

    // Within the window's cells only, the shortest way to bring the panels of homes a and b
    // home together; false when the window does not allow it.
    bool SolvePair(int a, int b, const std::vector<int>& window) {
        const int w = static_cast<int>(window.size());
        std::vector<int> slotOf(static_cast<std::size_t>(n_), -1);
        for (int i = 0; i < w; ++i) slotOf[window[i]] = i;
        // A state is the two panels' slots and the empty cell's, in fields of `bits` bits, so
        // it is taken apart by shifts; each slot's neighbours within the window are listed once.
        int bits = 1;
        while ((1 << bits) < w) ++bits;
        const int mask = (1 << bits) - 1;
        std::vector<std::array<int, 4>> beside(static_cast<std::size_t>(w));
        for (int i = 0; i < w; ++i) {
            beside[i].fill(-1);
            int count = 0;
            for (const int nb : Neighbours(window[i]))
                if (nb >= 0 && slotOf[nb] >= 0) beside[i][count++] = slotOf[nb];
        }
        const auto code = [bits](int pa, int pb, int pe) {
            return (((pa << bits) | pb) << bits) | pe;
        };
        const int start = code(slotOf[CellOf(a)], slotOf[CellOf(b)], slotOf[c_.empty]);
        const int goal = (slotOf[a] << bits) | slotOf[b];
        // A* by buckets of equal estimate: the two panels' distances from home never fall by
        // more than one a press, so a state taken from its bucket at its own estimate is reached
        // by a shortest way, and far fewer states are looked at than by a plain breadth search.
        std::vector<int> toA(static_cast<std::size_t>(w));
        std::vector<int> toB(static_cast<std::size_t>(w));
        for (int i = 0; i < w; ++i) {
            const int x = window[i] % c_.nx;
            const int y = window[i] / c_.nx;
            toA[i] = std::abs(x - a % c_.nx) + std::abs(y - a / c_.nx);
            toB[i] = std::abs(x - b % c_.nx) + std::abs(y - b / c_.nx);
        }
        const auto estimate = [&](int st) {
            return toA[st >> (2 * bits)] + toB[st >> bits & mask];
        };
        pairParent_.assign(std::size_t{1} << (3 * bits), -1);
        pairSteps_.assign(std::size_t{1} << (3 * bits), -1);
        pairParent_[start] = start;
        pairSteps_[start] = 0;
        std::vector<std::vector<int>> buckets(static_cast<std::size_t>(estimate(start) + 1));
        buckets.back().push_back(start);
        int found = -1;
        for (std::size_t f = 0; f < buckets.size() && found < 0; ++f) {
            for (std::size_t i = 0; i < buckets[f].size(); ++i) {
                const int s = buckets[f][i];
                const int g = pairSteps_[s];
                if (static_cast<std::size_t>(g + estimate(s)) != f) continue;  // found shorter
                if (s >> bits == goal) {
                    found = s;
                    break;
                }
                const int pa = s >> (2 * bits);
                const int pb = s >> bits & mask;
                const int pe = s & mask;
                for (const int ne : beside[pe]) {
                    if (ne < 0) break;
                    const int ns = code(ne == pa ? pe : pa, ne == pb ? pe : pb, ne);
                    if (pairSteps_[ns] >= 0 && pairSteps_[ns] <= g + 1) continue;
                    pairSteps_[ns] = g + 1;
                    pairParent_[ns] = s;
                    const auto nf = static_cast<std::size_t>(g + 1 + estimate(ns));
                    if (nf >= buckets.size()) buckets.resize(nf + 1);
                    buckets[nf].push_back(ns);
                }
            }
        }
        if (found < 0) return false;
        std::vector<int> presses;
        for (int s = found; s != start; s = pairParent_[s]) presses.push_back(window[s & mask]);
        for (auto it = presses.rbegin(); it != presses.rend(); ++it) c_.Press(*it);
        return true;
    }

    // All panels of the line home, the line's cells locked after. The last two need room: the
    // next-to-last goes home, the last into the 3 × 3 block at the line's end, the empty cell
    // too, and a search inside the block brings both home.
    void SolveLine(const std::vector<int>& line, int inward) {
        const std::size_t len = line.size();
        // On a small enough rest, the panels go home two at a time by a search over both and
        // the empty cell, much shorter than one after the other.
        std::vector<int> open;
        for (int c = 0; c < n_; ++c)
            if (!locked_[c]) open.push_back(c);
        if (open.size() <= kPairCells) {
            std::size_t i = 0;
            if (len % 2 == 1) {
                MoveTile(line[0], line[0]);
                locked_[line[0]] = 1;
                i = 1;
            }
            for (; i < len; i += 2) {
                open.clear();
                for (int c = 0; c < n_; ++c)
                    if (!locked_[c]) open.push_back(c);
                if (!SolvePair(line[i], line[i + 1], open))
                    throw RangeError(Tr("solver", "盤を解く途中で行き詰まりました"));
                locked_[line[i]] = 1;
                locked_[line[i + 1]] = 1;
            }
            return;
        }
        for (std::size_t i = 0; i + 2 < len; ++i) {
            MoveTile(line[i], line[i]);
            locked_[line[i]] = 1;
        }
        const int a = line[len - 2];
        const int b = line[len - 1];
        MoveTile(a, a);
        if (CellOf(b) != b) {
            std::vector<int> window;
            std::vector<char> inWindow(static_cast<std::size_t>(n_), 0);
            for (std::size_t p = len - 3; p < len; ++p) {
                for (int depth = 0; depth < 3; ++depth) {
                    const int cell = line[p] + depth * inward;
                    if (locked_[cell]) continue;
                    window.push_back(cell);
                    inWindow[cell] = 1;
                }
            }
            locked_[a] = 1;
            MoveTile(b, inWindow);
            const int at = CellOf(b);
            locked_[at] = 1;
            MoveEmpty(inWindow);
            locked_[at] = 0;
            locked_[a] = 0;
            // A 3 × 3 block less a locked corner: any placing of two panels and the empty cell
            // can be reached on it.
            if (!SolvePair(a, b, window))
                throw RangeError(Tr("solver", "盤を解く途中で行き詰まりました"));
        }
        locked_[a] = 1;
        locked_[b] = 1;
    }

    Cells& c_;
    const int n_;
    std::vector<char> locked_;
    std::vector<int> parent_;
    std::vector<int> pairParent_;
    std::vector<int> pairSteps_;
    std::vector<int> queue_;
};

// The rectangle's position as a board of its own, solved by the optimal search, the presses
// taken back to the whole board.
void SolveRect(Cells& cells, Rect r, SolverTables& tables, const Interrupt& stop) {
    const int w = r.Width();
    const int h = r.Height();
    const auto local = [&](int full) {
        return (full / cells.nx - r.y0) * w + (full % cells.nx - r.x0);
    };
    std::vector<int> sub(static_cast<std::size_t>(w * h));
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            sub[local(y * cells.nx + x)] = local(cells.home[y * cells.nx + x]);
    const auto set = tables.Get(w, h, local(cells.emptyHome), stop.cancel, stop.deadline);
    for (const int c : SearchOptimal(*set, sub, stop))
        cells.Press((r.y0 + c / w) * cells.nx + r.x0 + c % w);
}

// The presses without their loops: wherever the board comes back to a position it held before,
// the presses between are cut. Positions are told apart by a hash of the whole board; the answer
// is played once more at the end, and on the rare collision that spoils it the presses are kept.
std::vector<int> WithoutLoops(const Cells& start, const std::vector<int>& presses) {
    const int n = start.nx * start.ny;
    const auto key = [n](int cell, int home) {
        std::uint64_t z = static_cast<std::uint64_t>(cell * n + home + 1) * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    Cells board = start;
    std::uint64_t hash = 0;
    for (int c = 0; c < n; ++c) hash ^= key(c, board.home[c]);
    std::vector<int> kept;
    std::vector<std::uint64_t> seen{hash};  // seen[i]: the position after i kept presses
    std::unordered_map<std::uint64_t, std::size_t> at{{hash, 0}};
    for (const int c : presses) {
        const int tile = board.home[c];
        hash ^= key(c, tile) ^ key(board.empty, board.emptyHome) ^ key(board.empty, tile) ^
                key(c, board.emptyHome);
        board.Press(c);
        if (const auto found = at.find(hash); found != at.end()) {
            while (kept.size() > found->second) {
                at.erase(seen.back());
                seen.pop_back();
                kept.pop_back();
            }
            continue;
        }
        kept.push_back(c);
        seen.push_back(hash);
        at.emplace(hash, kept.size());
    }
    Cells check = start;
    for (const int c : kept) {
        if (std::abs(c % check.nx - check.empty % check.nx) +
                std::abs(c / check.nx - check.empty / check.nx) !=
            1)
            return presses;
        check.Press(c);
    }
    for (int c = 0; c < n; ++c)
        if (check.home[c] != c) return presses;
    return kept;
}

}  // namespace

bool IsSolvable(const Board& board, TCellHome empty, BoardSize size) {
    try {
        return Completable(ReadCells(board, empty, size));
    } catch (const PlavendoError&) {
        return false;
    }
}

bool SolvesOptimally(BoardSize size) {
    return IsBoardSize(size.nx, size.ny) && size.nx * size.ny <= 16;
}

namespace {

Solution ToSolution(const std::vector<int>& presses, int nx) {
    Solution solution;
    solution.reserve(presses.size());
    for (const int c : presses) solution.push_back({c % nx + 1, c / nx + 1});
    return solution;
}

Solution SolveCells(Cells cells, SolverTables& tables, const Interrupt& stop) {
    const BoardSize size{cells.nx, cells.ny};
    solver_detail::PollCancel(stop);
    Rect rest{0, 0, size.nx - 1, size.ny - 1};
    const Cells start = cells;
    if (!SolvesOptimally(size)) rest = Reducer(cells).Reduce(stop.cancel);
    SolveRect(cells, rest, tables, stop);
    if (!SolvesOptimally(size)) cells.presses = WithoutLoops(start, cells.presses);
    return ToSolution(cells.presses, size.nx);
}

// A way the larger boards' way finds in a moment: lines solved one by one down to a rectangle
// whose search is quick whatever the position (12 cells, or 3 × 3 for a board of 12).
Solution ShortWay(Cells cells, SolverTables& tables, const std::atomic<bool>* cancel) {
    const Cells start = cells;
    const int maxCells = cells.nx * cells.ny > kReducedCells ? kReducedCells : 9;
    const Rect rest = Reducer(cells).Reduce(cancel, maxCells);
    SolveRect(cells, rest, tables, cancel);
    return ToSolution(WithoutLoops(start, cells.presses), cells.nx);
}

Solution SolveCellsAfterMove(Cells cells, const PriorSolution& prior, SolverTables& tables,
                             const Interrupt& stop) {
    const BoardSize size{cells.nx, cells.ny};
    if (!SolvesOptimally(size) || !IsOnBoard(prior.undo, size))
        return SolveCells(cells, tables, stop);
    const int nx = size.nx;
    const int undo = (prior.undo.y - 1) * nx + (prior.undo.x - 1);
    if (std::abs(undo % nx - cells.empty % nx) + std::abs(undo / nx - cells.empty / nx) != 1)
        return SolveCells(cells, tables, stop);
    // The prior must complete the position one move back; anything else is not trusted.
    Cells before = cells;
    before.Press(undo);
    for (const TCellHome c : prior.solution) {
        const int cell = (c.y - 1) * nx + (c.x - 1);
        if (!IsOnBoard(c, size) ||
            std::abs(cell % nx - before.empty % nx) + std::abs(cell / nx - before.empty / nx) != 1)
            return SolveCells(cells, tables, stop);
        before.Press(cell);
    }
    for (int c = 0; c < nx * size.ny; ++c)
        if (before.home[c] != c) return SolveCells(cells, tables, stop);

    // The player made the old solution's first move: the rest of it is still shortest.
    const TCellHome now{cells.empty % nx + 1, cells.empty / nx + 1};
    if (!prior.solution.empty() && prior.solution.front() == now)
        return Solution(prior.solution.begin() + 1, prior.solution.end());
    const auto set = tables.Get(nx, size.ny, cells.emptyHome, stop.cancel, stop.deadline);
    const int shorter = static_cast<int>(prior.solution.size()) - 1;
    if (const auto path = solver_detail::SearchWithin(*set, cells.home, shorter, stop))
        return ToSolution(*path, nx);
    Solution solution{prior.undo};
    solution.insert(solution.end(), prior.solution.begin(), prior.solution.end());
    return solution;
}

}  // namespace

Solution Solve(const Board& board, TCellHome empty, BoardSize size, SolverTables& tables,
               const std::atomic<bool>* cancel) {
    return SolveCells(ReadSolvable(board, empty, size), tables, cancel);
}

Solution SolveAfterMove(const Board& board, TCellHome empty, BoardSize size,
                        const PriorSolution& prior, SolverTables& tables,
                        const std::atomic<bool>* cancel) {
    return SolveCellsAfterMove(ReadSolvable(board, empty, size), prior, tables, cancel);
}

TimedSolution SolveInTime(const Board& board, TCellHome empty, BoardSize size, SolverTables& tables,
                          std::chrono::steady_clock::duration budget,
                          const std::atomic<bool>* cancel, const PriorSolution* prior) {
    const Cells cells = ReadSolvable(board, empty, size);
    using Clock = Interrupt::Clock;
    const Clock::time_point now = Clock::now();
    Interrupt stop(cancel);
    if (SolvesOptimally(size) && size.nx * size.ny > 9)
        stop.deadline = budget >= Clock::time_point::max() - now
                            ? Clock::time_point::max()
                            : now + std::max(budget, Clock::duration::zero());
    try {
        return {prior ? SolveCellsAfterMove(cells, *prior, tables, stop)
                      : SolveCells(cells, tables, stop),
                false};
    } catch (const solver_detail::OutOfTime&) {
    }
    return {ShortWay(cells, tables, cancel), true};
}

int ShortestLength(const Board& board, TCellHome empty, BoardSize size, SolverTables& tables,
                   const std::atomic<bool>* cancel) {
    if (!SolvesOptimally(size))
        throw RangeError(Tr("solver", "盤 %1 の最短手数は求められません").With(SizeText(size)));
    return static_cast<int>(Solve(board, empty, size, tables, cancel).size());
}

int LowerBound(const Board& board, TCellHome empty, BoardSize size) {
    const Cells cells = ReadCells(board, empty, size);
    const int nx = cells.nx;
    int bound = 0;
    for (int c = 0; c < nx * cells.ny; ++c) {
        const int h = cells.home[c];
        if (h == cells.emptyHome) continue;
        bound += std::abs(c % nx - h % nx) + std::abs(c / nx - h / nx);
    }
    // In a line, the panels whose homes are in it but in the wrong order: all but a longest
    // ordered run must step out of the line and back, two moves each.
    const auto conflicts = [&](const std::vector<int>& order) {
        std::vector<int> tails;
        for (const int v : order) {
            const auto it = std::lower_bound(tails.begin(), tails.end(), v);
            if (it == tails.end())
                tails.push_back(v);
            else
                *it = v;
        }
        return 2 * static_cast<int>(order.size() - tails.size());
    };
    for (int y = 0; y < cells.ny; ++y) {
        std::vector<int> order;
        for (int x = 0; x < nx; ++x) {
            const int h = cells.home[y * nx + x];
            if (h != cells.emptyHome && h / nx == y) order.push_back(h % nx);
        }
        bound += conflicts(order);
    }
    for (int x = 0; x < nx; ++x) {
        std::vector<int> order;
        for (int y = 0; y < cells.ny; ++y) {
            const int h = cells.home[y * nx + x];
            if (h != cells.emptyHome && h % nx == x) order.push_back(h / nx);
        }
        bound += conflicts(order);
    }
    return bound;
}

}  // namespace plavendo
