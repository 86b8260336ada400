// The choices for fast play in the main window: panels moved by the pointer passing over them, a
// drag along a line, the clock from the first move and the pace beside it.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "boards.h"
#include "core/data.h"
#include "core/game.h"
#include "core/options.h"
#include "core/solver.h"
#include "main_window.h"
#include "platform/ini_file.h"
#include "qt_data_folder.h"
#include "ui/assistant.h"
#include "ui/board_view.h"
#include "ui/main.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

// Never completes: two panels of the top row are exchanged, and no move of the tests reaches them.
constexpr const char* kBoard = "2 1 3 4/5 6 7 8/9 10 11 12/13 14 15 _";

// A cell, or a point off the board: the strip, or nothing (the pointer has left the window).
struct At {
    int col = 0, row = 0;  // 0: the strip
    bool left = false;
};

QPoint PointOf(const At& at, int nudge = 0) {
    if (at.col == 0) return {40 + nudge, mainForm->StripHeight() / 2};
    return CellCentre(at.col, at.row) + QPoint(nudge, nudge);
}

// The pointer as the window system reports it to the board: a few moves within each place, or
// its leaving the board area.
void Hover(const At& at) {
    if (at.left) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&mainForm->View(), &leave);
        return;
    }
    for (const int nudge : {0, 9, -9}) QTest::mouseMove(&mainForm->View(), PointOf(at, nudge));
}

void HoverPath(const std::vector<At>& path) {
    for (const At& at : path) Hover(at);
}

void ActivateMain() {
    mainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainForm));
}

}  // namespace

Q_DECLARE_METATYPE(At)
Q_DECLARE_METATYPE(std::vector<At>)

class SpeedTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    void PlayHere(const char* text = kBoard) {
        PlayAt(ParseBoard(text));
        ActivateMain();
    }

private slots:
    void initTestCase() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        OpenWindows(dir_->path());
    }

    void init() {
        dir_ = FreshRecordsFolder();
        QVERIFY(dir_);
        options.hover = true;
        mainForm->FollowPointerOptions();
    }

    void cleanup() {
        if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        options = {};
        mainForm->FollowPointerOptions();
    }

    // The same path of the pointer, and presses on the cells it entered in turn, leave the same
    // board and count the same steps: each cell entered acts once, however often the pointer
    // moves within it; the strip, the empty cell and leaving the window move nothing.
    void hoverMovesAsPressesOnTheCellsEntered_data() {
        QTest::addColumn<bool>("lineSlides");
        QTest::addColumn<std::vector<At>>("path");
        QTest::addColumn<std::vector<At>>("pressed");
        QTest::addColumn<int>("steps");
        // Empty cell at (4, 4).
        const std::vector<At> path{{0, 0}, {1, 4}, {1, 3}, {0, 0},       {1, 3}, {4, 3},
                                   {4, 1}, {3, 2}, {3, 1}, {0, 0, true}, {3, 1}};
        const std::vector<At> pressed{{1, 4}, {1, 3}, {1, 3}, {4, 3},
                                      {4, 1}, {3, 2}, {3, 1}, {3, 1}};
        // A line at (1, 4) (3), up at (1, 3) (1), over the strip and back: the empty cell,
        // nothing; a line at (4, 3) (3), up the column to (4, 1) (2), (3, 2) off the line, then
        // (3, 1) (1), left and entered again: (3, 1) is the empty cell now.
        QTest::newRow("line slides") << true << path << pressed << 10;
        // One panel at a time: of the cells entered only (4, 3) is next to the empty cell.
        QTest::newRow("single moves") << false << path << pressed << 1;
    }

    void hoverMovesAsPressesOnTheCellsEntered() {
        QFETCH(bool, lineSlides);
        QFETCH(std::vector<At>, path);
        QFETCH(std::vector<At>, pressed);
        QFETCH(int, steps);
        options.lineSlides = lineSlides;
        QVERIFY(mainForm->View().hasMouseTracking());

        PlayHere();
        for (const At& at : pressed) Click(at.col, at.row);
        const Position byPresses = game.position();
        const std::int32_t pressedSteps = game.steps();
        mainForm->giveUpmenuClick();

        PlayHere();
        Hover({0, 0, true});
        HoverPath(path);
        QCOMPARE(game.steps(), pressedSteps);
        QCOMPARE(game.steps(), steps);
        QVERIFY(game.board() == byPresses.board);
        QCOMPARE(game.emptyPos(), byPresses.empty);
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = %1").arg(pressedSteps));
    }

    // Off the board, on the empty cell, without the option, with the window not the player's,
    // and after play, the pointer moves nothing.
    void hoverMovesNothingWhereItIsNotPlay() {
        PlayHere();
        HoverPath({{0, 0}, {4, 4}, {0, 0, true}});
        QCOMPARE(game.steps(), 0);

        // Another window of the program has the keyboard: the pointer passes over the board.
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!mainForm->isActiveWindow());
        HoverPath({{0, 0}, {3, 4}, {4, 3}, {1, 4}});
        QCOMPARE(game.steps(), 0);
        other.close();
        ActivateMain();
        Hover({2, 4});  // a new cell once the window is the player's again
        QCOMPARE(game.steps(), 2);

        // Resting on a panel off the empty cell's line, the pointer stays on it while a press
        // brings the empty cell into its row: only a cell entered moves.
        Hover({1, 3});
        Click(1, 4);
        QCOMPARE(game.steps(), 3);
        Hover({1, 3});
        QCOMPARE(game.steps(), 3);

        options.hover = false;
        mainForm->FollowPointerOptions();
        QVERIFY(!mainForm->View().hasMouseTracking());
        HoverPath({{0, 0}, {2, 4}, {3, 4}});
        QCOMPARE(game.steps(), 3);
    }

    // While a solution plays to the end the board is not the player's: the pointer over it
    // neither moves a panel nor stops the solution, as a click would.
    void hoverMovesNothingWhileASolutionPlays() {
        const Assistant::SolveFn solver = mainForm->assistant->solve;
        const auto restore = qScopeGuard([&] { mainForm->assistant->solve = solver; });
        // The empty cell going round the top-left square for ever.
        mainForm->assistant->solve = [](const SolveRequest&, const std::atomic<bool>&) {
            Solution round;
            for (int i = 0; i < 300; ++i)
                round.insert(round.end(), {{2, 1}, {2, 2}, {1, 2}, {1, 1}});
            return TimedSolution{round};
        };
        PlayHere("_ 2 3/1 5 6/4 7 8");
        mainForm->solveMenu->trigger();
        QTRY_VERIFY(game.steps() >= 3);
        // Each place of the empty cell on the square is in line with two of these.
        for (const At& at : {At{3, 1}, At{3, 2}, At{1, 3}, At{2, 3}, At{3, 1}, At{1, 3}}) {
            Hover(at);
            QTest::qWait(5);
        }
        QVERIFY(mainForm->assistant->Playing());
        const TCellHome e = game.emptyPos();
        QVERIFY2(e.x <= 2 && e.y <= 2, "only the solution moved the empty cell");
        mainForm->giveUpmenuClick();
    }

    // Line slides off: a press on a panel of the empty cell's row, not next to it, moves nothing;
    // dragged toward the empty cell, its release slides the line. Dragged back to where it began,
    // it stays the click it was. A press that moved a panel drags nothing more.
    void aDragTowardTheEmptyCellSlidesTheLine_data() {
        QTest::addColumn<At>("pressed");
        QTest::addColumn<At>("released");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("empty");
        QTest::newRow("toward it") << At{1, 4} << At{3, 4} << 3 << "1,4";
        QTest::newRow("onto the empty cell") << At{2, 4} << At{4, 4} << 2 << "2,4";
        QTest::newRow("up its column") << At{4, 1} << At{4, 2} << 3 << "4,1";
        QTest::newRow("back to its start") << At{1, 4} << At{1, 4} << 0 << "4,4";
        QTest::newRow("off the line") << At{1, 4} << At{2, 3} << 0 << "4,4";
        QTest::newRow("released over the strip") << At{1, 4} << At{0, 0} << 0 << "4,4";
        QTest::newRow("a press that moved") << At{3, 4} << At{1, 4} << 1 << "3,4";
    }

    void aDragTowardTheEmptyCellSlidesTheLine() {
        QFETCH(At, pressed);
        QFETCH(At, released);
        QFETCH(int, steps);
        QFETCH(QString, empty);
        options.lineSlides = false;
        options.hover = false;  // the drag alone
        mainForm->FollowPointerOptions();
        PlayHere();
        QWidget* view = &mainForm->View();
        QTest::mousePress(view, Qt::LeftButton, {}, PointOf(pressed));
        QTest::mouseMove(view, PointOf({2, 4}));
        QTest::mouseRelease(view, Qt::LeftButton, {}, PointOf(released));
        QCOMPARE(game.steps(), steps);
        QCOMPARE(QStringLiteral("%1,%2").arg(game.emptyPos().x).arg(game.emptyPos().y), empty);
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = %1").arg(steps));
    }

    // The strip's clock stays at 0:00, without a pace, however long the player looks; the first
    // move starts it, and the pace follows after a second of play.
    void theStripShowsNoTimeUntilTheFirstMove() {
        std::int64_t now = 5000;
        const auto realNow = mainForm->clockNow;
        mainForm->clockNow = [&now] { return now; };
        const auto restore = qScopeGuard([&] { mainForm->clockNow = realNow; });
        options.clockFromFirstMove = true;
        PlayHere();
        QCOMPARE(mainForm->timeLabel->text(), QStringLiteral("Time = 0:00"));
        now += 42000;
        QTest::qWait(20);
        QVERIFY(!mainForm->ClockTick().isActive());
        QCOMPARE(mainForm->timeLabel->text(), QStringLiteral("Time = 0:00"));
        QVERIFY(!mainForm->rateLabel->isVisibleTo(mainForm));

        Click(1, 4);  // three steps
        QVERIFY(mainForm->ClockTick().isActive());
        QCOMPARE(mainForm->timeLabel->text(), QStringLiteral("Time = 0:00"));
        now += 600;
        Click(1, 3);
        QVERIFY2(!mainForm->rateLabel->isVisibleTo(mainForm), "not before a second of play");
        now += 1900;  // four steps in 2.5 s
        QTRY_COMPARE_WITH_TIMEOUT(mainForm->timeLabel->text(), QStringLiteral("Time = 0:02"), 3000);
        QVERIFY(mainForm->rateLabel->isVisibleTo(mainForm));
        QCOMPARE(mainForm->rateLabel->text(), QStringLiteral("1.6 手/秒"));
        QVERIFY(mainForm->rateLabel->x() > mainForm->timeLabel->x() + mainForm->timeLabel->width());

        options.showClock = false;
        mainForm->ShowClockOption();
        QVERIFY2(!mainForm->rateLabel->isVisibleTo(mainForm), "only with the clock");
        options.showClock = true;
        mainForm->ShowClockOption();
        QVERIFY(mainForm->rateLabel->isVisibleTo(mainForm));
        mainForm->ShowThinking(true);
        QVERIFY2(!mainForm->rateLabel->isVisibleTo(mainForm), "a note takes its place");
        mainForm->ShowThinking(false);
        QVERIFY(mainForm->rateLabel->isVisibleTo(mainForm));
        mainForm->giveUpmenuClick();
        QVERIFY(!mainForm->rateLabel->isVisibleTo(mainForm));
    }

    // With the clock from the start (the default) the strip runs from the start of play.
    void withoutTheChoiceTheClockRunsFromTheStart() {
        std::int64_t now = 5000;
        const auto realNow = mainForm->clockNow;
        mainForm->clockNow = [&now] { return now; };
        const auto restore = qScopeGuard([&] { mainForm->clockNow = realNow; });
        PlayHere();
        QVERIFY(mainForm->ClockTick().isActive());
        now += 3000;
        QTRY_COMPARE_WITH_TIMEOUT(mainForm->timeLabel->text(), QStringLiteral("Time = 0:03"), 3000);
        QCOMPARE(mainForm->rateLabel->text(), QStringLiteral("0.0 手/秒"));
    }

    // Plavendo.ini holds the two choices only while they are on: a player who never turns them on
    // keeps the file as it was.
    void theChoicesAreKeptOnlyWhileOn() {
        options = {};
        SaveOptions();
        const auto ini = [] {
            QFile f(QString::fromStdString(DataFile(kIniFileName).string()));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray plain = ini();
        QVERIFY(!plain.contains("hover") && !plain.contains("clockFromFirstMove"));
        options.hover = options.clockFromFirstMove = true;
        SaveOptions();
        QVERIFY2(ini().contains("hover=true") && ini().contains("clockFromFirstMove=true"),
                 ini().constData());
        options = {};
        LoadIni();
        QVERIFY(options.hover && options.clockFromFirstMove);
        options = {};
        SaveOptions();
        QCOMPARE(ini(), plain);
    }
};

QTEST_MAIN(SpeedTest)
#include "speed_test.moc"
