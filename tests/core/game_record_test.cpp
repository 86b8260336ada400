// The strokes' text written and read back, refused with its reason, and made again on a board;
// the recorder's row of a game played on a board written as a string.
#include "core/game_record.h"

#include <gtest/gtest.h>

#include "boards.h"
#include "core/errors.h"
#include "core/puzzle_code.h"

namespace plavendo {
namespace {

using test_support::ParseBoard;

// A stroke is an optional kind letter (u, r or h, none for the player), one digit each for column
// and row, and the milliseconds since the stroke before, all in base 36. In "32rs u3358" the first
// time is 27 * 36 + 28 = 1000, and the second is 5 * 36 + 8 = 188, which brings the clock to 1188.
TEST(Moves, WrittenAndReadBackStrokeByStroke) {
    struct Case {
        std::vector<TimedStroke> strokes;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{{{3, 2}, 1000, StrokeKind::Player}, {{3, 3}, 1188, StrokeKind::TakeBack}}, "32rs u3358"},
        // Every kind; column and row 10; a stroke at the same millisecond as the one before.
        {{{{10, 10}, 0, StrokeKind::Help},
          {{10, 1}, 0, StrokeKind::Redo},
          {{1, 10}, 35, StrokeKind::Player}},
         "haa0 ra10 1az"},
        // The longest game's time: 100 hours after the start, then a stroke a day later.
        {{{{1, 1}, 360'000'000, StrokeKind::Player}, {{2, 1}, 446'400'000, StrokeKind::Player}},
         "115yc1s0 211ffuo0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteMoves(c.strokes), c.text);
        // The size sets the limits for column and row, so the strokes at 10 need the full 10 x 10
        // board to be read.
        EXPECT_EQ(ReadMoves(c.text, {10, 10}), c.strokes);
    }
}

TEST(Moves, AMalformedTextIsRefusedWithItsStrokeAndReason) {
    struct Case {
        const char* text;
        const char* stroke;  // the number and the token the message names
        const char* reason;
    };
    // Each single space separates two strokes, so a leading, doubled or trailing one leaves an
    // empty token. In "u11" the letter takes a place and no digit is left for the time. Column 0
    // and b = 11 are no board's cells, while a and 5 merely lie outside 4 x 4. The time is refused
    // with a leading zero, a capital, a sign or nine digits.
    const Case cases[] = {
        {" 110", "1 番目の手「」", "空です"},
        {"110  210", "2 番目の手「」", "空です"},
        {"110 ", "2 番目の手「」", "空です"},
        {"11", "1 番目の手「11」", "短すぎます"},
        {"u11", "1 番目の手「u11」", "短すぎます"},
        {"0110", "1 番目の手「0110」", "列と行は"},
        {"b110", "1 番目の手「b110」", "列と行は"},
        {"1a10", "1 番目の手「1a10」", "盤 4 x 4 の外です"},
        {"5110", "1 番目の手「5110」", "盤 4 x 4 の外です"},
        {"1101", "1 番目の手「1101」", "36 進数"},
        {"110 111A", "2 番目の手「111A」", "36 進数"},
        {"11-1", "1 番目の手「11-1」", "36 進数"},
        {"11123456789", "1 番目の手「11123456789」", "36 進数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadMoves(c.text, {4, 4});
            // Reached only when the text is accepted. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const FormatError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.stroke), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    // The longest deltas, one after another, until they pass the longest time the text holds.
    std::string longest = "11zzzzzzzz";
    // Eight z digits are 36^8 - 1, the largest single delta, so the limit on the sum is what stops
    // this text. The total still fits after 354 strokes and passes the limit with the 355th; 400
    // leave room beyond that.
    for (int i = 1; i < 400; ++i) longest += " 11zzzzzzzz";
    try {
        ReadMoves(longest, {4, 4});
        ADD_FAILURE() << "read";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("355 番目の手「11zzzzzzzz」: 時間が長すぎます"),
                  std::string::npos)
            << e.what();
    }
}

TEST(Moves, AWriteThatTheTextCannotHoldIsRefused) {
    // One fault per case: time running backwards, a negative first time, column 0, row 11, and a
    // time one millisecond past the limit. The writer throws RangeError where the reader throws
    // FormatError.
    const std::vector<std::vector<TimedStroke>> cases = {
        {{{1, 1}, 500, StrokeKind::Player}, {{1, 2}, 499, StrokeKind::Player}},
        {{{1, 1}, -1, StrokeKind::Player}},
        {{{0, 1}, 0, StrokeKind::Player}},
        {{{1, 11}, 0, StrokeKind::Player}},
        {{{1, 1}, kLongestMovesMs + 1, StrokeKind::Player}},
    };
    for (const auto& strokes : cases) EXPECT_THROW(WriteMoves(strokes), RangeError);
}

// A 3 × 3 game, two presses from home: a line slide, a take-back, the same slide redone, and
// the last press. The recorder's text is made again on the start into the complete board.
TEST(GameRecorder, TheRowOfAGameReplaysIntoItsEnd) {
    // A slash ends a row and the underscore is the empty cell, here column 1, row 2.
    const Position start = ParseBoard("1 2 3/_ 4 5/7 8 6");
    GameRecorder recorder;
    recorder.Begin(start, 7, true, false);
    Position p = start;
    std::int32_t steps = 7;
    // Plays the stroke on the test's own position and hands the same stroke to the recorder, as a
    // game would. The assertion leaves only this lambda, not the whole test.
    const auto press = [&](TCellHome cell, StrokeKind kind, std::int64_t at) {
        const Stroke stroke = LineMovesAt(p.board, p.empty, p.size, cell);
        ASSERT_FALSE(stroke.empty());
        for (const Move& m : stroke) ApplyMove(m, p.board, p.empty, steps);
        recorder.Add(stroke, kind, at);
    };
    // The first press slides 4 and 5 left, leaving column 3 empty. The take-back presses column 1,
    // where the gap was, and the redo repeats the slide. That is 2 + 2 + 2 steps, and the 6 moving
    // up adds the seventh.
    press({3, 2}, StrokeKind::Player, 900);
    press({1, 2}, StrokeKind::TakeBack, 1400);
    press({3, 2}, StrokeKind::Redo, 1500);
    press({3, 3}, StrokeKind::Player, 2000);
    ASSERT_TRUE(IsComplete(p.board, p.size));

    const GameRecord r =
        recorder.Finish(GameOutcome::Solved, steps, 2000, false, 2,
                        std::chrono::sys_days{std::chrono::December / 16 / 2026} +
                            std::chrono::hours(12) + std::chrono::milliseconds(250));
    EXPECT_EQ(r.finishedAt, "2026-12-16T12:00:00.250Z");
    EXPECT_EQ(r.size, (BoardSize{3, 3}));
    EXPECT_EQ(r.steps, 7 + 7);
    EXPECT_EQ(r.startSteps, 7);
    EXPECT_TRUE(r.fromLoad);
    EXPECT_FALSE(r.fromCode);
    EXPECT_EQ(r.startCode, PuzzleCode(start));
    EXPECT_EQ(r.optimal, 2);
    // Times are differences: 900 = 25 * 36 gives p0, 500 = 13 * 36 + 32 gives dw, and 100 = 2 * 36
    // + 28 gives 2s. A slide of two panels is still one stroke, named by the pressed cell.
    EXPECT_EQ(r.moves, "32p0 u12dw r322s 33dw");
    EXPECT_FALSE(recorder.Began());

    // Works from the row alone, its start code and its moves, so it shows that the stored text is
    // enough to rebuild the game.
    const Replayed again = ReplayStrokes(ReadPuzzleCode(r.startCode), ReadMoves(r.moves, r.size));
    EXPECT_EQ(again.end, p);
    // The replay counts from zero, while the record's steps include the 7 the game began with.
    EXPECT_EQ(again.steps, r.steps - r.startSteps);
}

TEST(GameRecorder, ARestartForgetsWhatWasPlayedAndAClockThatGoesBackKeepsTheTextInOrder) {
    const Position start = ParseBoard("1 2 3/4 5 6/7 _ 8");
    Position p = start;
    std::int32_t steps = 0;
    GameRecorder recorder;
    const auto press = [&](TCellHome cell, std::int64_t at) {
        const Stroke stroke = LineMovesAt(p.board, p.empty, p.size, cell);
        ASSERT_FALSE(stroke.empty());
        for (const Move& m : stroke) ApplyMove(m, p.board, p.empty, steps);
        recorder.Add(stroke, StrokeKind::Player, at);
    };
    press({2, 2}, 5);  // before Begin: not recorded
    // The early press did move the test's own board, so it goes back to the position that Begin is
    // given; the next press is judged on it.
    p = start;
    recorder.Begin(start, 0, false, true);
    EXPECT_TRUE(recorder.strokes().empty());
    press({1, 3}, 500);
    recorder.Restart();
    p = start;
    EXPECT_TRUE(recorder.strokes().empty());
    press({2, 2}, 300);
    press({2, 3}, 200);
    const GameRecord r = recorder.Finish(GameOutcome::GaveUp, 2, 900, true, std::nullopt);
    // The press at 500 is gone after the restart, so the first delta is 300 = 8 * 36 + 12, written
    // 8c. The next stroke comes at 200, before the one it follows, and is written with a delta of
    // 0 rather than a negative one.
    EXPECT_EQ(r.moves, "228c 230");
    EXPECT_EQ(r.result, GameOutcome::GaveUp);
    EXPECT_TRUE(r.fromCode);
    EXPECT_TRUE(r.assisted);
    EXPECT_EQ(r.optimal, std::nullopt);
}

TEST(ReplayStrokes, AStrokeOffTheEmptyCellsLinesOrAfterTheEndIsRefused) {
    const Position start = ParseBoard("1 2 3/4 5 6/7 _ 8");
    struct Case {
        std::vector<TimedStroke> strokes;
        const char* reason;
    };
    // The empty cell is column 2, row 3. Column 1, row 1 shares neither line with it, and the
    // empty cell itself has no panel to slide, so both get the same reason. Pressing column 3, row
    // 3 completes the board, which makes the stroke after it one too many.
    const Case cases[] = {
        {{{{1, 1}, 0, StrokeKind::Player}}, "1 番目の手「110」: 空きマスの行にも列にもありません"},
        {{{{2, 3}, 0, StrokeKind::Player}}, "1 番目の手「230」: 空きマスの行にも列にもありません"},
        {{{{3, 3}, 0, StrokeKind::Player}, {{2, 3}, 9, StrokeKind::TakeBack}},
         "2 番目の手「u230」: 盤がそろった後の手です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        try {
            ReplayStrokes(start, c.strokes);
            ADD_FAILURE() << "replayed";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(Outcome, NamesAsTheTableHoldsThem) {
    EXPECT_STREQ(OutcomeName(GameOutcome::Solved), "solved");
    EXPECT_STREQ(OutcomeName(GameOutcome::GaveUp), "gave_up");
    EXPECT_EQ(OutcomeNamed("gave_up"), GameOutcome::GaveUp);
    // The lookup is case-sensitive and gives no value for an unknown name.
    EXPECT_EQ(OutcomeNamed("Solved"), std::nullopt);
}

}  // namespace
}  // namespace plavendo
