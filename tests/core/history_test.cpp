// Arrow keys and taking moves back, on boards written as strings.
#include "core/history.h"

#include <gtest/gtest.h>

#include <limits>

#include "boards.h"

namespace plavendo {
namespace {

using test_support::FormatBoard;
using test_support::ParseBoard;
using test_support::Position;

TEST(MoveForArrow, SlidesThePanelOrTakesTheEmptyCellTheArrowsWay) {
    struct Case {
        const char* before;
        Slide arrow;
        bool arrowsMoveGap;
        const char* after;  // nullptr: the arrow points off the board
    };
    const Case cases[] = {
        // The panel moves the arrow's way: → slides the panel left of the empty cell right.
        {"1 2 3/4 _ 6/7 5 8", Slide::Right, false, "1 2 3/_ 4 6/7 5 8"},
        {"1 2 3/4 _ 6/7 5 8", Slide::Left, false, "1 2 3/4 6 _/7 5 8"},
        {"1 2 3/4 _ 6/7 5 8", Slide::Down, false, "1 _ 3/4 2 6/7 5 8"},
        {"1 2 3/4 _ 6/7 5 8", Slide::Up, false, "1 2 3/4 5 6/7 _ 8"},
        // The empty cell moves the arrow's way.
        {"1 2 3/4 _ 6/7 5 8", Slide::Right, true, "1 2 3/4 6 _/7 5 8"},
        {"1 2 3/4 _ 6/7 5 8", Slide::Left, true, "1 2 3/_ 4 6/7 5 8"},
        {"1 2 3/4 _ 6/7 5 8", Slide::Down, true, "1 2 3/4 5 6/7 _ 8"},
        {"1 2 3/4 _ 6/7 5 8", Slide::Up, true, "1 _ 3/4 2 6/7 5 8"},
        // Edges: nothing to slide, or nowhere for the empty cell to go.
        {"_ 1 2/3 4 5/6 7 8", Slide::Right, false, nullptr},
        {"_ 1 2/3 4 5/6 7 8", Slide::Down, false, nullptr},
        {"_ 1 2/3 4 5/6 7 8", Slide::Left, true, nullptr},
        {"_ 1 2/3 4 5/6 7 8", Slide::Up, true, nullptr},
        {"1 2 3/4 5 6/7 8 _", Slide::Left, false, nullptr},
        {"1 2 3/4 5 6/7 8 _", Slide::Right, true, nullptr},
        {"1 2 3/4 _ 6/7 5 8", Slide::None, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " arrow " << static_cast<int>(c.arrow)
                                        << (c.arrowsMoveGap ? " gap" : " panel"));
        Position p = ParseBoard(c.before);
        const std::optional<Move> move =
            MoveForArrow(p.board, p.empty, p.size, c.arrow, c.arrowsMoveGap);
        if (c.after == nullptr) {
            EXPECT_FALSE(move.has_value());
            continue;
        }
        ASSERT_TRUE(move.has_value());
        std::int32_t steps = 0;
        ApplyMove(*move, p.board, p.empty, steps);
        EXPECT_EQ(FormatBoard(p), c.after);
    }
}

TEST(TakeBack, WalksBackThroughAWholeGameCountingEveryStep) {
    const char* start = "1 2 3 4/5 6 7 8/9 10 11 _";  // 4 x 3, empty cell home at (4, 3)
    Position p = ParseBoard(start);
    MoveHistory history;
    std::int32_t steps = 0;
    const Slide walk[] = {Slide::Right, Slide::Right, Slide::Down, Slide::Left, Slide::Down,
                          Slide::Right, Slide::Up,    Slide::Up,   Slide::Left};
    std::vector<std::string> seen{FormatBoard(p)};
    for (Slide arrow : walk) {
        const std::optional<Move> move = MoveForArrow(p.board, p.empty, p.size, arrow, false);
        ASSERT_TRUE(move.has_value()) << FormatBoard(p);
        ApplyMove(*move, p.board, p.empty, steps);
        history.Record({*move});
        seen.push_back(FormatBoard(p));
    }
    ASSERT_EQ(steps, 9);

    for (std::size_t back = 1; back < seen.size(); ++back) {
        const std::optional<Stroke> undo = history.TakeBack(p.board, p.empty, p.size);
        ASSERT_TRUE(undo.has_value()) << "take-back " << back;
        ASSERT_EQ(undo->size(), 1u);
        ApplyMove(undo->front(), p.board, p.empty, steps);
        EXPECT_EQ(FormatBoard(p), seen[seen.size() - 1 - back]) << "take-back " << back;
    }
    EXPECT_EQ(FormatBoard(p), start);
    EXPECT_EQ(steps, 18) << "a move taken back is a step like any other";
    EXPECT_TRUE(history.Empty());
    EXPECT_FALSE(history.TakeBack(p.board, p.empty, p.size).has_value()) << "past the start";
}

TEST(TakeBack, CompletesTheBoardWhenItsTheLastMoveBackAndRefusesAStrangePosition) {
    // A game one move from its start, where the start was complete: taking back completes it.
    Position p = ParseBoard("1 2 3/4 5 6/7 8 _");
    MoveHistory history;
    std::int32_t steps = 0;
    const Move away = *MoveAt(p.board, p.empty, p.size, {3, 2});
    ApplyMove(away, p.board, p.empty, steps);
    history.Record({away});
    const std::optional<Stroke> back = history.TakeBack(p.board, p.empty, p.size);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->back().completes);

    // A history that does not belong to the position (a load replaced it) offers nothing and
    // keeps its moves.
    history.Record({away});
    Position other = ParseBoard("1 2 3/4 _ 6/7 5 8");
    EXPECT_FALSE(history.TakeBack(other.board, other.empty, other.size).has_value());
    EXPECT_FALSE(history.Empty());
}

// Line slides are strokes of several moves: each is taken back whole and redone whole, and
// what is taken back can be redone only until another stroke is recorded.
TEST(TakeBack, LineSlidesGoBackAndAgainWholeUntilAnotherStroke) {
    const char* start = "1 2 3 4/5 6 7 8/9 10 11 _";
    Position p = ParseBoard(start);
    MoveHistory history;
    std::int32_t steps = 0;
    auto play = [&](const Stroke& stroke) {
        for (const Move& m : stroke) ApplyMove(m, p.board, p.empty, steps);
    };
    const Stroke left = LineMovesAt(p.board, p.empty, p.size, {1, 3});
    ASSERT_EQ(left.size(), 3u);
    play(left);
    history.Record(left);
    const Stroke up = LineMovesAt(p.board, p.empty, p.size, {1, 1});
    play(up);
    history.Record(up);
    const std::string after = FormatBoard(p);
    EXPECT_EQ(after, "_ 2 3 4/1 6 7 8/5 9 10 11");

    play(*history.TakeBack(p.board, p.empty, p.size));
    EXPECT_EQ(FormatBoard(p), "1 2 3 4/5 6 7 8/_ 9 10 11");
    play(*history.TakeBack(p.board, p.empty, p.size));
    EXPECT_EQ(FormatBoard(p), start);
    EXPECT_FALSE(history.TakeBack(p.board, p.empty, p.size));
    ASSERT_TRUE(history.CanRedo());
    const std::optional<Stroke> again = history.Redo(p.board, p.empty, p.size);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), 3u);
    play(*again);
    play(*history.Redo(p.board, p.empty, p.size));
    EXPECT_EQ(FormatBoard(p), after);
    EXPECT_EQ(steps, 2 * (3 + 2) + (3 + 2));
    EXPECT_FALSE(history.CanRedo());

    play(*history.TakeBack(p.board, p.empty, p.size));
    const Stroke other = LineMovesAt(p.board, p.empty, p.size, {2, 3});
    play(other);
    history.Record(other);
    EXPECT_FALSE(history.CanRedo()) << "another stroke empties what can be redone";
    EXPECT_FALSE(history.Redo(p.board, p.empty, p.size));
}

}  // namespace
}  // namespace plavendo
