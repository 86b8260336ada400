// The puzzle rules on the global board: moves, the random walk that shuffles, the solved test.
#include "core/puzzle.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "core/data.h"
#include "core/errors.h"
#include "core/startup.h"

namespace plavendo {
namespace {

// Keeps the globals the rules work on and puts them back after each test.
class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSetting_ = setting;
        savedBoard_ = board;
        savedEmpty_ = emptyPos;
        savedRnd_ = rnd;
        setting.shuffle = false;
    }
    void TearDown() override
    {
        setting = savedSetting_;
        board = savedBoard_;
        emptyPos = savedEmpty_;
        rnd = savedRnd_;
    }

    static void NewBoard(int nx, int ny, TCellHome empty)
    {
        setting.NX = nx;
        setting.NY = ny;
        ResetBoard();
        emptyPos = empty;
    }

private:
    TGameSetting savedSetting_;
    TBoard savedBoard_;
    TCellHome savedEmpty_;
    Trandom savedRnd_;
};

struct Draw {
    bool panel;  // DrawPanel, else DrawSpace
    int row;
    int col;
    friend bool operator==(const Draw&, const Draw&) = default;
};

class RecordingPainter : public BoardPainter {
public:
    std::vector<Draw> draws;
    void DrawPanel(int row, int col) override { draws.push_back({true, row, col}); }
    void DrawSpace(int row, int col) override { draws.push_back({false, row, col}); }
};

std::vector<TCellHome> Homes(int nx, int ny)
{
    std::vector<TCellHome> out;
    for (int row = 1; row <= ny; ++row) {
        for (int col = 1; col <= nx; ++col) out.push_back(board(row, col));
    }
    return out;
}

TEST_F(PuzzleTest, ShuffleFromSeedZeroGivesTheKnownBoard)
{
    rnd.SetSeed(0);
    NewBoard(3, 3, {3, 3});
    RecordingPainter painter;
    Shuffle(&painter);
    EXPECT_EQ(emptyPos, (TCellHome{1, 1}));
    const std::vector<TCellHome> expected{
        {3, 3}, {1, 3}, {1, 1},  //
        {3, 1}, {2, 3}, {3, 2},  //
        {2, 2}, {2, 1}, {1, 2},
    };
    EXPECT_EQ(Homes(3, 3), expected);
    EXPECT_TRUE(painter.draws.empty()) << "a hidden shuffle drew";
}

TEST_F(PuzzleTest, ShownShuffleDrawsTheArrivedPanelThenTheNewSpace)
{
    rnd.SetSeed(42);
    NewBoard(4, 3, {4, 3});
    setting.shuffle = true;
    RecordingPainter painter;
    Shuffle(&painter);

    ASSERT_EQ(painter.draws.size(), 2u * 245u);
    TCellHome empty{4, 3};
    for (std::size_t i = 0; i < painter.draws.size(); i += 2) {
        EXPECT_EQ(painter.draws[i], (Draw{true, empty.y, empty.x})) << "move " << i / 2;
        const Draw& space = painter.draws[i + 1];
        ASSERT_FALSE(space.panel) << "move " << i / 2;
        EXPECT_NE(SlideDirection(space.col, space.row, empty), Slide::None) << "not a neighbour";
        empty = {space.col, space.row};
    }
    EXPECT_EQ(emptyPos, empty);

    // Without a painter the same walk happens, undrawn.
    const TBoard drawn = board;
    rnd.SetSeed(42);
    NewBoard(4, 3, {4, 3});
    Shuffle(nullptr);
    EXPECT_EQ(board, drawn);
    EXPECT_EQ(emptyPos, empty);
}

struct NeighbourCase {
    TCellHome empty;
    std::vector<TCellHome> candidates;  // in the order the walk numbers them
};

TEST_F(PuzzleTest, RandomMovePicksAmongTheNeighboursInTheirFixedOrder)
{
    const NeighbourCase cases[] = {
        {{1, 1}, {{2, 1}, {1, 2}}},                  // corner
        {{4, 3}, {{3, 3}, {4, 2}}},                  // corner
        {{2, 1}, {{1, 1}, {3, 1}, {2, 2}}},          // top edge
        {{4, 2}, {{3, 2}, {4, 1}, {4, 3}}},          // right edge
        {{2, 2}, {{1, 2}, {3, 2}, {2, 1}, {2, 3}}},  // inside
    };
    for (const NeighbourCase& c : cases) {
        std::set<std::pair<int, int>> seen;
        for (std::int32_t seed = 0; seed < 40; ++seed) {
            NewBoard(4, 3, c.empty);
            rnd.SetSeed(seed);
            Trandom oracle = rnd;
            const TCellHome expected =
                c.candidates[oracle.NextInt(static_cast<std::int32_t>(c.candidates.size()))];
            const TCellHome moved = board(expected.y, expected.x);
            const TCellHome taken = board(c.empty.y, c.empty.x);

            MoveRandom(nullptr);

            ASSERT_EQ(emptyPos, expected) << c.empty.x << "," << c.empty.y << " seed " << seed;
            EXPECT_EQ(board(c.empty.y, c.empty.x), moved);
            EXPECT_EQ(board(expected.y, expected.x), taken) << "the empty cell keeps its home";
            EXPECT_EQ(rnd.lowSeed, oracle.lowSeed) << "one draw per move";
            seen.insert({emptyPos.x, emptyPos.y});
        }
        EXPECT_EQ(seen.size(), c.candidates.size()) << c.empty.x << "," << c.empty.y;
    }
}

TEST_F(PuzzleTest, EveryMoveFlipsParitySoEvenBoardsNeverShuffleSolved)
{
    const std::pair<int, int> sizes[] = {{4, 3}, {3, 4}, {4, 4}, {10, 3}, {3, 3}, {5, 3}};
    for (auto [nx, ny] : sizes) {
        for (std::int32_t seed = 0; seed < 5; ++seed) {
            rnd.SetSeed(seed);
            NewBoard(nx, ny, {nx, ny});
            int parity = (nx + ny) % 2;
            const std::int32_t moves = ShuffleMoveCount(nx, ny);
            for (std::int32_t i = 0; i < moves; ++i) {
                MoveRandom(nullptr);
                const int now = (emptyPos.x + emptyPos.y) % 2;
                ASSERT_NE(now, parity) << nx << "x" << ny << " move " << i;
                parity = now;
            }
            const bool even = (nx * ny) % 2 == 0;
            EXPECT_EQ(moves % 2 == 1, even) << nx << "x" << ny;
            if (even) {
                EXPECT_NE((emptyPos.x + emptyPos.y) % 2, (nx + ny) % 2);
                EXPECT_FALSE(IsComplete()) << nx << "x" << ny << " seed " << seed;
            }
        }
    }
}

TEST(ShuffleMoveCount, IsTheSquaredSizesPlus101)
{
    struct Case {
        int nx, ny;
        std::int32_t moves;
    };
    for (const Case& c : {Case{3, 3, 182}, Case{4, 4, 357}, Case{5, 5, 726}, Case{3, 10, 1001},
                          Case{10, 3, 1001}, Case{10, 10, 10101}}) {
        EXPECT_EQ(ShuffleMoveCount(c.nx, c.ny), c.moves) << c.nx << "x" << c.ny;
    }
    EXPECT_THROW(ShuffleMoveCount(2, 3), RangeError);
    EXPECT_THROW(ShuffleMoveCount(3, 11), RangeError);
}

TEST_F(PuzzleTest, CompleteAfterResetWhereverTheEmptyCellIs)
{
    for (TCellHome empty : {TCellHome{0, 0}, TCellHome{4, 3}, TCellHome{1, 1}, TCellHome{2, 2}}) {
        NewBoard(4, 3, empty);
        EXPECT_TRUE(IsComplete()) << empty.x << "," << empty.y;
    }
}

TEST_F(PuzzleTest, CompletenessLooksAtUsedCellsOnlyAndSurvivesASwapBack)
{
    NewBoard(10, 10, {10, 10});
    board(10, 10) = {1, 1};  // leftovers of the larger board
    board(1, 5) = {9, 9};
    NewBoard(4, 3, {4, 3});
    EXPECT_TRUE(IsComplete());

    std::swap(board(3, 4), board(3, 3));
    EXPECT_FALSE(IsComplete());
    std::swap(board(3, 4), board(3, 3));
    EXPECT_TRUE(IsComplete());

    board(1, 1) = {1, 2};  // only the first cell differs
    EXPECT_FALSE(IsComplete());
}

TEST_F(PuzzleTest, RandomMoveRefusesAnEmptyCellOffTheBoard)
{
    for (TCellHome empty : {TCellHome{0, 0}, TCellHome{5, 1}, TCellHome{1, 4}}) {
        NewBoard(4, 3, empty);
        const Trandom before = rnd;
        EXPECT_THROW(MoveRandom(nullptr), RangeError) << empty.x << "," << empty.y;
        EXPECT_EQ(emptyPos, empty);
        EXPECT_TRUE(IsComplete());
        EXPECT_EQ(rnd.lowSeed, before.lowSeed);
    }
}

TEST(SlideDirection, OnlyOrthogonalNeighboursOfTheEmptyCellMove)
{
    const TCellHome empty{3, 3};
    struct Case {
        int col, row;
        Slide slide;
    };
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    const Case cases[] = {
        {3, 2, Slide::Down}, {3, 4, Slide::Up},   {2, 3, Slide::Right}, {4, 3, Slide::Left},
        {3, 3, Slide::None}, {2, 2, Slide::None}, {4, 4, Slide::None},  {3, 1, Slide::None},
        {5, 3, Slide::None}, {1, 3, Slide::None}, {big, 3, Slide::None}, {3, small, Slide::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlideDirection(c.col, c.row, empty), c.slide) << c.col << "," << c.row;
    }
    EXPECT_EQ(SlideDirection(big, 1, {big - 1, 1}), Slide::Left);
    EXPECT_EQ(SlideDirection(1, small, {1, big}), Slide::None);
}

TEST_F(PuzzleTest, IsOnBoardFollowsTheCurrentSize)
{
    setting.NX = 4;
    setting.NY = 3;
    EXPECT_TRUE(IsOnBoard(1, 1));
    EXPECT_TRUE(IsOnBoard(4, 3));
    EXPECT_FALSE(IsOnBoard(0, 1));
    EXPECT_FALSE(IsOnBoard(5, 1));
    EXPECT_FALSE(IsOnBoard(1, 4));
    EXPECT_FALSE(IsOnBoard(1, 0));
    setting.NX = 12;  // never past the stored array
    EXPECT_TRUE(IsOnBoard(10, 1));
    EXPECT_FALSE(IsOnBoard(11, 1));
}

}  // namespace
}  // namespace plavendo
