// The solver on boards whose tables build at once: shortest answers on 3 × 3 (against a full
// breadth-first search), 3 × 4, 4 × 3, 3 × 5 and 5 × 3 (against an independent search), every
// larger shape completed, refusals, cancelling, and the tables' disk cache.
#include "core/solver.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "boards.h"
#include "core/errors.h"
#include "core/puzzle.h"
#include "core/random.h"
#include "solver_checks.h"

namespace plavendo {
namespace {

using test_support::Completes;
using test_support::FormatBoard;
using test_support::ManhattanIdaLength;
using test_support::ParseBoard;
using test_support::Position;
using test_support::Walked;

// One tables object for the file: tables are built once per (shape, empty home), as in the game.
SolverTables& Tables() {
    static SolverTables tables;
    return tables;
}

Solution SolveChecked(const Position& p) {
    Solution s = Solve(p.board, p.empty, p.size, Tables());
    EXPECT_TRUE(Completes(p, s));
    return s;
}

TEST(Solver, HardestThreeByThreeTakeThirtyOne) {
    // The two positions farthest from home on 3 × 3.
    for (const char* board : {"8 6 7/2 5 4/3 _ 1", "6 4 7/8 5 _/3 2 1"}) {
        SCOPED_TRACE(board);
        EXPECT_EQ(SolveChecked(ParseBoard(board)).size(), 31u);
    }
}

TEST(Solver, SmallCases) {
    struct Case {
        const char* board;
        std::size_t length;
    };
    const Case cases[] = {
        {"1 2 3/4 5 6/7 8 _", 0},
        {"1 2 3/4 5 6/7 _ 8", 1},
        {"1 2 3/4 _ 6/7 5 8", 2},
        // Home of the empty cell in the middle: that panel is the one missing from the string.
        {"1 2 3/4 _ 6/7 8 9", 0},
        {"_ 1 3/4 2 6/7 8 9", 2},
        {"1 2 3 4/5 6 7 8/9 10 _ 11", 1},
        {"1 2 3/4 5 6/7 8 9/10 11 12/13 _ 14", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(SolveChecked(ParseBoard(c.board)).size(), c.length);
    }
}

// Distances from home of every position of 3 × 3 with the empty home given, by breadth-first
// search over ranks of the nine cells' homes.
int Rank(const std::array<int, 9>& p) {
    int r = 0;
    for (int i = 0; i < 9; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < 9; ++j) smaller += p[j] < p[i] ? 1 : 0;
        r = r * (9 - i) + smaller;
    }
    return r;
}

std::vector<std::int8_t> ThreeByThreeDistances(int emptyHome) {
    const auto rank = Rank;
    std::vector<std::int8_t> dist(362880, -1);
    std::vector<std::pair<std::array<int, 9>, int>> queue;
    std::array<int, 9> home{};
    for (int i = 0; i < 9; ++i) home[i] = i;
    dist[rank(home)] = 0;
    queue.push_back({home, emptyHome});
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto [p, e] = queue[head];
        const int d = dist[rank(p)];
        for (const int c : {e % 3 > 0 ? e - 1 : -1, e % 3 < 2 ? e + 1 : -1, e - 3, e + 3}) {
            if (c < 0 || c >= 9) continue;
            auto q = p;
            std::swap(q[e], q[c]);
            if (dist[rank(q)] >= 0) continue;
            dist[rank(q)] = static_cast<std::int8_t>(d + 1);
            queue.push_back({q, c});
        }
    }
    return dist;
}

TEST(Solver, ThreeByThreeLengthsMatchBreadthFirstSearchForEveryEmptyHome) {
    Trandom rnd;
    rnd.SetSeed(20240601);
    for (int emptyHome = 0; emptyHome < 9; ++emptyHome) {
        const std::vector<std::int8_t> dist = ThreeByThreeDistances(emptyHome);
        for (int i = 0; i < 12; ++i) {
            Position p;
            p.size = {3, 3};
            ResetBoard(p.board, 3, 3);
            p.empty = {emptyHome % 3 + 1, emptyHome / 3 + 1};
            Shuffle(p.board, p.empty, p.size, rnd, nullptr);
            std::array<int, 9> cells{};
            for (int c = 0; c < 9; ++c) {
                const TCellHome h = p.board(c / 3 + 1, c % 3 + 1);
                cells[c] = (h.y - 1) * 3 + (h.x - 1);
            }
            const int r = Rank(cells);
            SCOPED_TRACE(FormatBoard(p));
            ASSERT_GE(dist[r], 0);
            EXPECT_EQ(SolveChecked(p).size(), static_cast<std::size_t>(dist[r]));
        }
    }
}

TEST(Solver, ShapesUpToFifteenCellsMatchAnIndependentSearch) {
    // Positions a random walk away from home, so the plain search finishes. Every empty home of
    // the 12-cell shapes; on the 15-cell ones, whose tables take a moment each, a corner, the
    // middle and an edge.
    Trandom rnd;
    rnd.SetSeed(77);
    struct Shape {
        BoardSize size;
        std::vector<int> homes;
    };
    const Shape shapes[] = {
        {{4, 3}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{3, 4}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{5, 3}, {0, 7, 14}},
        {{3, 5}, {2, 7, 9}},
    };
    for (const Shape& shape : shapes) {
        for (const int emptyHome : shape.homes) {
            const TCellHome empty{emptyHome % shape.size.nx + 1, emptyHome / shape.size.nx + 1};
            for (int i = 0; i < 2; ++i) {
                const Position p = Walked(shape.size, empty, 60, rnd);
                SCOPED_TRACE(FormatBoard(p));
                EXPECT_EQ(static_cast<int>(SolveChecked(p).size()), ManhattanIdaLength(p));
            }
        }
    }
}

TEST(Solver, AfterAMoveFromAKnownShortestSolutionTheAnswerIsStillShortest) {
    // From shuffled boards with a shortest solution known, every move the player can make: the
    // solution's own first move, moves that come closer (one press shorter) and moves away (the
    // move taken back, then the old solution).
    Trandom rnd;
    rnd.SetSeed(5150);
    int shorter = 0;
    int longer = 0;
    for (const BoardSize size : {BoardSize{3, 3}, BoardSize{4, 3}, BoardSize{3, 4}}) {
        for (int i = 0; i < 12; ++i) {
            const Position p = Walked(size, {size.nx, size.ny}, 40, rnd);
            const Solution known = SolveChecked(p);
            for (const TCellHome press :
                 {TCellHome{p.empty.x - 1, p.empty.y}, TCellHome{p.empty.x + 1, p.empty.y},
                  TCellHome{p.empty.x, p.empty.y - 1}, TCellHome{p.empty.x, p.empty.y + 1}}) {
                const auto move = MoveAt(p.board, p.empty, p.size, press);
                if (!move) continue;
                Position after = p;
                std::int32_t steps = 0;
                ApplyMove(*move, after.board, after.empty, steps);
                SCOPED_TRACE(FormatBoard(after));
                const Solution s = SolveAfterMove(after.board, after.empty, after.size,
                                                  {move->to, known}, Tables());
                EXPECT_TRUE(Completes(after, s));
                EXPECT_EQ(s.size(), SolveChecked(after).size());
                (s.size() < known.size() ? shorter : longer)++;
            }
        }
    }
    EXPECT_GT(shorter, 0);
    EXPECT_GT(longer, 0);
}

TEST(Solver, AfterAMoveAPriorThatDoesNotFitIsNotTrusted) {
    // A prior for another position, one that does not complete, and an undo that is not next to
    // the empty cell: each answer is still a shortest one.
    const Position p = ParseBoard("1 2 3/4 _ 6/7 5 8");  // two presses: (2,3) then (3,3)
    const Solution right = SolveChecked(p);
    ASSERT_EQ(right.size(), 2u);
    const PriorSolution priors[] = {
        {{2, 1}, right},                 // the move taken back is not the one made
        {{2, 3}, {{2, 2}}},              // does not complete the position one move back
        {{3, 3}, right},                 // not next to the empty cell
        {{2, 3}, Solution(40, {1, 1})},  // presses that are not moves
    };
    for (const PriorSolution& prior : priors) {
        const Solution s = SolveAfterMove(p.board, p.empty, p.size, prior, Tables());
        EXPECT_TRUE(Completes(p, s));
        EXPECT_EQ(s.size(), 2u);
    }
}

TEST(Solver, ShortestLengthIsTheLengthOfTheAnswerAndOnlyForSmallBoards) {
    const Position p = ParseBoard("8 6 7/2 5 4/3 _ 1");
    EXPECT_EQ(ShortestLength(p.board, p.empty, p.size, Tables()), 31);
    EXPECT_TRUE(SolvesOptimally({5, 3}));
    EXPECT_TRUE(SolvesOptimally({4, 4}));
    EXPECT_FALSE(SolvesOptimally({5, 4}));
    Trandom rnd;
    rnd.SetSeed(3);
    const Position large = Walked({5, 4}, {5, 4}, 10, rnd);
    EXPECT_THROW(ShortestLength(large.board, large.empty, large.size, Tables()), RangeError);
}

TEST(Solver, EveryLargerShapeCompletesFromTheGamesShuffle) {
    Trandom rnd;
    rnd.SetSeed(4242);
    for (int nx = kMinCells; nx <= kMaxCells; ++nx) {
        for (int ny = kMinCells; ny <= kMaxCells; ++ny) {
            if (nx * ny == 16) continue;  // 4 × 4 is in the heavy tests, with its big tables
            for (const bool pickup : {false, true}) {
                Position p;
                p.size = {nx, ny};
                std::int32_t steps = 0;
                StartGame(p.board, p.empty, steps, p.size, pickup, rnd);
                Shuffle(p.board, p.empty, p.size, rnd, nullptr);
                SCOPED_TRACE(FormatBoard(p));
                const Solution s = SolveChecked(p);
                EXPECT_GE(static_cast<int>(s.size()), LowerBound(p.board, p.empty, p.size));
            }
        }
    }
}

TEST(Solver, EndsOfLinesWithTheirTwoPanelsSwapped) {
    // The last two panels of the first row or the first column change places, so the line's
    // end cannot be filled one panel at a time; a second pair swapped near the empty home keeps
    // the board solvable.
    for (const char* board : {"1 2 3 5 4/6 7 8 9 10/11 12 13 14 15/16 17 18 19 20/21 22 24 23 _",
                              "1 2 3 4 5/6 7 8 9 10/11 12 13 14 15/21 17 18 19 20/16 22 24 23 _",
                              "1 2 4 3/5 6 7 8/9 10 11 12/13 14 15 16/17 19 18 _"}) {
        SCOPED_TRACE(board);
        SolveChecked(ParseBoard(board));
    }
}

TEST(Solver, RefusesBoardsThatCannotBeCompleted) {
    // One pair of panels swapped, with the empty cell home or one step away.
    for (const char* board :
         {"2 1 3/4 5 6/7 8 _", "1 2 3/4 5 6/8 _ 7", "2 1 3 4/5 6 7 8/9 10 11 12/13 14 15 _",
          "2 1 3 4 5 6/7 8 9 10 11 12/13 14 15 16 17 18/19 20 21 22 23 _"}) {
        SCOPED_TRACE(board);
        const Position p = ParseBoard(board);
        EXPECT_FALSE(IsSolvable(p.board, p.empty, p.size));
        try {
            Solve(p.board, p.empty, p.size, Tables());
            ADD_FAILURE() << "solved an impossible board";
        } catch (const UnsolvableError& e) {
            EXPECT_STREQ(e.what(), "このパネルの並びは完成できません");
        }
    }
    const Position ok = ParseBoard("1 2 3/4 5 6/7 _ 8");
    EXPECT_TRUE(IsSolvable(ok.board, ok.empty, ok.size));
}

TEST(Solver, RefusesBoardsThatAreNotBoards) {
    Position p = ParseBoard("1 2 3/4 5 6/7 _ 8");
    Position twice = p;
    twice.board(1, 1) = twice.board(1, 2);  // one home twice, another missing
    EXPECT_THROW(Solve(twice.board, twice.empty, twice.size, Tables()), FormatError);
    EXPECT_FALSE(IsSolvable(twice.board, twice.empty, twice.size));
    Position off = p;
    off.board(1, 1) = {4, 1};  // a home off a 3 × 3 board
    EXPECT_THROW(Solve(off.board, off.empty, off.size, Tables()), FormatError);
    Position outside = p;
    outside.empty = {4, 1};
    EXPECT_THROW(Solve(outside.board, outside.empty, outside.size, Tables()), RangeError);
    Position small = p;
    small.size = {2, 3};
    EXPECT_THROW(Solve(small.board, small.empty, small.size, Tables()), RangeError);
}

TEST(Solver, LowerBoundCountsManhattanDistanceAndLinearConflicts) {
    struct Case {
        const char* board;
        int bound;
    };
    const Case cases[] = {
        {"1 2 3/4 5 6/7 8 _", 0},         {"1 2 3/4 5 6/7 _ 8", 1},
        {"2 1 3/4 5 6/7 _ 8", 2 + 2 + 1},  // 1 and 2 must pass each other in the row
        {"3 2 1/4 5 6/7 8 _", 4 + 2 * 2},  // three reversed: two of them step out
        {"4 2 3/1 5 6/7 8 _", 2 + 2},      // 1 and 4 in the first column
        {"8 6 7/2 5 4/3 _ 1", 21 + 2},     // 5 and 4 in the middle row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const Position p = ParseBoard(c.board);
        EXPECT_EQ(LowerBound(p.board, p.empty, p.size), c.bound);
    }
}

TEST(Solver, CancelledBeforeOrDuringTheTablesStopsAndKeepsNothingBroken) {
    std::atomic<bool> cancel{true};
    const Position p = ParseBoard("1 2 3 4/5 6 7 8/9 10 _ 11");
    SolverTables fresh;
    EXPECT_THROW(Solve(p.board, p.empty, p.size, fresh, &cancel), SolveCancelled);
    EXPECT_EQ(fresh.Bytes(), 0u);  // a build given up keeps nothing
    // Warm tables: the search itself is given up.
    EXPECT_EQ(Solve(p.board, p.empty, p.size, fresh).size(), 1u);
    EXPECT_THROW(Solve(p.board, p.empty, p.size, fresh, &cancel), SolveCancelled);
    cancel = false;
    EXPECT_EQ(Solve(p.board, p.empty, p.size, fresh, &cancel).size(), 1u);
}

// Answers under a time limit: where the search is not done in time, a complete way at least as
// long as a shortest one, and said to be cut short; where it is, or the shape takes no limit,
// the answer Solve gives.
TEST(Solver, InTimeFallsBackToAShortWayOnlyWhenTheSearchRunsOutOfTime) {
    using std::chrono::hours;
    using std::chrono::steady_clock;
    struct Case {
        const char* board;
        steady_clock::duration budget;
        bool cutShort;
    };
    const Case cases[] = {
        // 80 moves, minutes of search: the 4 × 4 tables are not even built in no time.
        {"_ 12 9 13/15 11 10 14/3 7 2 5/4 8 6 1", steady_clock::duration::zero(), true},
        {"9 3 10 _/1 11 5 2/7 4 8 6", steady_clock::duration::zero(), true},  // reduced to 3 × 3
        {"9 3 10 _/1 11 5 2/7 4 8 6", hours(1), false},
        {"8 6 7/2 5 4/3 _ 1", steady_clock::duration::zero(), false},  // 3 × 3: always quick
        {"1 2 3 4 5 6/7 8 9 10 11 12/13 14 15 16 17 18/19 20 21 22 23 24/25 26 27 28 29 _",
         steady_clock::duration::zero(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const Position p = ParseBoard(c.board);
        const TimedSolution timed = SolveInTime(p.board, p.empty, p.size, Tables(), c.budget);
        EXPECT_EQ(timed.cutShort, c.cutShort);
        EXPECT_TRUE(Completes(p, timed.solution));
        if (p.size.nx * p.size.ny > 16) continue;
        if (c.cutShort) {
            const std::size_t shortest =
                p.size.nx == 4 && p.size.ny == 4 ? 80 : SolveChecked(p).size();
            EXPECT_GE(timed.solution.size(), shortest);
            EXPECT_EQ(timed.solution.size() % 2, shortest % 2);
        } else {
            EXPECT_EQ(timed.solution, SolveChecked(p));
        }
    }
}

// After a move off a known shortest solution, the bounded search too gives way to a short one.
TEST(Solver, InTimeAfterAMoveFallsBackToo) {
    const Position start = ParseBoard("9 3 10 _/1 11 5 2/7 4 8 6");
    const Solution known = SolveChecked(start);
    Position moved = start;
    std::int32_t steps = 0;
    // Any move but the solution's first.
    for (const TCellHome cell : {TCellHome{3, 1}, TCellHome{4, 2}}) {
        if (cell == known.front()) continue;
        ApplyMove(*MoveAt(moved.board, moved.empty, moved.size, cell), moved.board, moved.empty,
                  steps);
        break;
    }
    const PriorSolution prior{start.empty, known};
    const TimedSolution cut =
        SolveInTime(moved.board, moved.empty, moved.size, Tables(),
                    std::chrono::steady_clock::duration::zero(), nullptr, &prior);
    EXPECT_TRUE(cut.cutShort);
    EXPECT_TRUE(Completes(moved, cut.solution));
    const TimedSolution inTime = SolveInTime(moved.board, moved.empty, moved.size, Tables(),
                                             std::chrono::hours(1), nullptr, &prior);
    EXPECT_FALSE(inTime.cutShort);
    EXPECT_EQ(inTime.solution,
              SolveAfterMove(moved.board, moved.empty, moved.size, prior, Tables()));
}

// Polls for what another thread is to do, ten seconds at most.
bool Eventually(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// While one caller makes a set (held in the hook until the test lets it go), a second that
// waits for it gives up as soon as its flag goes up, and a third that waits with a time limit
// falls back; when the maker is cancelled, a caller still waiting takes the making over.
TEST(SolverTables, WaitersWatchTheirFlagsWhileAnotherBuilds) {
    SolverTables tables;
    std::atomic<bool> release = false;
    std::atomic<int> makings = 0;
    tables.beforeBuild = [&](int nx, int, int, const std::atomic<bool>* cancel) {
        if (nx == 3) return;  // the fallback's 3 × 3 goes through
        ++makings;
        while (!release.load()) {
            if (cancel != nullptr && cancel->load()) throw SolveCancelled("cancelled");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    const Position p = ParseBoard("5 1 2 4/9 6 3 8/10 _ 7 11");  // 4 × 3, empty home 11
    std::atomic<bool> cancelMaker = false;
    std::atomic<bool> cancelWaiter = false;
    std::atomic<int> makerCancelled = 0, waiterCancelled = 0, lastGot = 0;
    std::thread maker, waiter, last;
    // Whatever fails, every thread is let go before the test ends.
    struct Release {
        std::function<void()> all;
        ~Release() { all(); }
    } guard{[&] {
        release = cancelMaker = cancelWaiter = true;
        for (std::thread* t : {&maker, &waiter, &last})
            if (t->joinable()) t->join();
    }};
    const auto get = [&tables](const std::atomic<bool>* cancel, std::atomic<int>& cancelled,
                               std::atomic<int>* got) {
        try {
            if (tables.Get(4, 3, 11, cancel) && got) ++*got;
        } catch (const SolveCancelled&) {
            ++cancelled;
        }
    };
    maker = std::thread(get, &cancelMaker, std::ref(makerCancelled), nullptr);
    ASSERT_TRUE(Eventually([&] { return makings == 1; }));
    waiter = std::thread(get, &cancelWaiter, std::ref(waiterCancelled), nullptr);
    ASSERT_TRUE(Eventually([&] { return tables.Waiting() == 1; }));
    cancelWaiter = true;
    ASSERT_TRUE(Eventually([&] { return waiterCancelled == 1; }));
    EXPECT_EQ(makings, 1);  // still held: the waiter did not wait for it

    const TimedSolution timed =
        SolveInTime(p.board, p.empty, p.size, tables, std::chrono::steady_clock::duration::zero());
    EXPECT_TRUE(timed.cutShort);
    EXPECT_TRUE(Completes(p, timed.solution));
    EXPECT_EQ(makings, 1);

    static std::atomic<int> never;
    last = std::thread(get, nullptr, std::ref(never), &lastGot);
    ASSERT_TRUE(Eventually([&] { return tables.Waiting() == 1; }));
    cancelMaker = true;
    ASSERT_TRUE(Eventually([&] { return makerCancelled == 1; }));
    ASSERT_TRUE(Eventually([&] { return makings == 2; }));  // taken over
    release = true;
    ASSERT_TRUE(Eventually([&] { return lastGot == 1; }));
    EXPECT_EQ(Solve(p.board, p.empty, p.size, tables).size(), SolveChecked(p).size());
    EXPECT_EQ(makings, 2);
}

// A folder of its own for each cache test.
class SolverCache : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("plavendo-solver-test-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The one file a 4 × 3 board with its empty home bottom right leaves in the cache.
    std::filesystem::path File() const {
        std::filesystem::path found;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) found = e.path();
        return found;
    }

    std::size_t SolveHere(const std::filesystem::path& dir) {
        SolverTables tables(dir);
        const Solution s = Solve(p_.board, p_.empty, p_.size, tables);
        EXPECT_TRUE(Completes(p_, s));
        return s.size();
    }

    std::vector<char> Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    void Write(const std::vector<char>& bytes) const {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir_;
    // 4 × 3, a short walk from home.
    Position p_ = ParseBoard("5 1 2 4/9 6 3 8/10 _ 7 11");
    std::size_t expected_ = static_cast<std::size_t>(ManhattanIdaLength(p_));
};

TEST_F(SolverCache, MissingFolderIsMadeAndTheTablesWritten) {
    EXPECT_EQ(SolveHere(dir_), expected_);
    const std::vector<char> written = Bytes();
    EXPECT_GT(written.size(), 16u);
    // Read back, the tables give the same answer and the file stays as it was.
    EXPECT_EQ(SolveHere(dir_), expected_);
    EXPECT_EQ(Bytes(), written);
}

TEST_F(SolverCache, ABrokenFileGivesTheSameAnswerAndIsRewritten) {
    EXPECT_EQ(SolveHere(dir_), expected_);
    const std::vector<char> good = Bytes();
    struct Damage {
        const char* what;
        std::vector<char> (*apply)(std::vector<char>);
    };
    const Damage damages[] = {
        {"truncated",
         [](std::vector<char> b) {
             b.resize(b.size() / 2);
             return b;
         }},
        {"empty",
         [](std::vector<char> b) {
             b.clear();
             return b;
         }},
        {"a table byte changed",
         [](std::vector<char> b) {
             b[b.size() / 2] ^= 1;
             return b;
         }},
        {"the checksum changed",
         [](std::vector<char> b) {
             b.back() ^= 0x40;
             return b;
         }},
        {"an older format",
         [](std::vector<char> b) {
             b[8] = 0;
             return b;
         }},
        {"another shape's header",
         [](std::vector<char> b) {
             b[12] = 3;
             return b;
         }},
        {"longer",
         [](std::vector<char> b) {
             b.push_back(0);
             return b;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        Write(d.apply(good));
        EXPECT_EQ(SolveHere(dir_), expected_);
        EXPECT_EQ(Bytes(), good);
    }
}

// A file of the wrong size is never read, however large it says it is (a sparse one of 64 GB
// here): it is made again, at its right size.
TEST_F(SolverCache, AFileOfTheWrongSizeIsNotReadButMadeAgain) {
    EXPECT_EQ(SolveHere(dir_), expected_);
    const std::vector<char> good = Bytes();
    std::error_code ec;
    std::filesystem::resize_file(File(), std::uintmax_t{64} << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 64 GB here: " << ec.message();
    EXPECT_EQ(SolveHere(dir_), expected_);
    EXPECT_EQ(Bytes(), good);
}

// A cache write killed before its rename leaves megabytes; the next write clears them away.
TEST_F(SolverCache, AWriteClearsWhatAKilledWriteLeft) {
    const pid_t gone = ::fork();
    if (gone == 0) std::_Exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    std::filesystem::create_directories(dir_);
    const std::filesystem::path left =
        dir_ / ("solver-4x4-15.tables." + std::to_string(gone) + ".0.tmp");
    std::ofstream(left) << "half a table";
    EXPECT_EQ(SolveHere(dir_), expected_);
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(SolverCache, AFolderThatCannotBeMadeOnlyCostsTime) {
    // A regular file where the folder would be: nothing can be made or written below it.
    std::filesystem::create_directories(dir_);
    const std::filesystem::path blocker = dir_ / "file";
    std::ofstream(blocker) << "x";
    EXPECT_EQ(SolveHere(blocker / "plavendo"), expected_);
    EXPECT_FALSE(std::filesystem::exists(blocker / "plavendo"));
}

TEST(SolverCacheDir, FollowsXdgCacheHomeThenHome) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::string savedXdg = xdg ? xdg : "";
    const std::string savedHome = home ? home : "";
    setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    EXPECT_EQ(DefaultSolverCacheDir(), std::filesystem::path("/tmp/xdg-cache/plavendo"));
    setenv("XDG_CACHE_HOME", "", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultSolverCacheDir(), std::filesystem::path("/home/player/.cache/plavendo"));
    unsetenv("XDG_CACHE_HOME");
    unsetenv("HOME");
    EXPECT_TRUE(DefaultSolverCacheDir().empty());
    if (xdg) setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
    if (home) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace plavendo
