// The puzzle rules on positions of their own: moves, the start, the random walk that shuffles and
// the solved test.
#include "core/puzzle.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "boards.h"
#include "core/data.h"
#include "core/errors.h"

namespace plavendo {
namespace {

using test_support::FormatBoard;
using test_support::ParseBoard;
using test_support::Position;

// A board with every panel home and the empty cell where the test wants it.
Position NewBoard(int nx, int ny, TCellHome empty) {
    // Cells and homes are written {column, row} and counted from 1, while the board is indexed as
    // (row, column), so the two coordinates swap places at each lookup.
    Position p;
    p.size = {nx, ny};
    ResetBoard(p.board, nx, ny);
    p.empty = empty;
    return p;
}

// One recorded painter call. The fields run row then column, the reverse of TCellHome, and the
// defaulted equality lets a whole call be compared in one expectation.
struct Draw {
    bool panel;  // DrawPanel, else DrawSpace
    int row;
    int col;
    friend bool operator==(const Draw&, const Draw&) = default;
};

class RecordingPainter : public BoardPainter {
public:
    // Both kinds of call go into one list in the order they arrive, which is what lets a test
    // check how panels and spaces alternate.
    std::vector<Draw> draws;
    void DrawPanel(int row, int col) override { draws.push_back({true, row, col}); }
    void DrawSpace(int row, int col) override { draws.push_back({false, row, col}); }
};

// Lists the homes stored in the used cells, row by row, so that an expected board can be written
// out in reading order.
std::vector<TCellHome> Homes(const Position& p) {
    std::vector<TCellHome> out;
    for (int row = 1; row <= p.size.ny; ++row) {
        for (int col = 1; col <= p.size.nx; ++col) out.push_back(p.board(row, col));
    }
    return out;
}

TEST(Shuffle, FromSeedZeroGivesTheKnownBoard) {
    Trandom rnd;
    rnd.SetSeed(0);
    Position p = NewBoard(3, 3, {3, 3});
    Shuffle(p.board, p.empty, p.size, rnd, nullptr);
    // A 3 x 3 shuffle takes 182 moves. An even number of moves brings the empty cell back to a
    // cell whose column plus row has the parity of its start: 3 + 3 and 1 + 1 are both even.
    EXPECT_EQ(p.empty, (TCellHome{1, 1}));
    // The entry {3, 3} at the top left is the home of the taken panel: the empty cell carries it
    // along, so its place in this list has to agree with p.empty.
    const std::vector<TCellHome> expected{
        {3, 3}, {1, 3}, {1, 1},  //
        {3, 1}, {2, 3}, {3, 2},  //
        {2, 2}, {2, 1}, {1, 2},
    };
    EXPECT_EQ(Homes(p), expected);
}

TEST(Shuffle, ShownShuffleDrawsTheArrivedPanelThenTheNewSpace) {
    Trandom rnd;
    rnd.SetSeed(42);
    Position p = NewBoard(4, 3, {4, 3});
    RecordingPainter painter;
    Shuffle(p.board, p.empty, p.size, rnd, &painter);

    // A 4 x 3 board gets 12 * 12 + 101 = 245 moves, and each move makes two painter calls.
    ASSERT_EQ(painter.draws.size(), 2u * 245u);
    TCellHome empty{4, 3};
    // Follows the walk from the drawing alone. A move draws the panel in the cell that was empty,
    // then the space in the cell the panel left, and that cell is the empty one for the next pair.
    for (std::size_t i = 0; i < painter.draws.size(); i += 2) {
        EXPECT_EQ(painter.draws[i], (Draw{true, empty.y, empty.x})) << "move " << i / 2;
        const Draw& space = painter.draws[i + 1];
        // This must stop the test, since the next pair is judged from the cell recorded here and a
        // wrong kind of call would make the later messages meaningless.
        ASSERT_FALSE(space.panel) << "move " << i / 2;
        EXPECT_NE(SlideDirection({space.col, space.row}, empty), Slide::None) << "not a neighbour";
        empty = {space.col, space.row};
    }
    // Ties the drawn walk to the real one: the last space drawn must be where the shuffle says the
    // empty cell ended.
    EXPECT_EQ(p.empty, empty);

    // Without a painter the same walk happens, undrawn.
    rnd.SetSeed(42);
    Position undrawn = NewBoard(4, 3, {4, 3});
    Shuffle(undrawn.board, undrawn.empty, undrawn.size, rnd, nullptr);
    // The same seed must give the same board with and without a painter, so painting may not use
    // up random draws.
    EXPECT_EQ(undrawn.board, p.board);
    EXPECT_EQ(undrawn.empty, empty);
}

struct NeighbourCase {
    TCellHome empty;
    std::vector<TCellHome> candidates;  // in the order the walk numbers them
};

TEST(MoveRandom, PicksAmongTheNeighboursInTheirFixedOrder) {
    // Candidates are numbered left, right, above, below, and those off the board are left out
    // without leaving a gap. For the empty cell at (2, 1) nothing lies above, so index 2 means the
    // cell below, (2, 2). A different order would change the board that a given seed produces.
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
            Position p = NewBoard(4, 3, c.empty);
            Trandom rnd;
            rnd.SetSeed(seed);
            // The copy holds the same state as rnd, so its next draw foretells the one MoveRandom
            // makes. It must be taken before the move, which advances rnd.
            Trandom oracle = rnd;
            // The draw's range is the number of neighbours on the board: 2 in a corner, 3 on an
            // edge, 4 inside.
            const TCellHome expected =
                c.candidates[oracle.NextInt(static_cast<std::int32_t>(c.candidates.size()))];
            // Both homes are read before the move, because the move exchanges the contents of
            // these two cells.
            const TCellHome moved = p.board(expected.y, expected.x);
            const TCellHome taken = p.board(c.empty.y, c.empty.x);

            MoveRandom(p.board, p.empty, p.size, rnd, nullptr);

            ASSERT_EQ(p.empty, expected) << c.empty.x << "," << c.empty.y << " seed " << seed;
            EXPECT_EQ(p.board(c.empty.y, c.empty.x), moved);
            EXPECT_EQ(p.board(expected.y, expected.x), taken) << "the empty cell keeps its home";
            // The oracle has drawn once, so equal states show that a move takes a single number
            // and doesn't draw again to reject a bad direction.
            EXPECT_EQ(rnd.lowSeed, oracle.lowSeed) << "one draw per move";
            seen.insert({p.empty.x, p.empty.y});
        }
        // Across the 40 seeds each listed neighbour must have come up at least once, so a
        // candidate that can't be reached is noticed.
        EXPECT_EQ(seen.size(), c.candidates.size()) << c.empty.x << "," << c.empty.y;
    }
}

TEST(MoveRandom, EveryMoveFlipsParitySoEvenBoardsNeverShuffleSolved) {
    const std::pair<int, int> sizes[] = {{4, 3}, {3, 4}, {4, 4}, {10, 3}, {3, 3}, {5, 3}};
    for (auto [nx, ny] : sizes) {
        for (std::int32_t seed = 0; seed < 5; ++seed) {
            Trandom rnd;
            rnd.SetSeed(seed);
            Position p = NewBoard(nx, ny, {nx, ny});
            // A move changes either the column or the row of the empty cell by one, so the parity
            // of their sum flips, as between the two colours of a chessboard.
            int parity = (nx + ny) % 2;
            const std::int32_t moves = ShuffleMoveCount(p.size);
            for (std::int32_t i = 0; i < moves; ++i) {
                MoveRandom(p.board, p.empty, p.size, rnd, nullptr);
                const int now = (p.empty.x + p.empty.y) % 2;
                ASSERT_NE(now, parity) << nx << "x" << ny << " move " << i;
                parity = now;
            }
            // With an even number of cells the squared count is even and adding 101 makes the
            // number of moves odd. On 4 x 3, 245 flips take the empty cell from 4 + 3, odd, to an
            // even sum, so it can't be back in its corner. On 3 x 3 the 182 moves are even and
            // could bring it back, so nothing is claimed there.
            const bool even = (nx * ny) % 2 == 0;
            EXPECT_EQ(moves % 2 == 1, even) << nx << "x" << ny;
            if (even) {
                EXPECT_NE((p.empty.x + p.empty.y) % 2, (nx + ny) % 2);
                // The board counts as complete when the empty cell's home is in place too, so an
                // empty cell away from its corner is enough to rule that out.
                EXPECT_FALSE(IsComplete(p.board, p.size)) << nx << "x" << ny << " seed " << seed;
            }
        }
    }
}

TEST(MoveRandom, RefusesAnEmptyCellOffTheBoard) {
    // On a 4 x 3 board these lie before the first cell, one column too far right and one row too
    // far down.
    for (TCellHome empty : {TCellHome{0, 0}, TCellHome{5, 1}, TCellHome{1, 4}}) {
        Position p = NewBoard(4, 3, empty);
        Trandom rnd;
        rnd.SetSeed(3);
        const Trandom before = rnd;
        EXPECT_THROW(MoveRandom(p.board, p.empty, p.size, rnd, nullptr), RangeError)
            << empty.x << "," << empty.y;
        // The refusal must come before anything changes: the empty cell, the board and the
        // generator are as they were, so not even a draw has been used up.
        EXPECT_EQ(p.empty, empty);
        EXPECT_TRUE(IsComplete(p.board, p.size));
        EXPECT_EQ(rnd.lowSeed, before.lowSeed);
    }
}

TEST(ShuffleMoveCount, IsTheSquaredSizesPlus101) {
    struct Case {
        int nx, ny;
        std::int32_t moves;
    };
    // The count is the number of cells squared plus 101: 3 x 10 gives 30 * 30 + 101 = 1001, and
    // swapping the sides changes nothing.
    for (const Case& c : {Case{3, 3, 182}, Case{4, 4, 357}, Case{5, 5, 726}, Case{3, 10, 1001},
                          Case{10, 3, 1001}, Case{10, 10, 10101}}) {
        EXPECT_EQ(ShuffleMoveCount({c.nx, c.ny}), c.moves) << c.nx << "x" << c.ny;
    }
    // Sides of 3 and 10 are accepted above, so 2 and 11 are the nearest values outside the range.
    // The lower end is tried on the width, the upper on the height.
    EXPECT_THROW(ShuffleMoveCount({2, 3}), RangeError);
    EXPECT_THROW(ShuffleMoveCount({3, 11}), RangeError);
}

TEST(StartGame, TakesTheBottomRightPanelOrOneTheGeneratorPicks) {
    for (const bool pickup : {false, true}) {
        // Rows are separated by slashes and the underscore is the empty cell; the number that is
        // missing, here 16, is the panel taken out. Swapped panels and a step count of 57 show
        // that starting a game really resets both.
        Position p = ParseBoard("2 1 3 4/5 6 7 8/9 10 11 12/13 14 _ 15");  // left over from a game
        std::int32_t steps = 57;
        Trandom rnd;
        rnd.SetSeed(7);
        Trandom oracle = rnd;
        StartGame(p.board, p.empty, steps, p.size, pickup, rnd);

        EXPECT_EQ(steps, 0);
        EXPECT_TRUE(IsComplete(p.board, p.size)) << FormatBoard(p);
        if (pickup) {
            // The two draws stay in separate statements to fix their order. NextInt(4) gives 0 to
            // 3, and adding 1 turns that into a column or row.
            const int x = oracle.NextInt(4) + 1;  // the column is drawn first
            const int y = oracle.NextInt(4) + 1;
            EXPECT_EQ(p.empty, (TCellHome{x, y}));
        } else {
            EXPECT_EQ(p.empty, (TCellHome{4, 4}));
        }
        // Without pickup the oracle has not drawn, so this also shows that a plain start leaves
        // the generator untouched. With pickup it shows exactly two draws.
        EXPECT_EQ(rnd.lowSeed, oracle.lowSeed) << "pickup " << pickup;
    }
}

TEST(StartGame, WithPickupAnyCellCanBeTaken) {
    std::set<std::pair<int, int>> taken;
    for (std::int32_t seed = 0; seed < 400; ++seed) {
        Position p = NewBoard(4, 4, {4, 4});
        std::int32_t steps = 0;
        Trandom rnd;
        rnd.SetSeed(seed);
        StartGame(p.board, p.empty, steps, p.size, true, rnd);
        taken.insert({p.empty.x, p.empty.y});
    }
    // 400 seeds over 16 cells leave about 25 tries for each cell, and the set counts the distinct
    // ones.
    EXPECT_EQ(taken.size(), 16u);
}

TEST(IsComplete, AfterResetWhereverTheEmptyCellIs) {
    // IsComplete isn't told where the empty cell is and judges by the stored homes alone, so even
    // the off-board cell {0, 0} makes no difference.
    for (TCellHome empty : {TCellHome{0, 0}, TCellHome{4, 3}, TCellHome{1, 1}, TCellHome{2, 2}}) {
        const Position p = NewBoard(4, 3, empty);
        EXPECT_TRUE(IsComplete(p.board, p.size)) << empty.x << "," << empty.y;
    }
}

TEST(IsComplete, LooksAtUsedCellsOnlyAndSurvivesASwapBack) {
    Position p = NewBoard(10, 10, {10, 10});
    p.board(10, 10) = {1, 1};  // leftovers of the larger board
    // Row 1, column 5 lies just past the width of 4 set below, where a scan that runs one column
    // too far would meet it.
    p.board(1, 5) = {9, 9};
    p.size = {4, 3};
    ResetBoard(p.board, 4, 3);
    EXPECT_TRUE(IsComplete(p.board, p.size));

    std::swap(p.board(3, 4), p.board(3, 3));
    EXPECT_FALSE(IsComplete(p.board, p.size));
    std::swap(p.board(3, 4), p.board(3, 3));
    EXPECT_TRUE(IsComplete(p.board, p.size));

    // The column still matches and the row alone is wrong, in the very first cell. A check that
    // compares columns only, or starts at the second cell, would miss it.
    p.board(1, 1) = {1, 2};  // only the first cell differs
    EXPECT_FALSE(IsComplete(p.board, p.size));
}

TEST(SlideDirection, OnlyOrthogonalNeighboursOfTheEmptyCellMove) {
    const TCellHome empty{3, 3};
    struct Case {
        int col, row;
        Slide slide;
    };
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    // The result is the way the panel travels, not where it lies: the panel at (3, 2) is above the
    // empty cell and therefore slides down. The last two entries put a coordinate at the limits of
    // int, where a plain subtraction could overflow.
    const Case cases[] = {
        {3, 2, Slide::Down}, {3, 4, Slide::Up},   {2, 3, Slide::Right},  {4, 3, Slide::Left},
        {3, 3, Slide::None}, {2, 2, Slide::None}, {4, 4, Slide::None},   {3, 1, Slide::None},
        {5, 3, Slide::None}, {1, 3, Slide::None}, {big, 3, Slide::None}, {3, small, Slide::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlideDirection({c.col, c.row}, empty), c.slide) << c.col << "," << c.row;
    }
    EXPECT_EQ(SlideDirection({big, 1}, {big - 1, 1}), Slide::Left);
    // The rows are 2^32 - 1 apart with a 32-bit int. A wrapped difference would be 1 or -1 and
    // make the two cells look like neighbours.
    EXPECT_EQ(SlideDirection({1, small}, {1, big}), Slide::None);
}

TEST(IsOnBoard, FollowsTheSizeItIsGiven) {
    EXPECT_TRUE(IsOnBoard({1, 1}, {4, 3}));
    EXPECT_TRUE(IsOnBoard({4, 3}, {4, 3}));
    EXPECT_FALSE(IsOnBoard({0, 1}, {4, 3}));
    EXPECT_FALSE(IsOnBoard({5, 1}, {4, 3}));
    EXPECT_FALSE(IsOnBoard({1, 4}, {4, 3}));
    EXPECT_FALSE(IsOnBoard({1, 0}, {4, 3}));
    // never past the stored array
    EXPECT_TRUE(IsOnBoard({10, 1}, {12, 3}));
    // Column 11 is within the stated width of 12 and still refused, so the given size alone
    // doesn't decide.
    EXPECT_FALSE(IsOnBoard({11, 1}, {12, 3}));
}

// A press on a cell, as the window asks for it: the board before, the board after (empty when
// nothing moves), and whether the move completes it.
struct PressCase {
    const char* why;
    const char* before;
    TCellHome press;
    const char* after;
    Slide direction;
    bool completes;
};

TEST(MoveAt, MovesOnlyAPanelNextToTheEmptyCell) {
    // Completion depends on which panel was taken. "1 2 3/4 6 _/7 8 9" lacks 5, so sliding 6 to
    // the right sends it home and leaves the empty cell in the middle, the home of 5, which
    // completes the board.
    const PressCase cases[] = {
        {"the panel above slides down",
         "1 2 3/4 _ 6/7 5 8",
         {2, 1},
         "1 _ 3/4 2 6/7 5 8",
         Slide::Down,
         false},
        {"the panel below slides up",
         "1 2 3/4 _ 6/7 5 8",
         {2, 3},
         "1 2 3/4 5 6/7 _ 8",
         Slide::Up,
         false},
        {"the last panel home completes",
         "1 2 3/4 5 6/7 _ 8",
         {3, 3},
         "1 2 3/4 5 6/7 8 _",
         Slide::Left,
         true},
        {"a panel right of the empty cell slides left",
         "1 2 3/4 5 6/_ 7 8",
         {2, 3},
         "1 2 3/4 5 6/7 _ 8",
         Slide::Left,
         false},
        {"the empty cell itself", "1 2 3/4 _ 6/7 5 8", {2, 2}, nullptr, Slide::None, false},
        {"a diagonal neighbour", "1 2 3/4 _ 6/7 5 8", {1, 1}, nullptr, Slide::None, false},
        {"two cells away: no row slides", "1 2 3/4 5 6/_ 7 8", {3, 3}, nullptr, Slide::None, false},
        {"off the board: a maximised window's click",
         "1 2 3/4 5 _/7 8 6",
         {4, 2},
         nullptr,
         Slide::None,
         false},
        {"row 0: a click on the strip", "1 _ 3/4 2 6/7 5 8", {2, 0}, nullptr, Slide::None, false},
        {"a panel taken from the middle completes there",
         "1 2 3/4 6 _/7 8 9",
         {2, 2},
         "1 2 3/4 _ 6/7 8 9",
         Slide::Right,
         true},
        {"a 3 x 4 board: the empty cell's home is top-left",
         "_ 2 3/4 5 6/7 8 9/10 11 12",
         {2, 1},
         "2 _ 3/4 5 6/7 8 9/10 11 12",
         Slide::Left,
         false},
        {"a 4 x 3 board completes with the empty cell at its own home",
         "2 _ 3 4/5 6 7 8/9 10 11 12",
         {1, 1},
         "_ 2 3 4/5 6 7 8/9 10 11 12",
         Slide::Right,
         true},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.why);
        Position p = ParseBoard(c.before);
        // MoveAt only describes the move. The expectations on its fields compare against the board
        // and empty cell from before, so they have to run ahead of ApplyMove.
        const std::optional<Move> move = MoveAt(p.board, p.empty, p.size, c.press);
        if (c.after == nullptr) {
            EXPECT_FALSE(move.has_value());
            continue;
        }
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(move->from, c.press);
        EXPECT_EQ(move->to, p.empty);
        EXPECT_EQ(move->panel, p.board(c.press.y, c.press.x));
        EXPECT_EQ(move->direction, c.direction);
        EXPECT_EQ(move->completes, c.completes);

        std::int32_t steps = 41;
        ApplyMove(*move, p.board, p.empty, steps);
        EXPECT_EQ(FormatBoard(p), c.after);
        EXPECT_EQ(p.empty, c.press);
        EXPECT_EQ(steps, 42);
        // The promise made in the move is checked against the board itself once the move has been
        // applied.
        EXPECT_EQ(IsComplete(p.board, p.size), c.completes);
    }
}

// A press on a panel of the empty cell's line: every panel between slides, nearest first.
TEST(LineMovesAt, SlidesEveryPanelBetweenThePressAndTheEmptyCell) {
    struct Case {
        const char* board;
        TCellHome press;
        std::size_t moves;
        const char* after;  // empty: refused
    };
    // In the first case 11, 10 and 9 each move one cell right in that order, turning "9 10 11 _"
    // into "_ 9 10 11". The refused presses give an empty stroke.
    const Case cases[] = {
        {"1 2 3 4/5 6 7 8/9 10 11 _", {1, 3}, 3, "1 2 3 4/5 6 7 8/_ 9 10 11"},  // right, 3
        {"_ 1 2 3/5 6 7 8/9 10 11 4", {3, 1}, 2, "1 2 _ 3/5 6 7 8/9 10 11 4"},  // left, 2
        {"1 2 3 4/5 6 7 8/9 10 11 _", {4, 1}, 2, "1 2 3 _/5 6 7 4/9 10 11 8"},  // down, 2
        {"1 _ 3 4/5 2 7 8/9 6 11 12", {2, 3}, 2, "1 2 3 4/5 6 7 8/9 _ 11 12"},  // up, 2
        {"1 2 3/4 _ 6/7 5 8", {2, 1}, 1, "1 _ 3/4 2 6/7 5 8"},                  // a neighbour
        {"1 2 3 4/5 6 7 8/9 10 11 _", {1, 1}, 0, ""},                           // off the line
        {"1 2 3 4/5 6 7 8/9 10 11 _", {4, 3}, 0, ""},                           // the empty cell
        {"1 2 3 4/5 6 7 8/9 10 11 _", {0, 3}, 0, ""},                           // off the board
        {"1 2 3 4/5 6 7 8/9 10 11 _", {5, 3}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " pressed at " + std::to_string(c.press.x) + "," +
                     std::to_string(c.press.y));
        Position p = ParseBoard(c.board);
        const Position before = p;
        const Stroke stroke = LineMovesAt(p.board, p.empty, p.size, c.press);
        ASSERT_EQ(stroke.size(), c.moves);
        EXPECT_EQ(p, before) << "judging a line changes nothing";
        if (c.moves == 0) continue;
        std::int32_t steps = 0;
        // Order matters: each panel moves into the cell the one before it has just left, and the
        // moves count as separate steps.
        for (const Move& m : stroke) {
            EXPECT_EQ(m.direction, stroke.front().direction) << "one direction for the stroke";
            ApplyMove(m, p.board, p.empty, steps);
        }
        EXPECT_EQ(FormatBoard(p), c.after);
        EXPECT_EQ(p.empty, c.press);
        EXPECT_EQ(steps, static_cast<std::int32_t>(c.moves));
    }
}

// The game ends at the move that completes the board: the rest of the line does not move.
TEST(LineMovesAt, StopsAtTheMoveThatCompletesTheBoard) {
    // The taken panel is 8, whose home is the middle of the bottom row: one panel to the left
    // completes the board, and the press two cells away would slide 9 on past it.
    const Position p = ParseBoard("1 2 3/4 5 6/_ 7 9");
    // Moving 7 left gives "7 _ 9", with the empty cell at the home of 8, so the stroke holds one
    // move although the press was two cells away.
    const Stroke stroke = LineMovesAt(p.board, p.empty, p.size, {3, 3});
    ASSERT_EQ(stroke.size(), 1u);
    EXPECT_TRUE(stroke[0].completes);
    EXPECT_EQ(stroke[0].from, (TCellHome{2, 3}));
    // Where the completing move is the last, the whole line moves.
    const Position q = ParseBoard("1 2 3/4 5 6/_ 7 8");
    const Stroke whole = LineMovesAt(q.board, q.empty, q.size, {3, 3});
    ASSERT_EQ(whole.size(), 2u);
    // Here 9 is the taken panel. After 7 moves the row is "7 _ 8", not yet complete; after 8 moves
    // it is "7 8 _".
    EXPECT_FALSE(whole[0].completes);
    EXPECT_TRUE(whole[1].completes);
}

TEST(MoveSliding, NamesThePanelOnTheFarSideOfTheEmptyCell) {
    struct Case {
        const char* before;
        Slide direction;
        const char* after;  // nullptr: no panel on that side
    };
    // The direction is the panel's, so the panel is looked for on the opposite side: for Right it
    // is the one to the left of the empty cell, and "4 _ 6" becomes "_ 4 6".
    const Case cases[] = {
        {"1 2 3/4 _ 6/7 5 8", Slide::Right, "1 2 3/_ 4 6/7 5 8"},
        {"1 2 3/4 _ 6/7 5 8", Slide::Left, "1 2 3/4 6 _/7 5 8"},
        {"1 2 3/4 _ 6/7 5 8", Slide::Down, "1 _ 3/4 2 6/7 5 8"},
        {"1 2 3/4 _ 6/7 5 8", Slide::Up, "1 2 3/4 5 6/7 _ 8"},
        {"_ 2 3/4 5 6/7 8 1", Slide::Right, nullptr},  // the left edge
        {"_ 2 3/4 5 6/7 8 1", Slide::Down, nullptr},   // the top edge
        {"1 2 3/4 5 6/7 8 _", Slide::Left, nullptr},
        {"1 2 3/4 5 6/7 8 _", Slide::Up, nullptr},
        {"1 2 3/4 _ 6/7 5 8", Slide::None, nullptr},
    };
    for (const Case& c : cases) {
        Position p = ParseBoard(c.before);
        const std::optional<Move> move = MoveSliding(p.board, p.empty, p.size, c.direction);
        if (c.after == nullptr) {
            EXPECT_FALSE(move.has_value()) << c.before;
            continue;
        }
        ASSERT_TRUE(move.has_value()) << c.before;
        EXPECT_EQ(move->direction, c.direction);
        std::int32_t steps = 0;
        ApplyMove(*move, p.board, p.empty, steps);
        EXPECT_EQ(FormatBoard(p), c.after) << c.before;
    }
}

TEST(ApplyMove, RefusesAStaleMoveOrAFullCountAndChangesNothing) {
    const Position start = ParseBoard("1 2 3/4 _ 6/7 5 8");
    // Reading the optional directly relies on there being a move: panel 2 at (2, 1) sits right
    // above the empty cell.
    const Move down = *MoveAt(start.board, start.empty, start.size, {2, 1});

    Position p = start;
    std::int32_t steps = 3;
    ApplyMove(down, p.board, p.empty, steps);
    const Position after = p;
    // After the first application panel 2 is at (2, 2) and the empty cell at (2, 1), so the move
    // no longer describes the board.
    EXPECT_THROW(ApplyMove(down, p.board, p.empty, steps), RangeError) << "applied twice";
    EXPECT_EQ(FormatBoard(p), FormatBoard(after));
    EXPECT_EQ(steps, 4);

    p = start;
    // One more step would overflow the count. The refusal has to come before the panels are
    // exchanged, or the board would have moved without being counted.
    steps = std::numeric_limits<std::int32_t>::max();
    EXPECT_THROW(ApplyMove(down, p.board, p.empty, steps), RangeError);
    EXPECT_EQ(FormatBoard(p), FormatBoard(start));
    EXPECT_EQ(steps, std::numeric_limits<std::int32_t>::max());
}

// Empty cell at (3, 2) of a board of any size: a drag counts along the empty cell's row or
// column, on its side of the pressed panel.
TEST(DragsTowardEmpty, OnlyAlongTheLineTowardTheEmptyCell) {
    const TCellHome empty{3, 2};
    struct Case {
        TCellHome from, to;
        bool drags;
        const char* why;
    } const cases[] = {
        {{1, 2}, {2, 2}, true, "one cell toward it in its row"},
        {{1, 2}, {3, 2}, true, "released on the empty cell"},
        {{1, 2}, {5, 2}, true, "overshot past the empty cell"},
        {{5, 2}, {4, 2}, true, "from the other side"},
        {{3, 5}, {3, 3}, true, "in its column"},
        {{1, 2}, {1, 2}, false, "released where it was pressed"},
        {{4, 2}, {5, 2}, false, "away from the empty cell"},
        {{3, 4}, {3, 5}, false, "away in the column"},
        {{1, 2}, {2, 3}, false, "off the line"},
        {{1, 1}, {2, 1}, false, "a row without the empty cell"},
        {{3, 2}, {3, 1}, false, "from the empty cell itself"},
    };
    // Direction decides, not distance: from (1, 2) a release at (5, 2) counts though it passes the
    // empty cell in column 3, while (4, 2) to (5, 2) leads away from it.
    for (const Case& c : cases) EXPECT_EQ(DragsTowardEmpty(c.from, c.to, empty), c.drags) << c.why;
}

}  // namespace
}  // namespace plavendo
