// 操作 → 最短手順を見る: after a game, its shortest way shown on the board from where its play
// began; when the item is offered, what the board shows move by move, how it stops, and that the
// game and its records are left as the game ended them.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boards.h"
#include "core/data.h"
#include "core/game.h"
#include "core/geometry.h"
#include "core/solver.h"
#include "core/startup.h"
#include "main_window.h"
#include "modal.h"
#include "platform/colors.h"
#include "platform/ini_file.h"
#include "qt_data_folder.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/replay.h"

using namespace plavendo;
using namespace plavendo::test_support;
namespace fs = std::filesystem;

namespace {

// Ten moves from home; on its shortest way panels pass through cells that are not theirs.
constexpr const char* kStart = "1 2 3/6 _ 8/5 4 7";

std::vector<char> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Replay& TheReplay() { return *mainForm->replay; }

// Where the surface differs from the position drawn as a game in play draws it: each panel's
// pixels inside its frame ring (the ring is the frame's where the panel is not home, the panel's
// own where it is), the empty cell in the background colour.
QStringList Mismatches(const Position& p) {
    QStringList bad;
    const QImage& surface = mainForm->Surface();
    const QRgb background = ToQColor(setting.BGColor).rgb() & 0xFFFFFF;
    for (int row = 1; row <= p.size.ny; ++row) {
        for (int col = 1; col <= p.size.nx; ++col) {
            const Point o = CellOrigin({col, row}, panelSet.panelSize, 0);
            const bool empty = TCellHome{col, row} == p.empty;
            const TCellHome home = p.board.at(row, col);
            const QImage& panel = panelSet.panels.at(home.y, home.x);
            for (int y = 2; y < panelSet.panelSize - 2 && bad.size() < 8; ++y)
                for (int x = 2; x < panelSet.panelSize - 2; ++x) {
                    const QRgb want = empty ? background : panel.pixel(x, y) & 0xFFFFFF;
                    if ((surface.pixel(o.x + x, o.y + y) & 0xFFFFFF) != want) {
                        bad << QString("cell (%1, %2) at (%3, %4)").arg(col).arg(row).arg(x).arg(y);
                        break;
                    }
                }
        }
    }
    return bad;
}

bool OneMoveApart(const Position& a, const Position& b) {
    const std::optional<Move> move = MoveAt(a.board, a.empty, a.size, b.empty);
    if (!move) return false;
    Position after = a;
    std::int32_t steps = 0;
    ApplyMove(*move, after.board, after.empty, steps);
    return after.board == b.board && after.empty == b.empty;
}

}  // namespace

class ReplayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    SolverTables tables_;  // the test's own, to check the replay's answer

    void Play(const Position& p) { PlayAt(p); }

    // Plays the game to its end as the player would, clicking a shortest way; the result is
    // closed with OK.
    void Complete() {
        const Solution way = Solve(game.board(), game.emptyPos(), game.size(), tables_);
        const auto result = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        for (const TCellHome cell : way) Click(cell.x, cell.y);
        QCOMPARE(game.gameState(), gsIdle);
        QVERIFY(game.lastResult().has_value());
    }

    bool ItemOn() const {
        return mainForm->replayMenu->isEnabled() && mainForm->playMenu->menuAction()->isEnabled();
    }

private slots:
    void initTestCase() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        OpenWindows(dir_->path());
        setting.BGMOn = setting.soundOn = false;
        setting.numPanel = true;
    }

    void init() {
        dir_ = FreshRecordsFolder();
        QVERIFY(dir_);
    }

    void cleanup() {
        TheReplay().onShown = nullptr;
        mainForm->onSlideFrame = nullptr;
        if (TheReplay().Running()) TheReplay().Stop();
        if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        setting.speed = 2;
    }

    // Offered once a game of up to 16 cells ends, however it ends, with the other items of the
    // menu off; not during play, not on larger boards, and no longer once the next game starts.
    void theItemIsOfferedAfterAGameOfUpToSixteenCells_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("offered");
        QTest::newRow("3 × 3 completed") << kStart << true << true;
        QTest::newRow("3 × 3 given up") << kStart << false << true;
        QTest::newRow("4 × 4 given up") << "1 2 3 4/5 6 7 8/9 10 11 12/13 14 _ 15" << false << true;
        QTest::newRow("5 × 4 given up")
            << "1 2 3 4 5/6 7 8 9 10/11 12 13 14 15/16 17 18 _ 19" << false << false;
    }
    void theItemIsOfferedAfterAGameOfUpToSixteenCells() {
        QFETCH(QString, board);
        QFETCH(bool, complete);
        QFETCH(bool, offered);
        Play(ParseBoard(board.toStdString()));
        QVERIFY(!mainForm->replayMenu->isEnabled());
        if (complete)
            Complete();
        else
            mainForm->giveUpmenuClick();
        QCOMPARE(mainForm->replayMenu->isEnabled(), offered);
        QVERIFY(mainForm->playMenu->menuAction()->isEnabled());  // the code can be copied
        QVERIFY(!mainForm->undoMenu->isEnabled());
        QVERIFY(!mainForm->hintMenu->isEnabled());
        QVERIFY(!mainForm->solveMenu->isEnabled());

        setting.NX = setting.NY = 3;
        MakePanels();
        mainForm->startMenuClick();
        QVERIFY(!mainForm->replayMenu->isEnabled());
        QVERIFY(mainForm->hintMenu->isEnabled());
        mainForm->giveUpmenuClick();  // a new game: offered again, from its own start
        QVERIFY(ItemOn());
    }

    // From where play began, one move a slide along a shortest way, each position on the board
    // with the count in the strip; then the completed picture, and the game and its records as
    // the game left them.
    void theReplayShowsTheShortestWayAndChangesNothing() {
        const Position start = ParseBoard(kStart);
        Play(start);
        Click(1, 2);  // a detour, taken back: the replay is of the shortest way, not the game's
        Click(2, 2);
        Complete();
        const std::int32_t steps = game.steps();
        const fs::path folder(dataDir);
        const std::vector<char> score = FileBytes(folder / kScoreFileName);
        const std::vector<char> ini = FileBytes(folder / kIniFileName);
        QVERIFY(!score.empty());
        const int n = ShortestLength(start.board, start.empty, start.size, tables_);

        std::vector<Position> shown{start};
        QStringList failures;
        TheReplay().onShown = [&](const Position& p, int k) {
            shown.push_back(p);
            const QStringList bad = Mismatches(p);
            if (!bad.isEmpty()) failures << QString("move %1: %2").arg(k).arg(bad.join(", "));
            if (!mainForm->stepLabel->isVisibleTo(mainForm) ||
                mainForm->stepLabel->text() != QString("最短 %1 / %2").arg(k).arg(n))
                failures
                    << QString("move %1: strip says %2").arg(k).arg(mainForm->stepLabel->text());
        };
        mainForm->replayMenuClick();
        QVERIFY(TheReplay().Running());
        QCOMPARE(Mismatches(start), QStringList());  // the start, before the first move
        QTRY_VERIFY(!TheReplay().Running());

        QCOMPARE(failures, QStringList());
        QCOMPARE(static_cast<int>(shown.size()) - 1, n);
        for (std::size_t i = 1; i < shown.size(); ++i)
            QVERIFY(OneMoveApart(shown[i - 1], shown[i]));
        QVERIFY(IsComplete(shown.back().board, shown.back().size));
        QVERIFY(mainForm->Surface() == panelSet.fullImage);
        QVERIFY(!mainForm->stepLabel->isVisibleTo(mainForm));
        QVERIFY(!mainForm->thinkLabel->isVisibleTo(mainForm));

        QCOMPARE(game.gameState(), gsIdle);
        QCOMPARE(game.steps(), steps);
        QCOMPARE(game.lastResult()->steps, steps);
        QCOMPARE(FileBytes(folder / kScoreFileName), score);
        QCOMPARE(FileBytes(folder / kIniFileName), ini);
        QVERIFY(ItemOn());  // and it can be shown again
    }

    // The shortest way is help. Watched after a save, or after giving up a game loaded from
    // game.dat, the saved game loaded again is a helped one and records nothing; a game.dat that
    // holds another game keeps its marks.
    void watchingTheWayMarksTheSavedGameOfThatStartHelped_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("helped");
        QTest::newRow("saved, watched, loaded") << "save" << true;
        QTest::newRow("loaded, given up, watched, loaded") << "give up" << true;
        QTest::newRow("another game watched") << "other" << false;
    }
    void watchingTheWayMarksTheSavedGameOfThatStartHelped() {
        QFETCH(QString, path);
        QFETCH(bool, helped);
        const auto save = [] {
            const auto question =
                OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
            mainForm->saveMenuClick();
            QVERIFY(question->seen);
        };
        const Position start = ParseBoard(kStart);
        Play(start);
        save();
        if (path == "give up") {
            mainForm->loadMenuClick();
            QVERIFY(!game.assisted());
            mainForm->giveUpmenuClick();
        } else if (path == "other") {
            mainForm->startMenuClick();  // a game of its own start, given up
            mainForm->giveUpmenuClick();
        }
        QVERIFY(ItemOn());
        mainForm->replayMenu->trigger();
        QVERIFY(TheReplay().Running());
        QTRY_VERIFY(!TheReplay().Running());

        mainForm->loadMenuClick();
        QVERIFY(game.position() == start);
        QCOMPARE(game.assisted(), helped);
        Complete();
        QCOMPARE(game.lastResult()->assisted, helped);
        QCOMPARE(hiScore.at(3, 3) != 0, !helped);
    }

    // A click, a key or the item again: the completed picture at once, and nothing more moves.
    // Stopped during a slide, the slide is drawn to its end first.
    void theReplayStopsAtOnceHalfway_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("duringSlide");
        QTest::newRow("a click") << "click" << false;
        QTest::newRow("a key") << "key" << false;
        QTest::newRow("the item") << "item" << false;
        QTest::newRow("a click during a slide") << "click" << true;
    }
    void theReplayStopsAtOnceHalfway() {
        QFETCH(QString, how);
        QFETCH(bool, duringSlide);
        Play(ParseBoard(kStart));
        mainForm->giveUpmenuClick();
        const auto stop = [how] {
            if (how == "click")
                Click(2, 2);
            else if (how == "key")
                QTest::keyClick(mainForm, Qt::Key_A);
            else
                mainForm->replayMenuClick();
        };
        int moves = 0;
        bool stoppedAtOnce = false;
        TheReplay().onShown = [&](const Position&, int k) {
            moves = k;
            if (k != 3 || duringSlide) return;
            stop();
            stoppedAtOnce = !TheReplay().Running() && mainForm->Surface() == panelSet.fullImage;
        };
        int frames = 0;
        bool pictureBeforeSlideEnded = false;
        mainForm->onSlideFrame = [&](const SlideFrame&) {
            if (!duringSlide || moves != 2 || ++frames != 5) return;
            stop();
            pictureBeforeSlideEnded = mainForm->Surface() == panelSet.fullImage;
        };
        mainForm->replayMenuClick();
        QTRY_VERIFY(!TheReplay().Running());
        QTest::qWait(50);  // no move comes after the stop
        if (duringSlide) {
            QCOMPARE(moves, 2);  // the third move's slide was drawn, and counted no more
            QVERIFY(!pictureBeforeSlideEnded);
        } else {
            QVERIFY(stoppedAtOnce);
            QCOMPARE(moves, 3);
        }
        QVERIFY(mainForm->Surface() == panelSet.fullImage);
        QVERIFY(!mainForm->stepLabel->isVisibleTo(mainForm));
        QVERIFY(ItemOn());
    }
};

QTEST_MAIN(ReplayTest)
#include "replay_test.moc"
