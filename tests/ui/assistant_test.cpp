// The solver in the game: hints, playing to the end, the shortest length in the result, and
// how a game played with help is told and kept out of the records.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "boards.h"
#include "core/data.h"
#include "core/solver.h"
#include "core/startup.h"
#include "main_window.h"
#include "modal.h"
#include "ui/app.h"
#include "ui/assistant.h"
#include "ui/complete.h"
#include "ui/image.h"
#include "ui/main.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

Assistant& TheAssistant() { return *mainForm->assistant; }

// A solve that takes until the game gives it up; says whether it saw the flag.
Assistant::SolveFn SolveUntilCancelled(std::atomic<bool>& sawCancel) {
    return [&sawCancel](const SolveRequest&, const std::atomic<bool>& cancel) -> TimedSolution {
        while (!cancel.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawCancel = true;
        throw SolveCancelled("cancelled");
    };
}

}  // namespace

class AssistantTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    Assistant::SolveFn realSolve_;
    Assistant::LengthFn realLength_;
    std::function<void(bool)> realShortHint_;
    std::chrono::steady_clock::duration realBudget_{};
    SolverTables tables_;  // the test's own, to check the game's answers

    // A running game on a number board, on the given position.
    void Play(std::string_view text) {
        const Position p = ParseBoard(text);
        setting.NX = p.size.nx;
        setting.NY = p.size.ny;
        MakePanels();
        game.BeginAt(p);
        game.BeginPlay();
        QCOMPARE(game.gameState(), gsPlaying);
    }

    int ShortestNow() {
        return ShortestLength(game.board(), game.emptyPos(), {setting.NX, setting.NY}, tables_);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        OpenWindows(dir_.path());
        setting.BGMOn = setting.soundOn = false;
        realSolve_ = TheAssistant().solve;
        realLength_ = TheAssistant().shortestLength;
        realShortHint_ = TheAssistant().hooks.shortHint;
        realBudget_ = TheAssistant().hintBudget;
    }

    void cleanup() {
        if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        TheAssistant().solve = realSolve_;
        TheAssistant().shortestLength = realLength_;
        TheAssistant().hooks.shortHint = realShortHint_;
        TheAssistant().hintBudget = realBudget_;
    }

    void menuHasTheHelpAfterUndo() {
        // 元に戻す and what belongs with it, then the help, then the replay open after a game.
        const QList<QAction*> items = mainForm->playMenu->actions();
        QCOMPARE(items.size(), 7);
        QCOMPARE(items[0], mainForm->undoMenu);
        QCOMPARE(items[1], mainForm->redoMenu);
        QCOMPARE(items[2], mainForm->restartMenu);
        QCOMPARE(items[3], mainForm->copyCodeMenu);
        QCOMPARE(items[4]->text(), QStringLiteral("ヒント"));
        QCOMPARE(items[4]->shortcut(), QKeySequence(Qt::Key_H));
        QCOMPARE(items[5]->text(), QStringLiteral("最後まで解く"));
        QCOMPARE(items[6]->text(), QStringLiteral("最短手順を見る"));
    }

    // The real solver, end to end: a hint is a step of a shortest solution; played to the end,
    // the game takes exactly the shortest count, says it was helped and records nothing.
    void hintAndSolveToTheEndFollowAShortestSolution() {
        setting.NX = setting.NY = 3;
        MakePanels();
        mainForm->startMenuClick();
        const int shortest = ShortestNow();
        QVERIFY(shortest > 0);
        mainForm->hintMenu->trigger();
        QTRY_COMPARE(game.steps(), 1);
        QCOMPARE(ShortestNow(), shortest - 1);

        QString message, shortestRow;
        const auto result = OnNextModal<TCompleteForm>([&](TCompleteForm* d) {
            message = d->msgLabel->text();
            QTRY_VERIFY(!d->shortestLabel->text().contains(QStringLiteral("不明")));
            shortestRow = d->shortestLabel->text();
            d->Button1->click();
        });
        mainForm->solveMenu->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(result->seen, 20000);
        QCOMPARE(game.steps(), shortest);
        QCOMPARE(message, QStringLiteral("ヒント使用"));
        QCOMPARE(shortestRow, QStringLiteral("最短 %1 ステップ").arg(shortest));
        QCOMPARE(hiScore.at(3, 3), 0);
        QCOMPARE(game.gameState(), gsIdle);
    }

    // The solution is kept while the player follows it; any other move, or a move taken back,
    // makes the next hint solve again.
    void solutionIsKeptOnlyWhileFollowed() {
        std::atomic<int> solves = 0;
        std::optional<PriorSolution> before;  // what the last solve was told of the move before
        TheAssistant().solve = [this, &solves, &before](const SolveRequest& p,
                                                        const std::atomic<bool>& c) {
            ++solves;
            before = p.before;
            return realSolve_(p, c);
        };
        Play("_ 2 3/1 5 6/4 7 8");  // solved by 1 up, 4 up, 7 left, 8 left
        mainForm->hintMenu->trigger();
        QTRY_COMPARE(game.steps(), 1);
        QCOMPARE(game.emptyPos(), (TCellHome{1, 2}));
        Click(1, 3);  // the next move of the solution, by hand
        mainForm->hintMenu->trigger();
        QCOMPARE(game.steps(), 3);  // at once, from the solution kept
        QCOMPARE(game.emptyPos(), (TCellHome{2, 3}));
        QCOMPARE(solves.load(), 1);

        QVERIFY(!before);

        // Off the solution: the solver is told the rest of it and how to take the move back,
        // and its hint (5 down back into place) is still on a shortest way.
        Click(2, 2);
        mainForm->hintMenu->trigger();
        QTRY_COMPARE(game.steps(), 5);
        QCOMPARE(solves.load(), 2);
        QVERIFY(before);
        QCOMPARE(before->undo, (TCellHome{2, 3}));
        QCOMPARE(before->solution, (Solution{{3, 3}}));
        QCOMPARE(ShortestNow(), 1);
        mainForm->undoMenu->trigger();
        mainForm->hintMenu->trigger();
        QTRY_COMPARE(game.steps(), 7);
        QCOMPARE(solves.load(), 3);
        QVERIFY(!before);  // a move taken back leaves nothing known

        Click(2, 2);  // off the solution twice: only the last position's solution would tell
        Click(1, 2);
        mainForm->hintMenu->trigger();
        QTRY_COMPARE(game.steps(), 10);
        QCOMPARE(solves.load(), 4);
        QVERIFY(!before);
    }

    // While the solver works the strip says so and the cursor shows work; a move or a give-up
    // stops it at once, and nothing it finds is played.
    void thinkingIsShownAndStopsWithAMoveOrAGiveUp() {
        std::atomic<bool> sawCancel = false;
        TheAssistant().solve = SolveUntilCancelled(sawCancel);
        Play("_ 2 3/1 5 6/4 7 8");
        mainForm->hintMenu->trigger();
        QVERIFY(mainForm->thinkLabel->isVisibleTo(mainForm));
        QCOMPARE(mainForm->thinkLabel->text(), QStringLiteral("考え中…"));
        QCOMPARE(mainForm->cursor().shape(), Qt::BusyCursor);
        QTest::qWait(30);  // the window goes on answering meanwhile
        Click(1, 2);
        QVERIFY(!mainForm->thinkLabel->isVisibleTo(mainForm));
        QCOMPARE(mainForm->cursor().shape(), Qt::ArrowCursor);
        QTRY_VERIFY(sawCancel.load());
        QCOMPARE(game.steps(), 1);

        sawCancel = false;
        mainForm->solveMenu->trigger();
        QVERIFY(mainForm->thinkLabel->isVisibleTo(mainForm));
        mainForm->giveUpmenuClick();
        QVERIFY(!mainForm->thinkLabel->isVisibleTo(mainForm));
        QTRY_VERIFY(sawCancel.load());
        QTest::qWait(30);
        QCOMPARE(game.steps(), 1);
        QCOMPARE(game.gameState(), gsIdle);
    }

    // Played to the end, a solution stops where it is at a click, at a key, and at a give-up.
    void solvingToTheEndStopsAtAClickAKeyOrAGiveUp() {
        // The empty cell going round the top-left square for ever: the board is never complete.
        TheAssistant().solve = [](const SolveRequest&, const std::atomic<bool>&) {
            Solution round;
            for (int i = 0; i < 300; ++i)
                round.insert(round.end(), {{2, 1}, {2, 2}, {1, 2}, {1, 1}});
            return TimedSolution{round};
        };
        Play("_ 2 3/1 5 6/4 7 8");
        const auto stoppedBy = [](const std::function<void()>& stop) {
            mainForm->solveMenu->trigger();
            const int from = game.steps();
            QTRY_VERIFY(game.steps() >= from + 3);
            stop();
            QVERIFY(!TheAssistant().Playing());
            const int stoppedAt = game.steps();
            QTest::qWait(30);
            QCOMPARE(game.steps(), stoppedAt);
        };
        stoppedBy([] { Click(3, 3); });
        stoppedBy([] { QTest::keyClick(mainForm, Qt::Key_Space); });
        stoppedBy([] { mainForm->hintMenu->trigger(); });  // H is a key too
        stoppedBy([] { mainForm->giveUpmenuClick(); });
        QCOMPARE(game.gameState(), gsIdle);
    }

    // 最後まで解く chosen while a hint is still being worked out plays that answer to the end.
    void solveToTheEndTakesOverAHintOnItsWay() {
        std::atomic<bool> release = false;
        TheAssistant().solve = [this, &release](const SolveRequest& p, const std::atomic<bool>& c) {
            while (!release.load() && !c.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return realSolve_(p, c);
        };
        Play("_ 2 3/1 5 6/4 7 8");  // four moves from home
        mainForm->hintMenu->trigger();
        QVERIFY(TheAssistant().Thinking());
        mainForm->solveMenu->trigger();
        const auto result =
            OnNextModal<TCompleteForm>([](TCompleteForm* d) { d->Button1->click(); });
        release = true;
        QTRY_VERIFY(result->seen);
        QCOMPARE(game.steps(), 4);
        QCOMPARE(game.gameState(), gsIdle);
    }

    // A search that runs out of time (here at once) gives the first move of a short solution,
    // and the strip says so once for that solve: not again for the moves played from it, and
    // not after a move off it. The next solve does not take the short solution for a shortest.
    void aSearchOutOfTimeGivesAShortHintAndSaysSoOnce() {
        TheAssistant().hintBudget = std::chrono::steady_clock::duration::zero();
        int notes = 0;
        TheAssistant().hooks.shortHint = [this, &notes](bool on) {
            if (on) ++notes;
            realShortHint_(on);
        };
        std::atomic<int> solves = 0;
        std::atomic<bool> toldBefore = false;
        TheAssistant().solve = [this, &solves, &toldBefore](const SolveRequest& p,
                                                            const std::atomic<bool>& c) {
            ++solves;
            toldBefore = p.before.has_value();
            return realSolve_(p, c);
        };
        Play("9 3 10 _/1 11 5 2/7 4 8 6");  // 4 × 3, thousands of positions to search
        mainForm->hintMenu->trigger();
        QTRY_COMPARE(game.steps(), 1);  // a move of the board: the window plays nothing else
        QCOMPARE(notes, 1);
        QVERIFY(mainForm->thinkLabel->isVisibleTo(mainForm));
        QCOMPARE(mainForm->thinkLabel->text(), QStringLiteral("近道のヒント"));
        const TCellHome left = game.emptyPos();
        mainForm->hintMenu->trigger();
        QCOMPARE(game.steps(), 2);  // from the solution kept
        QCOMPARE(solves.load(), 1);
        QCOMPARE(notes, 1);
        QVERIFY(mainForm->thinkLabel->isVisibleTo(mainForm));

        Click(left.x, left.y);  // that move taken back by hand: off the short solution
        QCOMPARE(game.steps(), 3);
        QVERIFY(!mainForm->thinkLabel->isVisibleTo(mainForm));
        mainForm->hintMenu->trigger();
        QTRY_COMPARE(game.steps(), 4);
        QCOMPARE(solves.load(), 2);
        QVERIFY(!toldBefore.load());
        QCOMPARE(notes, 2);

        // Played to the end from there, the short solution completes the board.
        const auto result =
            OnNextModal<TCompleteForm>([](TCompleteForm* d) { d->Button1->click(); });
        mainForm->solveMenu->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(result->seen, 20000);
        QCOMPARE(game.gameState(), gsIdle);
        QCOMPARE(notes, 2);
        QVERIFY(!mainForm->thinkLabel->isVisibleTo(mainForm));
    }

    // A short hint whose answer arrives while a question is open plays nothing, and the strip
    // says nothing of it; the next H plays it and only then tells that it is a short one.
    void aHintAnsweredBehindAQuestionIsNotTold() {
        TheAssistant().hintBudget = std::chrono::steady_clock::duration::zero();
        std::atomic<bool> release = false;
        TheAssistant().solve = [this, &release](const SolveRequest& p, const std::atomic<bool>& c) {
            while (!release.load() && !c.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return realSolve_(p, c);
        };
        Play("9 3 10 _/1 11 5 2/7 4 8 6");  // 4 × 3: the search runs out of time at once
        mainForm->hintMenu->trigger();
        QVERIFY(TheAssistant().Thinking());
        bool noteBehind = true;
        const auto question = OnNextModal([&](QWidget* w) {
            release = true;
            QTRY_VERIFY(!TheAssistant().Thinking());
            QTest::qWait(20);  // the answer's reply reaches the window
            noteBehind = mainForm->thinkLabel->isVisibleTo(mainForm);
            ClickButton(w, QStringLiteral("いいえ(&N)"));
        });
        mainForm->restartMenu->trigger();
        QVERIFY(question->seen);
        QVERIFY(!noteBehind);
        QCOMPARE(game.steps(), 0);
        QVERIFY(!mainForm->thinkLabel->isVisibleTo(mainForm));

        mainForm->hintMenu->trigger();
        QTRY_COMPARE(game.steps(), 1);
        QCOMPARE(mainForm->thinkLabel->text(), QStringLiteral("近道のヒント"));
        QVERIFY(mainForm->thinkLabel->isVisibleTo(mainForm));
    }

    // At the end, both workers are told to stop before either is waited for: a hint that waits
    // on the shortest count's work ends as soon as the count's flag is up too.
    void stopCancelsEveryJobBeforeWaitingForAny() {
        std::atomic<bool> lengthCancelled = false;
        std::atomic<bool> solveSawBoth = false;
        TheAssistant().shortestLength = [&lengthCancelled](const SolveRequest&,
                                                           const std::atomic<bool>& c) -> int {
            while (!c.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            lengthCancelled = true;
            throw SolveCancelled("cancelled");
        };
        TheAssistant().solve = [&](const SolveRequest&,
                                   const std::atomic<bool>& c) -> TimedSolution {
            while (!c.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!lengthCancelled.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            solveSawBoth = lengthCancelled.load();
            throw SolveCancelled("cancelled");
        };
        Play("_ 2 3/1 5 6/4 7 8");
        mainForm->hintMenu->trigger();
        QVERIFY(TheAssistant().Thinking());
        TheAssistant().Stop();
        QVERIFY(lengthCancelled.load());  // Stop has waited for both
        QVERIFY(solveSawBoth.load());
    }

    // Help used before a save is still told after the load; a board of at most 16 cells shows
    // "不明" until its shortest length arrives, and then the length.
    void helpSurvivesSaveAndLoadAndTheShortestArrivesLate() {
        Play("_ 2 3/1 5 6/4 7 8");
        mainForm->hintMenu->trigger();
        QTRY_COMPARE(game.steps(), 1);
        const auto question = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        mainForm->saveMenuClick();
        QVERIFY(question->seen);

        std::atomic<bool> release = false;
        TheAssistant().shortestLength = [&release](const SolveRequest&,
                                                   const std::atomic<bool>& c) {
            while (!release.load() && !c.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 7;
        };
        mainForm->loadMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        QString message, pending, known;
        const auto result = OnNextModal<TCompleteForm>([&](TCompleteForm* d) {
            message = d->msgLabel->text();
            pending = d->shortestLabel->text();
            release = true;
            QTRY_COMPARE(d->shortestLabel->text(), QStringLiteral("読込みから最短 7 ステップ"));
            known = d->shortestLabel->text();
            d->Button1->click();
        });
        Click(1, 3);
        Click(2, 3);
        Click(3, 3);
        QVERIFY(result->seen);
        QCOMPARE(message, QStringLiteral("ヒント使用"));
        QCOMPARE(pending, QStringLiteral("読込みから最短 不明"));
        QCOMPARE(known, QStringLiteral("読込みから最短 7 ステップ"));
    }
};

QTEST_MAIN(AssistantTest)
#include "assistant_test.moc"
