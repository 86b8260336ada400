// The game object through whole games: string boards, a clock the test moves, and records kept in
// memory, so that no data folder is needed.
#include "core/game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boards.h"
#include "core/errors.h"
#include "core/formats.h"
#include "core/startup.h"

namespace plavendo {
namespace {

using test_support::FormatBoard;
using test_support::ParseBoard;

// What the listeners heard, in order, as one line each.
struct Heard {
    std::vector<std::string> lines;
    std::optional<GameResult> result;

    // The handlers keep a pointer to this object and a reference to the game, so both must stay
    // where they are for as long as the game can signal.
    void Listen(Game& g) {
        g.moved.Connect([this, &g](const Stroke& stroke, MoveKind kind) {
            const char* who = kind == MoveKind::Help       ? "help"
                              : kind == MoveKind::TakeBack ? "back"
                              : kind == MoveKind::Redo     ? "redo"
                                                           : "player";
            std::string line = std::string("moved ") + who;
            if (stroke.size() > 1) line += " " + std::to_string(stroke.size()) + " panels";
            // The board is read from the game while the signal is being delivered, so each line
            // also proves that the position was already updated by then. The last move of the
            // stroke tells whether the game is complete, which requires a stroke that is not
            // empty.
            lines.push_back(line + " " + FormatBoard(g.board(), g.emptyPos(), g.size()) +
                            (stroke.back().completes ? " completes" : ""));
        });
        g.restarted.Connect([this] { lines.push_back("restarted"); });
        g.stepsChanged.Connect(
            [this](std::int32_t s) { lines.push_back("steps " + std::to_string(s)); });
        g.phaseChanged.Connect(
            [this](TGameState p) { lines.push_back("phase " + std::to_string(p)); });
        g.completed.Connect([this](const GameResult& r) {
            lines.push_back("completed");
            result = r;
        });
    }
};

// Each test gets a fresh game with its own records and a clock that stands still unless the test
// adds to now_, so elapsed times can be compared exactly.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { heard_.Listen(game_); }

    // A game in play at the position the string names.
    void PlayFrom(const char* text) {
        game_.BeginAt(ParseBoard(text));
        game_.BeginPlay();
        // The signals of the start are dropped, so a test's list begins with its first move.
        heard_.lines.clear();
    }

    // False has two sources: MoveAt offers no move for the cell, or Play refuses the one it
    // offered.
    bool Press(int col, int row) {
        const std::optional<Move> m = game_.MoveAt({col, row});
        return m && game_.Play(*m);
    }

    std::string Shown() const { return FormatBoard(game_.board(), game_.emptyPos(), game_.size()); }

    // Starts away from zero, so a clock reading mistaken for an elapsed time would show.
    std::int64_t now_ = 10000;
    std::shared_ptr<MemoryRecords> records_ = std::make_shared<MemoryRecords>();
    // Members are built in the order they are declared, so now_ and records_ have to stand above
    // the game that uses them. The test shares ownership of the records and can look into them
    // after a game.
    Game game_{[this] { return now_; }, records_};
    Heard heard_;
};

TEST_F(GameTest, AStartResetsShufflesFromTheGeneratorAndPlaysFromThere) {
    Trandom rnd;
    rnd.SetSeed(1234);
    game_.BeginStart({4, 3}, false, rnd);
    EXPECT_EQ(game_.gameState(), gsStarting);
    EXPECT_EQ(Shown(), "1 2 3 4/5 6 7 8/9 10 11 _") << "every panel home before the shuffle";
    // Signals nothing to the listeners, as the list at the end of this test shows.
    game_.Shuffle(rnd, nullptr);

    // The same generator state on the plain rules gives the same position.
    Trandom again;
    again.SetSeed(1234);
    Position expected;
    std::int32_t steps = 0;
    // The generator is handed to both calls, so they must run in the same order as in the game for
    // the two sequences of numbers to match.
    StartGame(expected.board, expected.empty, steps, {4, 3}, false, again);
    Shuffle(expected.board, expected.empty, {4, 3}, again, nullptr);
    EXPECT_EQ(game_.board(), expected.board);
    EXPECT_EQ(game_.emptyPos(), expected.empty);
    EXPECT_EQ(game_.steps(), 0);

    game_.BeginPlay();
    EXPECT_EQ(game_.gameState(), gsPlaying);
    EXPECT_EQ(game_.startOfPlay().board, expected.board);
    EXPECT_FALSE(game_.CanTakeBack()) << "the shuffle is not the player's to take back";
    // The phases are listed by number: 1 is gsStarting and 2 is gsPlaying. The step count is
    // signalled at the start even though it is 0.
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"phase 1", "steps 0", "phase 2"}));
}

TEST_F(GameTest, MovesAreJudgedOnThePositionAndARefusedOneChangesNothing) {
    PlayFrom("1 2 3/4 _ 6/7 5 8");
    const std::string before = Shown();
    EXPECT_FALSE(Press(1, 1)) << "not next to the empty cell";
    // Built by hand instead of coming from MoveAt, so it shows that Play checks a move against the
    // present position itself and does not rely on its caller.
    EXPECT_FALSE(game_.Play(Move{{3, 3}, {2, 2}, {3, 3}, Slide::Up}))
        << "a move for another position";
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(game_.steps(), 0);
    EXPECT_TRUE(heard_.lines.empty());

    EXPECT_TRUE(Press(2, 1));
    EXPECT_EQ(Shown(), "1 _ 3/4 2 6/7 5 8");
    EXPECT_EQ(heard_.lines,
              (std::vector<std::string>{"moved player 1 _ 3/4 2 6/7 5 8", "steps 1"}));
    EXPECT_TRUE(game_.CanTakeBack());
}

TEST_F(GameTest, TakingBackWalksToTheStartOfPlayCountingEveryStep) {
    PlayFrom("1 2 3/4 _ 6/7 5 8");
    ASSERT_TRUE(Press(1, 2));
    ASSERT_TRUE(Press(1, 1));
    ASSERT_TRUE(game_.TakeBack());
    ASSERT_TRUE(game_.TakeBack());
    EXPECT_EQ(Shown(), "1 2 3/4 _ 6/7 5 8");
    // Taking back adds steps instead of removing them: two presses and two take-backs make 4.
    EXPECT_EQ(game_.steps(), 4);
    EXPECT_FALSE(game_.TakeBack()) << "nothing before the start of play";
    EXPECT_EQ(game_.steps(), 4);
    // Each stroke leaves two lines, "moved" and "steps", so index 4 is the move line of the third
    // stroke, the first take-back.
    EXPECT_EQ(heard_.lines[4], "moved back 1 2 3/_ 4 6/7 5 8");
}

TEST_F(GameTest, CompletionStopsTheClockRecordsAndReportsTheResult) {
    setting.NX = setting.NY = 3;  // the settings name another board: the game's own size counts
    PlayFrom("1 2 3/4 5 6/7 _ 8");
    now_ += 61500;
    ASSERT_TRUE(Press(3, 3));
    // Time that passes after the completing move must not reach the result or ElapsedMs.
    now_ += 5000;
    EXPECT_EQ(game_.gameState(), gsIdle);
    EXPECT_EQ(game_.emptyPos(), (TCellHome{0, 0})) << "the completed picture has no gap";
    EXPECT_EQ(game_.ElapsedMs(), 61500);
    // The order matters to listeners: the move and its steps come first, then the game is already
    // idle when "completed" arrives with the result.
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"moved player 1 2 3/4 5 6/7 8 _ completes",
                                                      "steps 1", "phase 0", "completed"}));
    ASSERT_TRUE(heard_.result);
    const GameResult& r = *heard_.result;
    EXPECT_EQ(r.size, (BoardSize{3, 3}));
    EXPECT_EQ(r.steps, 1);
    EXPECT_EQ(r.elapsedMs, 61500);
    EXPECT_FALSE(r.assisted);
    EXPECT_EQ(r.record, rcFirst);
    EXPECT_EQ(r.time, TimeResult::First);
    EXPECT_EQ(records_->scores.at(3, 3), 1);
    EXPECT_EQ(records_->times.at(3, 3), 61500);
    EXPECT_EQ(hiScore.at(3, 3), 0) << "kept in the game's records, not the program's table";
    EXPECT_EQ(game_.lastResult()->steps, 1);

    // The same board again in more steps and time: judged against what is kept.
    PlayFrom("1 2 3/4 5 _/7 8 6");
    // Moves the 5 away and back before the last press, which makes 3 steps in 70000 ms against the
    // kept 1 step and 61500 ms. Neither is better, so both kept values stay.
    ASSERT_TRUE(Press(2, 2));
    ASSERT_TRUE(Press(3, 2));
    now_ += 70000;
    ASSERT_TRUE(Press(3, 3));
    EXPECT_EQ(heard_.result->record, rcNone);
    EXPECT_EQ(heard_.result->time, TimeResult::Worse);
    EXPECT_EQ(records_->scores.at(3, 3), 1);
    EXPECT_EQ(records_->times.at(3, 3), 61500);
}

// Records whose step record cannot be kept, as when score.dat cannot be written.
struct UnkeptRecords : MemoryRecords {
    // The failure travels through the pointer while the judgement is still returned, so the caller
    // has to look at both. The pointer is written without a test and must not be null.
    TRecordResult CheckSteps(BoardSize size, std::int32_t steps,
                             std::exception_ptr* failure) override {
        *failure = std::make_exception_ptr(IoError(Text("score.dat")));
        return MemoryRecords::CheckSteps(size, steps, failure);
    }
};

TEST_F(GameTest, ARecordThatCannotBeKeptStillGivesTheResultWithTheFailure) {
    // The fixture's game already holds plain records, so this test builds its own game around the
    // failing ones and listens to it directly.
    Game g{[this] { return now_; }, std::make_shared<UnkeptRecords>()};
    std::optional<GameResult> result;
    g.completed.Connect([&result](const GameResult& r) { result = r; });
    g.BeginAt(ParseBoard("1 2 3/4 5 6/7 _ 8"));
    g.BeginPlay();
    const std::optional<Move> last = g.MoveAt({3, 3});
    ASSERT_TRUE(last && g.Play(*last));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->record, rcFirst);
    EXPECT_EQ(result->time, TimeResult::First);
    // Must stop the test here, because rethrowing a null exception pointer is undefined.
    ASSERT_TRUE(result->recordFailure) << "the failure is lost";
    EXPECT_THROW(std::rethrow_exception(result->recordFailure), IoError);
}

TEST_F(GameTest, AHelpedGameIsMarkedAndNeitherRecordedNorTimed) {
    PlayFrom("1 2 3/4 5 6/_ 7 8");
    // A move of the player's own comes first, so the test shows that one helped stroke is enough
    // to mark the whole game.
    ASSERT_TRUE(Press(2, 3));
    const std::optional<Move> help = game_.MoveAt({3, 3});
    ASSERT_TRUE(help);
    ASSERT_TRUE(game_.Play(*help, MoveKind::Help));
    ASSERT_TRUE(heard_.result);
    EXPECT_TRUE(heard_.result->assisted);
    // With help the two judgements are absent altogether, which is different from rcNone, the
    // answer for a game that was judged and set no record.
    EXPECT_FALSE(heard_.result->record);
    EXPECT_FALSE(heard_.result->time);
    EXPECT_EQ(records_->scores.at(3, 3), 0);
    EXPECT_EQ(records_->times.at(3, 3), 0);
}

TEST_F(GameTest, AGiveUpEndsWithoutAResultAndRefusesFurtherMoves) {
    PlayFrom("1 2 3/4 5 6/7 _ 8");
    now_ += 3000;
    game_.GiveUp();
    EXPECT_EQ(game_.gameState(), gsIdle);
    EXPECT_FALSE(game_.lastResult());
    EXPECT_FALSE(heard_.result);
    // Giving up signals only the change of phase; "completed" is kept for games that reach their
    // end.
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"phase 0"}));
    EXPECT_FALSE(Press(3, 3));
    EXPECT_FALSE(game_.TakeBack());
    // The clock stops at the give-up but can still be read.
    EXPECT_EQ(game_.ElapsedMs(), 3000);
    EXPECT_EQ(records_->scores.at(3, 3), 0);
}

TEST_F(GameTest, SavedBytesLoadBackWithTheirTimeAndHelp) {
    PlayFrom("1 2 3 4/5 6 7 8/9 10 _ 11");
    ASSERT_TRUE(Press(2, 3));
    now_ += 42000;
    const SavedGame saved = game_.Saved();
    const GameBytes bytes = EncodeGame(saved);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[816], 1) << "the step count";
    game_.GiveUp();

    // Built without records, since this game is only loaded and compared.
    Game other{[this] { return now_; }};
    // The 820 bytes have no place for time or help, so the caller supplies both beside the decoded
    // game.
    other.Load(DecodeGame(bytes), 42000, true);
    EXPECT_EQ(other.gameState(), gsStarting);
    other.BeginPlay();
    EXPECT_EQ(FormatBoard(other.board(), other.emptyPos(), other.size()),
              "1 2 3 4/5 6 7 8/9 _ 10 11");
    EXPECT_EQ(other.steps(), 1);
    EXPECT_TRUE(other.assisted());
    EXPECT_TRUE(other.fromLoad());
    EXPECT_FALSE(other.CanTakeBack()) << "game.dat holds no history";
    now_ += 500;
    // The loaded 42000 ms plus the 500 since play began. The pause between saving and loading does
    // not count.
    EXPECT_EQ(other.ElapsedMs(), 42500);
    EXPECT_EQ(EncodeGame(other.Saved()), bytes);
}

TEST_F(GameTest, ALoadOrAPositionTheLoaderRefusesChangesNothing) {
    PlayFrom("1 2 3/4 _ 6/7 5 8");
    ASSERT_TRUE(Press(2, 1));
    heard_.lines.clear();
    // Sizes and panels are those of the game in play; only the empty cell is wrong, at column 4 of
    // a board three wide.
    SavedGame bad{3, 3, game_.board(), {4, 1}, 2};
    EXPECT_THROW(game_.Load(bad, 0, false), FormatError);
    Position twice = ParseBoard("1 2 3/4 _ 6/7 5 8");
    // One panel now appears twice and another is missing, so the board is no arrangement of its
    // panels.
    twice.board(1, 1) = twice.board(1, 2);
    EXPECT_THROW(game_.BeginAt(twice), FormatError);
    // Both refusals come before anything is changed: position, steps, phase and history are as
    // they were, and no listener was called.
    EXPECT_EQ(Shown(), "1 _ 3/4 2 6/7 5 8");
    EXPECT_EQ(game_.steps(), 1);
    EXPECT_EQ(game_.gameState(), gsPlaying);
    EXPECT_TRUE(game_.CanTakeBack());
    EXPECT_TRUE(heard_.lines.empty());
}

TEST_F(GameTest, TheNextStartForgetsTheLastGamesHelpTimeAndResult) {
    PlayFrom("1 2 3/4 5 6/7 _ 8");
    const std::optional<Move> help = game_.MoveAt({3, 3});
    ASSERT_TRUE(game_.Play(*help, MoveKind::Help));
    ASSERT_TRUE(game_.lastResult());
    Trandom rnd;
    rnd.SetSeed(7);
    // Clearing happens here at the start of the next game and not at the end of the last one, so
    // the result stays readable in between.
    game_.BeginStart({3, 3}, true, rnd);
    EXPECT_FALSE(game_.assisted());
    EXPECT_FALSE(game_.lastResult());
    EXPECT_EQ(game_.ElapsedMs(), 0);
    EXPECT_EQ(game_.steps(), 0);
}

TEST_F(GameTest, ALineSlideIsOneStrokeOfStepsAndEndsTheGameAtTheCompletingMove) {
    PlayFrom("1 2 3 4/5 6 7 8/_ 9 10 11");
    EXPECT_FALSE(game_.PlayLine({2, 2})) << "off the empty cell's line";
    EXPECT_TRUE(heard_.lines.empty());
    ASSERT_TRUE(game_.PlayLine({4, 3}));
    // Three panels move but the listeners hear one stroke and one step count, already at 3.
    // Completion is reported with that stroke and not panel by panel.
    EXPECT_EQ(heard_.lines,
              (std::vector<std::string>{"moved player 3 panels 1 2 3 4/5 6 7 8/9 10 11 _ completes",
                                        "steps 3", "phase 0", "completed"}));
    EXPECT_EQ(heard_.result->steps, 3);
    EXPECT_EQ(heard_.result->record, rcFirst);
    EXPECT_EQ(records_->scores.at(4, 3), 3);
}

TEST_F(GameTest, RedoPlaysAgainWhatWasTakenBackUntilAnotherMove) {
    // With 1 and 2 exchanged the finished order cannot be reached by sliding. On a solvable board
    // a take-back or redo could complete the game and end it halfway through this test.
    PlayFrom("2 1 3 4/5 6 7 8/9 10 11 _");  // never complete, whatever is taken back
    ASSERT_TRUE(game_.PlayLine({1, 3}));
    EXPECT_FALSE(game_.CanRedo());
    ASSERT_TRUE(game_.TakeBack());
    EXPECT_TRUE(game_.CanRedo());
    heard_.lines.clear();
    ASSERT_TRUE(game_.Redo());
    // The redo is replayed as the same stroke of three panels and counts again: 3 played, 3 taken
    // back and 3 redone make 9.
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{
                                "moved redo 3 panels 2 1 3 4/5 6 7 8/_ 9 10 11", "steps 9"}));
    EXPECT_FALSE(game_.Redo()) << "nothing more to redo";
    ASSERT_TRUE(game_.TakeBack());
    ASSERT_TRUE(Press(4, 2));  // another move
    EXPECT_FALSE(game_.CanRedo());
    EXPECT_FALSE(game_.Redo());
    // The second take-back brings 9 to 12 and the single press to 13. The refused redos add
    // nothing.
    EXPECT_EQ(game_.steps(), 13);
}

TEST_F(GameTest, RestartGoesBackToTheStartOfPlayWithItsStepsAndTime) {
    // A loaded game: 7 steps and 20 s of play before this run.
    SavedGame saved{3, 3, ParseBoard("1 2 3/4 _ 6/7 5 8").board, {2, 2}, 7};
    game_.Load(saved, 20000, false);
    game_.BeginPlay();
    ASSERT_TRUE(Press(2, 1));
    const std::optional<Move> help = game_.MoveAt({1, 1});
    ASSERT_TRUE(game_.Play(*help, MoveKind::Help));
    // Leaves something to redo as well as something to take back, so the checks after the restart
    // cover both histories.
    ASSERT_TRUE(game_.TakeBack());
    now_ += 30000;
    heard_.lines.clear();
    ASSERT_TRUE(game_.Restart());
    EXPECT_EQ(Shown(), "1 2 3/4 _ 6/7 5 8");
    EXPECT_EQ(game_.steps(), 7);
    // The restart returns to the time the game was loaded with, not to zero, and drops the 30
    // seconds played since.
    EXPECT_EQ(game_.ElapsedMs(), 20000);
    EXPECT_FALSE(game_.CanTakeBack());
    EXPECT_FALSE(game_.CanRedo());
    EXPECT_TRUE(game_.assisted()) << "a game helped once stays helped";
    // "restarted" stands in for a move, so a listener that draws the board has to take the whole
    // position anew on that signal.
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"restarted", "steps 7"}));
    now_ += 1000;
    EXPECT_EQ(game_.ElapsedMs(), 21000) << "the clock runs on from there";
    game_.GiveUp();
    EXPECT_FALSE(game_.Restart()) << "only during play";
}

TEST_F(GameTest, AGameFromACodeIsPlayedAndTimedButNotRecorded) {
    // The second argument marks the game as coming from a code. PlayFrom leaves it out, and the
    // last check of this test shows that the mark is then cleared.
    game_.BeginAt(ParseBoard("1 2 3/4 5 6/7 _ 8"), true);
    game_.BeginPlay();
    EXPECT_TRUE(game_.fromCode());
    now_ += 4000;
    ASSERT_TRUE(Press(3, 3));
    ASSERT_TRUE(heard_.result);
    EXPECT_TRUE(heard_.result->fromCode);
    EXPECT_EQ(heard_.result->elapsedMs, 4000);
    EXPECT_FALSE(heard_.result->record);
    EXPECT_FALSE(heard_.result->time);
    EXPECT_EQ(records_->scores.at(3, 3), 0);
    EXPECT_EQ(records_->times.at(3, 3), 0);
    // The next game of any kind is recorded again.
    PlayFrom("1 2 3/4 5 6/7 _ 8");
    EXPECT_FALSE(game_.fromCode());
}

// With the clock waiting for the first move, the time before it is not play: a completed game is
// timed, and its best time kept, from that move to the completing one. Help starts it as a
// player's move does; nothing before it (a long look, a give-up) runs it.
TEST_F(GameTest, AWaitingClockRunsFromTheFirstMoveAndTimesTheResultFromThere) {
    // Both passes use the same game object, so the second also shows that a finished game does not
    // keep the next one's clock from waiting.
    for (const MoveKind first : {MoveKind::Player, MoveKind::Help}) {
        SCOPED_TRACE(first == MoveKind::Help ? "help first" : "player first");
        // Has to be set before PlayFrom, because the choice is taken over when play begins.
        game_.clockFromFirstMove = true;
        PlayFrom("1 2 3/4 5 _/7 8 6");
        EXPECT_FALSE(game_.ClockRunning());
        EXPECT_TRUE(game_.ClockWaiting());
        // A refused take-back is not a first move and must leave the clock waiting.
        EXPECT_FALSE(game_.TakeBack()) << "nothing to take back comes first";
        now_ += 45000;
        EXPECT_EQ(game_.ElapsedMs(), 0) << "0:00 until the first move";
        ASSERT_TRUE(game_.Play(*game_.MoveAt({2, 2}), first));
        EXPECT_TRUE(game_.ClockRunning());
        EXPECT_FALSE(game_.ClockWaiting());
        now_ += 3000;
        EXPECT_EQ(game_.ElapsedMs(), 3000);
        ASSERT_TRUE(Press(3, 2));
        now_ += 4500;
        ASSERT_TRUE(Press(3, 3));
        ASSERT_TRUE(heard_.result);
        // Counted from the first move, 3000 + 4500; the 45000 ms of looking beforehand are left
        // out.
        EXPECT_EQ(heard_.result->elapsedMs, 7500);
        now_ += 1000;
        EXPECT_EQ(game_.ElapsedMs(), 7500) << "stopped at the completing move";
    }
    EXPECT_EQ(records_->times.at(3, 3), 7500) << "the player's game, timed from its first move";

    game_.clockFromFirstMove = false;
    PlayFrom("1 2 3/4 5 _/7 8 6");
    now_ += 2000;
    EXPECT_EQ(game_.ElapsedMs(), 2000) << "without the choice, the clock runs from the start";
}

// A loaded game keeps its time, still until the first move and running on from it; a restart
// goes back to that time and waits again; a save before any move keeps the loaded time.
TEST_F(GameTest, AWaitingClockKeepsALoadedTimeAndWaitsAgainAfterARestart) {
    game_.clockFromFirstMove = true;
    SavedGame saved{3, 3, ParseBoard("1 2 3/4 _ 6/7 5 8").board, {2, 2}, 7};
    game_.Load(saved, 20000, false);
    game_.BeginPlay();
    now_ += 9000;
    EXPECT_EQ(game_.ElapsedMs(), 20000);
    // Waiting leaves both board and steps alone, so the bytes equal those of the game that was
    // loaded.
    EXPECT_EQ(EncodeGame(game_.Saved()), EncodeGame(saved));
    ASSERT_TRUE(Press(2, 1));
    now_ += 1500;
    // The 20000 loaded plus 1500 since the move; the 9000 spent waiting are gone.
    EXPECT_EQ(game_.ElapsedMs(), 21500);
    ASSERT_TRUE(game_.Restart());
    now_ += 5000;
    EXPECT_EQ(game_.ElapsedMs(), 20000);
    EXPECT_TRUE(game_.ClockWaiting());
    // The choice is read where play began: turned off meanwhile, this game still waits.
    game_.clockFromFirstMove = false;
    // A second restart without a move in between still succeeds and puts the clock back to
    // waiting.
    ASSERT_TRUE(game_.Restart());
    EXPECT_TRUE(game_.ClockWaiting());
    ASSERT_TRUE(Press(2, 3));
    now_ += 1000;
    EXPECT_EQ(game_.ElapsedMs(), 21000);
    game_.GiveUp();
    // Waiting belongs to a game in play, so it ends with the give-up although the clock never
    // stood still for a first move again.
    EXPECT_FALSE(game_.ClockWaiting());
}

TEST(MovesPerSecondTest, APaceOnlyAfterTheFirstSecond) {
    struct Case {
        std::int32_t steps;
        std::int64_t ms;
        std::optional<double> rate;
    } const cases[] = {
        {5, 0, std::nullopt}, {3, 999, std::nullopt}, {0, 1000, 0.0},
        {12, 5000, 2.4},      {7, 1000, 7.0},         {1000, 360000000, 1000.0 / 360000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " in " + std::to_string(c.ms) + " ms");
        const std::optional<double> rate = MovesPerSecond(c.steps, c.ms);
        // Stops before the comparison if only one side has a value, so neither optional is read
        // while empty.
        ASSERT_EQ(rate.has_value(), c.rate.has_value());
        if (rate) {
            EXPECT_DOUBLE_EQ(*rate, *c.rate);
        }
    }
}

}  // namespace
}  // namespace plavendo
