// The main window's game flow, driven through its handlers on an offscreen surface.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <QCheckBox>
#include <QSettings>
#include "boards.h"
#include "core/best_times.h"
#include "core/data.h"
#include "core/errors.h"
#include "core/formats.h"
#include "core/geometry.h"
#include "core/options.h"
#include "core/solver.h"
#include "core/startup.h"
#include "core/texts.h"
#include "main_window.h"
#include "modal.h"
#include "platform/colors.h"
#include "platform/ini_file.h"
#include "qt_data_folder.h"
#include "ui/app.h"
#include "ui/assistant.h"
#include "ui/complete.h"
#include "ui/hiscore.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/options.h"
#include "ui/replay.h"
#include "ui/setting1.h"
#include "ui/setting2.h"
#include "ui/sound.h"

using namespace plavendo;
using namespace plavendo::test_support;
namespace fs = std::filesystem;

namespace {

// A key as the window system delivers it, stamped with the window system's own clock: first
// offered to the shortcuts, then pressed and released on the widget with the focus.
void PressStamped(Qt::Key key, Qt::KeyboardModifiers mods, ulong stamp) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = mainForm;
    if (qt_sendShortcutOverrideEvent(target, stamp, key, mods)) return;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    press.setTimestamp(stamp);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    release.setTimestamp(stamp);
    QApplication::sendEvent(target, &release);
}

std::vector<char> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool GamePatternShown() {
    return !mainForm->startMenu->isEnabled() && !mainForm->loadMenu->isEnabled() &&
           !mainForm->changeMenu->isEnabled() && mainForm->giveUpmenu->isEnabled() &&
           mainForm->saveMenu->isEnabled() && mainForm->completeMenu->isEnabled() &&
           mainForm->stepLabel->isVisibleTo(mainForm);
}

bool IdlePatternShown() {
    return mainForm->startMenu->isEnabled() && mainForm->loadMenu->isEnabled() &&
           mainForm->changeMenu->isEnabled() && !mainForm->giveUpmenu->isEnabled() &&
           !mainForm->saveMenu->isEnabled() && !mainForm->completeMenu->isEnabled() &&
           !mainForm->stepLabel->isVisibleTo(mainForm);
}

QRgb Pixel(int x, int y) { return mainForm->Surface().pixel(x, y) & 0xFFFFFF; }

QRgb Rgb(std::uint32_t colorValue) { return ToQColor(colorValue).rgb() & 0xFFFFFF; }

// Pixels of the cell (col, row) on the surface that differ from what is expected: the outer
// two-pixel ring in `line` (or, with no frame, the panel's own pixels), the rest the panel's.
QStringList CellMismatches(int col, int row, const QImage& panel, std::optional<QRgb> line) {
    QStringList bad;
    const Point o = CellOrigin({col, row}, panelSize, 0);
    for (int y = 0; y < panelSize; ++y) {
        for (int x = 0; x < panelSize; ++x) {
            const int depth = std::min({x, y, panelSize - 1 - x, panelSize - 1 - y});
            const QRgb expected = line && depth < 2 ? *line : panel.pixel(x, y) & 0xFFFFFF;
            if (Pixel(o.x + x, o.y + y) != expected && bad.size() < 8)
                bad << QString("(%1, %2)").arg(x).arg(y);
        }
    }
    return bad;
}

// The device pixels of a logical length at the ratio r: a device pixel shows the logical pixel
// its position divided by r falls in.
int Device(int logical, double r) { return static_cast<int>(std::ceil(logical * r - 1e-9)); }

// Of the neighbouring device pixels in rect that show one logical pixel, how many differ, and
// of how many: none differ on a board drawn at one pixel a logical pixel and blown up.
QPoint FinerThanLogical(const QImage& image, const QRect& rect, double r) {
    QPoint differ_of;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.right(); ++x) {
            if (std::floor(x / r) != std::floor((x + 1) / r)) continue;
            differ_of.ry() += 1;
            if (image.pixel(x, y) != image.pixel(x + 1, y)) differ_of.rx() += 1;
        }
    }
    return differ_of;
}

}  // namespace

class MainTest : public QObject {
    Q_OBJECT

    // A fresh data folder for each test function, so that no score, best time or saved game
    // of one test is there for the next; the windows open on the first.
    std::unique_ptr<QTemporaryDir> dir_;

    // A running game on a number board of the given size, with a known arrangement.
    void StartGame(int nx, int ny) {
        setting.NX = nx;
        setting.NY = ny;
        setting.numPanel = true;
        setting.sizeIndex = 1;
        setting.BGMOn = false;
        setting.soundOn = false;
        MakePanels();
        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
    }

    // Plays on from a position of the board being played: every panel in order with the empty
    // cell at (ex, ey), holding its own home, then `change` made to it. With steps counted, the
    // game is taken as a load takes a saved one; without, as a game begun at a position.
    void Arrange(int ex, int ey, const std::function<void(Board&)>& change = {},
                 std::int32_t steps = 0) {
        SavedGame g{game.size().nx, game.size().ny, game.board(), {ex, ey}, steps};
        ResetBoard(g.board, g.NX, g.NY);
        if (change) change(g.board);
        if (steps == 0)
            game.BeginAt({g.board, g.emptyPos, game.size()});
        else
            game.Load(g, 0, false);
        game.BeginPlay();
    }

private slots:
    void initTestCase() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        OpenWindows(dir_->path());
    }

    // The records and added options as the program reads them from an empty folder.
    void init() {
        dir_ = FreshRecordsFolder();
        QVERIFY(dir_);
    }

    void cleanup() {
        if (mainForm->isMaximized()) mainForm->showNormal();
        if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        mainForm->onSlideFrame = nullptr;
        setting.speed = 2;
        options = {};
    }

    // First of the tests, so that no dialog has been used yet: start-up builds the main window
    // alone, and each dialog is made at its first use, owned by the main window, and kept.
    void dialogsAreMadeAtTheirFirstUse() {
        QCOMPARE(setting1Form.created(), nullptr);
        QCOMPARE(Setting2Form.created(), nullptr);
        QCOMPARE(soundForm.created(), nullptr);
        QCOMPARE(imageForm.created(), nullptr);
        QCOMPARE(CompleteForm.created(), nullptr);
        QCOMPARE(HiScoreForm.created(), nullptr);
        QCOMPARE(optionsForm.created(), nullptr);

        QWidget* shown = nullptr;
        const auto list = OnNextModal([&](QWidget* w) {
            shown = w;
            ClickButton(w, QStringLiteral("OK"));
        });
        mainForm->N2Click();
        QVERIFY(HiScoreForm.created() != nullptr);
        QCOMPARE(shown, static_cast<QWidget*>(HiScoreForm.created()));
        QCOMPARE(HiScoreForm->parent(), static_cast<QObject*>(mainForm));
        QCOMPARE(HiScoreForm.get(), HiScoreForm.created());
        QCOMPARE(CompleteForm.created(), nullptr);
    }

    // Work left until the board is on screen runs after the paint, never inside it (the
    // paint would wait for it to reach the display), and once.
    void workAfterThePaintRunsOnceAfterIt() {
        int runs = 0;
        mainForm->afterFirstPaint = [&runs] { ++runs; };
        mainForm->RepaintBoard();
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        mainForm->RepaintBoard();
        QTest::qWait(250);
        QCOMPARE(runs, 1);
    }

    // Without a game the board shares the completed picture's pixels; a game's drawing must go
    // to pixels of the board's own, never into the picture or the panels cut from it.
    void aGameDrawsOnTheBoardNotOnTheCompletedPicture() {
        StartGame(3, 3);
        Arrange(3, 3);
        mainForm->giveUpmenuClick();
        const QImage picture = fullImage->copy();
        const QImage corner = panels.at(1, 1).copy();
        QCOMPARE(mainForm->Surface(), picture);

        StartGame(3, 3);
        Arrange(3, 3);
        Click(3, 2);
        Click(2, 2);
        QVERIFY(mainForm->Surface() != picture);
        QCOMPARE(*fullImage, picture);
        QCOMPARE(panels.at(1, 1), corner);
        mainForm->giveUpmenuClick();
        QCOMPARE(mainForm->Surface(), picture);
    }

    void startShowsGamePatternAndGiveUpReturnsToIdle() {
        QVERIFY(IdlePatternShown());
        StartGame(4, 4);
        QVERIFY(GamePatternShown());
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 0"));
        mainForm->giveUpmenuClick();
        QCOMPARE(game.gameState(), gsIdle);
        QVERIFY(IdlePatternShown());
        // Idle shows the completed picture, even right after giving up.
        QCOMPARE(mainForm->Surface(), fullImage->convertToFormat(QImage::Format_RGB32));
    }

    // The rules of the start are the core's (tested there); the window must hand them the
    // settings' size and pickup and the one generator.
    void startPlaysTheCoreStartWithTheSettingsAndTheGenerator_data() {
        QTest::addColumn<bool>("pickup");
        QTest::newRow("bottom-right panel") << false;
        QTest::newRow("panel at random") << true;
    }

    void startPlaysTheCoreStartWithTheSettingsAndTheGenerator() {
        QFETCH(bool, pickup);
        setting.pickup = pickup;
        rnd.SetSeed(7);
        StartGame(5, 4);
        const Board started = game.board();
        const TCellHome startedEmpty = game.emptyPos();
        mainForm->giveUpmenuClick();
        setting.pickup = false;

        Trandom same;
        same.SetSeed(7);
        Board expected;
        TCellHome expectedEmpty;
        std::int32_t expectedSteps = -1;
        plavendo::StartGame(expected, expectedEmpty, expectedSteps, {5, 4}, pickup, same);
        Shuffle(expected, expectedEmpty, {5, 4}, same, nullptr);
        QVERIFY(started == expected);
        QCOMPARE(startedEmpty, expectedEmpty);
        QCOMPARE(expectedSteps, 0);
    }

    void clicksMoveOnlyNeighbours_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("moves");
        QTest::newRow("the empty cell") << 2 << 2 << false;
        QTest::newRow("diagonal neighbour") << 1 << 1 << false;
        QTest::newRow("two cells away") << 4 << 2 << false;
        QTest::newRow("left neighbour") << 1 << 2 << true;
        QTest::newRow("right neighbour") << 3 << 2 << true;
        QTest::newRow("neighbour above") << 2 << 1 << true;
        QTest::newRow("neighbour below") << 2 << 3 << true;
    }

    void clicksMoveOnlyNeighbours() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, moves);
        options.lineSlides = false;  // one panel at a time, next to the empty cell
        StartGame(4, 4);
        Arrange(2, 2);
        const Board before = game.board();
        Click(col, row);
        if (!moves) {
            QVERIFY(game.board() == before);
            QCOMPARE(game.emptyPos(), (TCellHome{2, 2}));
            QCOMPARE(game.steps(), 0);
            QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 0"));
            return;
        }
        QCOMPARE(game.board().at(2, 2), (TCellHome{col, row}));
        QCOMPARE(game.board().at(row, col), (TCellHome{2, 2}));
        QCOMPARE(game.emptyPos(), (TCellHome{col, row}));
        QCOMPARE(game.steps(), 1);
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 1"));
    }

    // A press on a panel of the empty cell's row, three cells away, slides the three panels
    // together: each frame shows all three at the same distance, only the strip behind the last
    // one uncovered. They count three steps, and the undo takes them back together.
    void lineSlideMovesThePanelsAsOneStrip() {
        StartGame(4, 4);
        // Two panels of the top row exchanged, so that taking the slide back completes nothing.
        Arrange(4, 4, [](Board& b) { std::swap(b(1, 1), b(1, 2)); });
        setting.BGColor = 0x804020;
        const QRgb bg = Rgb(setting.BGColor);
        int frames = 0;
        QStringList wrong;
        mainForm->onSlideFrame = [&](const SlideFrame& f) {
            ++frames;
            const QImage& shown = mainForm->Surface();
            const int shift = f.panelAt.x;  // the tail started at x = 0
            for (int i = 0; i < 3; ++i) {
                const QRect at(i * panelSize + shift, 3 * panelSize, panelSize, panelSize);
                if (shown.copy(at) != panels.at(4, i + 1))
                    wrong << QString("frame %1: panel %2").arg(frames).arg(i + 1);
            }
            for (int x = 0; x < shift; ++x)
                if ((shown.pixel(x, 3 * panelSize + panelSize / 2) & 0xFFFFFF) != bg)
                    wrong << QString("frame %1: strip at x %2").arg(frames).arg(x);
        };
        Click(1, 4);
        mainForm->onSlideFrame = nullptr;
        QCOMPARE(wrong.mid(0, 5), QStringList());
        QCOMPARE(
            frames,
            static_cast<int>(
                SlideFrames({0, 0}, Slide::Right, panelSize, StepPixels(setting.speed)).size()));
        QCOMPARE(game.steps(), 3);
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 3"));
        QCOMPARE(game.emptyPos(), (TCellHome{1, 4}));
        for (int col = 2; col <= 4; ++col)
            QVERIFY(
                CellMismatches(col, 4, panels.at(4, col - 1), Rgb(setting.lineColor)).isEmpty());

        mainForm->undoMenu->trigger();
        QCOMPARE(game.steps(), 6);
        QCOMPARE(game.emptyPos(), (TCellHome{4, 4}));
        for (int col = 1; col <= 3; ++col)
            QVERIFY(CellMismatches(col, 4, panels.at(4, col), std::nullopt).isEmpty());
        QVERIFY(!mainForm->undoMenu->isEnabled());
    }

    // Each press lies where a plain division would find a neighbour of the empty cell, so a
    // press that got through would move a panel.
    void clicksOffTheBoardDoNothing_data() {
        QTest::addColumn<int>("ex");
        QTest::addColumn<int>("ey");
        QTest::addColumn<QPoint>("cells");   // the press, in whole panels from the board origin
        QTest::addColumn<QPoint>("pixels");  // plus these pixels
        QTest::newRow("right of the board, as (4, 2)") << 3 << 2 << QPoint(3, 1) << QPoint(5, 5);
        QTest::newRow("below the board, as (2, 4)") << 2 << 3 << QPoint(1, 3) << QPoint(5, 5);
        QTest::newRow("on the strip, as (3, 1)") << 3 << 2 << QPoint(2, 0) << QPoint(5, -3);
        QTest::newRow("left of the board, as (1, 2)") << 2 << 2 << QPoint(0, 1) << QPoint(-3, 5);
    }

    void clicksOffTheBoardDoNothing() {
        QFETCH(int, ex);
        QFETCH(int, ey);
        QFETCH(QPoint, cells);
        QFETCH(QPoint, pixels);
        StartGame(3, 3);
        Arrange(ex, ey);
        const Board before = game.board();
        const QPoint at = cells * panelSize + pixels + QPoint(0, mainForm->StripHeight());
        mainForm->FormMouseDown(at.x(), at.y());
        QVERIFY(game.board() == before);
        QCOMPARE(game.emptyPos(), (TCellHome{ex, ey}));
        QCOMPARE(game.steps(), 0);
    }

    void framesMarkMisplacedPanelsAndSpaceIsBackground() {
        setting.lineColor = 0x0000FF;  // red
        setting.BGColor = 0x008000;
        StartGame(3, 3);
        Arrange(3, 3);
        Click(3, 2);  // panel (3, 2) slides down into (3, 3); (3, 2) is now empty
        const int s = panelSize;
        const QRgb line = Rgb(setting.lineColor);
        // The moved panel is not home: a closed two-pixel ring at its edge, corners and all,
        // and the panel's own pixels inside it.
        QCOMPARE(CellMismatches(3, 3, panels.at(2, 3), line), QStringList());
        // A panel at home has none: its 1-pixel black border, then white.
        QCOMPARE(CellMismatches(1, 1, panels.at(1, 1), std::nullopt), QStringList());
        QCOMPARE(CellMismatches(2, 3, panels.at(3, 2), std::nullopt), QStringList());
        // The empty cell is the background colour.
        QCOMPARE(Pixel(2 * s + s / 2, s + s / 2), Rgb(setting.BGColor));
        // A panel that leaves home gains a frame, and loses it when it comes back.
        Click(2, 2);  // panel (2, 2) slides right into (3, 2)
        QCOMPARE(CellMismatches(3, 2, panels.at(2, 2), line), QStringList());
        Click(3, 2);  // and back
        QCOMPARE(CellMismatches(2, 2, panels.at(2, 2), std::nullopt), QStringList());
        QCOMPARE(Pixel(2 * s + s / 2, s + s / 2), Rgb(setting.BGColor));
    }

    void slideDrawsFramesForEachSpeed_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("frames");
        // A 160-pixel panel: ceil(160 / step) - 1 frames.
        QTest::newRow("1") << 1 << 159;
        QTest::newRow("2") << 2 << 159;
        QTest::newRow("3") << 3 << 159;
        QTest::newRow("4") << 4 << 79;
        QTest::newRow("5") << 5 << 31;
        QTest::newRow("6") << 6 << 10;
        QTest::newRow("7") << 7 << 0;
    }

    void slideDrawsFramesForEachSpeed() {
        QFETCH(int, speed);
        QFETCH(int, frames);
        StartGame(3, 3);
        QCOMPARE(panelSize, 160);
        Arrange(3, 3);
        setting.speed = speed;
        setting.BGColor = 0x804020;
        int drawn = 0;
        QStringList wrong;
        std::vector<int> pauses;
        // Panel (2, 3) slides right: each frame shows it at its place, the strip it left in
        // the background colour.
        const QImage& moving = panels.at(3, 2);
        mainForm->onSlideFrame = [&](const SlideFrame& f) {
            ++drawn;
            const QImage& shown = mainForm->Surface();
            const QRect panelRect(f.panelAt.x, f.panelAt.y, panelSize, panelSize);
            if (shown.copy(panelRect) != moving) wrong << QString("frame %1: panel").arg(drawn);
            const QRect strip(f.uncovered.left, f.uncovered.top,
                              f.uncovered.right - f.uncovered.left,
                              f.uncovered.bottom - f.uncovered.top);
            QImage background(strip.size(), QImage::Format_RGB32);
            background.fill(ToQColor(setting.BGColor));
            if (strip.isEmpty() || shown.copy(strip) != background)
                wrong << QString("frame %1: strip").arg(drawn);
        };
        // Drawing a frame takes 1 ms here: it comes out of the pause, so the slide keeps its
        // length (frames × pause) at the speeds that pause, and pauses not at all at the others.
        std::int64_t now = 0;
        const auto realNow = mainForm->clockNow;
        mainForm->clockNow = [&now] { return now; };
        const auto drawFrame = mainForm->onSlideFrame;
        mainForm->onSlideFrame = [&](const SlideFrame& f) {
            drawFrame(f);
            now += 1;
        };
        mainForm->sleep = [&](int ms) {
            pauses.push_back(ms);
            now += ms;
        };
        Click(2, 3);
        mainForm->sleep = [](int) {};
        mainForm->clockNow = realNow;
        QCOMPARE(wrong.mid(0, 5), QStringList());
        QCOMPARE(drawn, frames);
        QCOMPARE(static_cast<int>(pauses.size()), frames);
        const int pause = StepDelay(speed);
        for (int ms : pauses) QCOMPARE(ms, std::max(0, pause - 1));
        QCOMPARE(now, static_cast<std::int64_t>(frames) * std::max(pause, 1));
        QCOMPARE(game.steps(), 1);
    }

    // Maximised, the board keeps its size at the top left; the rest is the window colour and
    // takes no clicks. Restored, the window fits the board again, even one that changed meanwhile.
    void maximisedWindowKeepsTheBoardAtTheTopLeft() {
        StartGame(3, 3);
        Arrange(3, 2);
        const Board before = game.board();
        QWidget* area = mainForm->centralWidget();
        const int strip = mainForm->StripHeight();
        const QSize boardArea(3 * panelSize, 3 * panelSize + strip);
        QCOMPARE(area->size(), boardArea);
        const QSize fitted = mainForm->size();

        mainForm->showMaximized();
        QTRY_VERIFY(mainForm->isMaximized());
        QTRY_VERIFY(area->width() > boardArea.width() && area->height() > boardArea.height());
        QVERIFY(mainForm->width() > fitted.width() && mainForm->height() > fitted.height());
        const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.copy(0, strip, boardArea.width(), boardArea.height() - strip),
                 mainForm->Surface());
        QImage window(shown.size(), QImage::Format_RGB32);
        window.fill(area->palette().color(QPalette::Window));
        const QRect right(boardArea.width(), strip, shown.width() - boardArea.width(),
                          shown.height() - strip);
        const QRect below(0, boardArea.height(), boardArea.width(),
                          shown.height() - boardArea.height());
        QCOMPARE(shown.copy(right), window.copy(right));
        QCOMPARE(shown.copy(below), window.copy(below));

        // Right of (3, 2), next to the empty cell as a plain division would have it; below (3, 3).
        QTest::mouseClick(area, Qt::LeftButton, {},
                          QPoint(boardArea.width() + 5, strip + panelSize + 5));
        QTest::mouseClick(area, Qt::LeftButton, {},
                          QPoint(2 * panelSize + 5, boardArea.height() + 5));
        QVERIFY(game.board() == before);
        QCOMPARE(game.steps(), 0);
        QTest::mouseClick(area, Qt::LeftButton, {}, CellCentre(2, 2));
        QCOMPARE(game.steps(), 1);

        // Another board while maximised: the window stays as it is.
        mainForm->giveUpmenuClick();
        const QSize maximised = mainForm->size();
        setting.sizeIndex = 0;
        MakePanels();
        mainForm->RepaintBoard();
        QVERIFY(mainForm->isMaximized());
        QCOMPARE(mainForm->size(), maximised);

        mainForm->showNormal();
        QTRY_VERIFY(!mainForm->isMaximized());
        QTRY_COMPARE(area->size(), QSize(fullImage->width(), fullImage->height() + strip));
        QVERIFY(mainForm->width() < fitted.width());
        setting.sizeIndex = 1;
        MakePanels();
        mainForm->RepaintBoard();
        QCOMPARE(mainForm->size(), fitted);
    }

    void completingTheBoardShowsResultAndRecordsScore() {
        StartGame(4, 3);
        // One move away from solved: (3, 3) moved right into the corner.
        Arrange(
            3, 3, [](Board& b) { std::swap(b.at(3, 3), b.at(3, 4)); }, 56);
        QString course, record, message;
        const auto result = OnNextModal([&](QWidget* w) {
            auto* form = qobject_cast<TCompleteForm*>(w);
            QVERIFY(form);
            course = form->courceLabel->text();
            record = form->recordLabel->text();
            message = form->msgLabel->text();
            // The completed picture is on the screen before the result opens.
            QCOMPARE(mainForm->Surface(), fullImage->convertToFormat(QImage::Format_RGB32));
            ClickButton(w, QStringLiteral("OK"));
        });
        Click(4, 3);
        QCOMPARE(course, QStringLiteral("4 x 3 コース"));
        QCOMPARE(record, QStringLiteral("57 ステップ"));
        QCOMPARE(message, QStringLiteral("初めてのクリア"));
        QCOMPARE(game.gameState(), gsIdle);
        QVERIFY(IdlePatternShown());
        QCOMPARE(game.emptyPos(), (TCellHome{0, 0}));

        const std::vector<char> score = FileBytes(fs::path(dataDir) / kScoreFileName);
        QCOMPARE(score.size(), std::size_t{256});
        const std::size_t at = ((3 - 3) * 8 + (4 - 3)) * 4;
        QCOMPARE(static_cast<unsigned char>(score[at]), 57u);

        QStringList lines;
        const auto list = OnNextModal([&](QWidget* w) {
            auto* form = qobject_cast<THiScoreForm*>(w);
            QVERIFY(form);
            for (int i = 0; i < form->ListBox1->count(); ++i)
                lines << form->ListBox1->item(i)->text();
            ClickButton(w, QStringLiteral("OK"));
        });
        mainForm->N2Click();
        // The step line, then the time of this game as the best.
        QVERIFY2(lines.filter(QStringLiteral(" 4×3 　      57  ")).size() == 1,
                 qPrintable(lines.join('|')));
    }

    void saveThenLoadResumesTheGameAtItsOwnSize() {
        StartGame(5, 7);
        Arrange(5, 7);
        Click(5, 6);
        Click(4, 6);
        const Board saved = game.board();
        const TCellHome savedEmpty = game.emptyPos();
        const auto question = OnNextModal([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("ゲームを保存して終了しますか？"));
            ClickButton(w, QStringLiteral("OK"));
        });
        mainForm->saveMenuClick();
        QCOMPARE(game.gameState(), gsIdle);
        QVERIFY(IdlePatternShown());
        QCOMPARE(FileBytes(fs::path(dataDir) / kGameFileName).size(), std::size_t{820});

        // A 3 × 3 setting is replaced by the loaded 5 × 7 game and its panels.
        setting.NX = 3;
        setting.NY = 3;
        MakePanels();
        mainForm->loadMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(GamePatternShown());
        QCOMPARE(setting.NX, 5);
        QCOMPARE(setting.NY, 7);
        QCOMPARE(fullImage->width(), 5 * panelSize);
        QCOMPARE(fullImage->height(), 7 * panelSize);
        QVERIFY(game.board() == saved);
        QCOMPARE(game.emptyPos(), savedEmpty);
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 2"));
        // The saved game stays, to be resumed again.
        QVERIFY(fs::exists(fs::path(dataDir) / kGameFileName));
    }

    void saveAnsweredNoChangesNothing() {
        StartGame(3, 3);
        const auto question =
            OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("いいえ(&N)")); });
        mainForm->saveMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(!fs::exists(fs::path(dataDir) / kGameFileName));
    }

    void failedSaveKeepsTheGameRunning() {
        StartGame(3, 3);
        const Board before = game.board();
        fs::create_directory(fs::path(dataDir) / kGameFileName);  // cannot be written as a file
        const auto question = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        bool raised = false;
        try {
            mainForm->saveMenuClick();
        } catch (const IoError&) {
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(GamePatternShown());
        QVERIFY(game.board() == before);
    }

    // Without a saved game the load does nothing; with a broken one it says so. Either way the
    // board, its size and the steps stay as they were.
    void loadWithoutAGoodSavedGameChangesNothing_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("no saved game") << false;
        QTest::newRow("too short") << true;
    }

    void loadWithoutAGoodSavedGameChangesNothing() {
        QFETCH(bool, fileThere);
        if (fileThere) {
            std::ofstream(fs::path(dataDir) / kGameFileName, std::ios::binary) << "too short";
        }
        setting.NX = 4;
        setting.NY = 4;
        MakePanels();
        Arrange(2, 3, {}, 5);
        mainForm->giveUpmenuClick();
        const Board before = game.board();
        const QImage shown = mainForm->Surface().copy();
        bool raised = false;
        try {
            mainForm->loadMenuClick();
        } catch (const PlavendoError&) {
            raised = true;
        }
        QCOMPARE(raised, fileThere);
        QCOMPARE(game.gameState(), gsIdle);
        QVERIFY(IdlePatternShown());
        QCOMPARE(setting.NX, 4);
        QCOMPARE(setting.NY, 4);
        QVERIFY(game.board() == before);
        QCOMPARE(game.emptyPos(), (TCellHome{2, 3}));
        QCOMPARE(game.steps(), 5);
        QCOMPARE(mainForm->Surface(), shown);
    }

    void closeAsksOnlyWhilePlaying() {
        // Idle: closes without a question.
        bool asked = false;
        auto unasked = OnNextModal([&asked](QWidget* w) {
            asked = true;
            w->close();
        });
        mainForm->close();
        unasked.Cancel();
        QVERIFY(!asked);
        QVERIFY(!mainForm->isVisible());
        mainForm->show();

        StartGame(3, 3);
        const auto stayAsked = OnNextModal([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("ゲーム中です。終了していいですか？"));
            ClickButton(w, QStringLiteral("いいえ(&N)"));
        });
        mainForm->close();
        QVERIFY(mainForm->isVisible());
        QCOMPARE(game.gameState(), gsPlaying);

        const auto leaveAsked =
            OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        mainForm->close();
        QVERIFY(!mainForm->isVisible());
        mainForm->giveUpmenuClick();
        mainForm->show();
    }

    void closeDuringTheStartIsAskedOnceTheGameRuns_data() {
        QTest::addColumn<QString>("when");
        // Waiting when the start lets the menu go: its event pass delivers it.
        QTest::newRow("pending at the start") << "before";
        // Delivered inside the pause, as an event pass there would.
        QTest::newRow("delivered during the pause") << "pause";
        // Arriving during the pause, delivered after the handler.
        QTest::newRow("posted during the pause") << "posted";
    }

    void closeDuringTheStartIsAskedOnceTheGameRuns() {
        QFETCH(QString, when);
        setting.NX = 3;
        setting.NY = 3;
        setting.numPanel = true;
        setting.BGMOn = false;
        MakePanels();
        const auto request = [] { QCoreApplication::postEvent(mainForm, new QCloseEvent); };
        if (when == "before") request();
        mainForm->sleep = [when, request](int ms) {
            if (ms != 1000) return;
            if (when == "pause") mainForm->close();
            if (when == "posted") request();
        };
        bool started = false;
        bool askedInPlay = false;
        QString question;
        const auto asked = OnNextModal([&](QWidget* w) {
            question =
                qobject_cast<QMessageBox*>(w) ? qobject_cast<QMessageBox*>(w)->text() : QString();
            askedInPlay = started && game.gameState() == gsPlaying;
            ClickButton(w, QStringLiteral("いいえ(&N)"));
        });
        mainForm->startMenuClick();
        started = true;
        mainForm->sleep = [](int) {};
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(mainForm->isVisible());
        QTRY_COMPARE(question, QStringLiteral("ゲーム中です。終了していいですか？"));
        QVERIFY(askedInPlay);
        // No keeps the game.
        QVERIFY(mainForm->isVisible());
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(GamePatternShown());
    }

    // The arrows play the same move a click would: slide, count, frame, end of game.
    void arrowKeysSlideAPanelAsAClickWould_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("gapMoves");
        QTest::addColumn<int>("fromCol");  // the cell whose panel slides into (2, 2)
        QTest::addColumn<int>("fromRow");
        QTest::newRow("right: the panel left of the gap") << int(Qt::Key_Right) << false << 1 << 2;
        QTest::newRow("left") << int(Qt::Key_Left) << false << 3 << 2;
        QTest::newRow("down: the panel above") << int(Qt::Key_Down) << false << 2 << 1;
        QTest::newRow("up") << int(Qt::Key_Up) << false << 2 << 3;
        QTest::newRow("right moves the gap right") << int(Qt::Key_Right) << true << 3 << 2;
        QTest::newRow("up moves the gap up") << int(Qt::Key_Up) << true << 2 << 1;
    }

    void arrowKeysSlideAPanelAsAClickWould() {
        QFETCH(int, key);
        QFETCH(bool, gapMoves);
        QFETCH(int, fromCol);
        QFETCH(int, fromRow);
        StartGame(3, 3);
        Arrange(2, 2);
        options.arrowsMoveGap = gapMoves;
        const TCellHome moving = game.board()(fromRow, fromCol);
        QTest::keyClick(mainForm, Qt::Key(key));
        options.arrowsMoveGap = false;
        QCOMPARE(game.emptyPos(), (TCellHome{fromCol, fromRow}));
        QCOMPARE(game.board()(2, 2), moving);
        QCOMPARE(game.steps(), 1);
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 1"));
        QVERIFY(
            CellMismatches(2, 2, panels.at(moving.y, moving.x), Rgb(setting.lineColor)).isEmpty());
    }

    void arrowKeysDoNothingOutsidePlayOrAtAnEdge() {
        setting.NX = setting.NY = 3;
        MakePanels();
        Arrange(2, 2);
        mainForm->giveUpmenuClick();  // idle, with a panel on every side of the gap
        const QImage shown = mainForm->Surface().copy();
        int frames = 0;
        mainForm->onSlideFrame = [&frames](const SlideFrame&) { ++frames; };
        QTest::keyClick(mainForm, Qt::Key_Right);
        // No slide drawn, no count, nothing to take back, the completed picture as it was.
        QCOMPARE(frames, 0);
        QCOMPARE(mainForm->Surface(), shown);
        QCOMPARE(game.emptyPos(), (TCellHome{2, 2}));
        QCOMPARE(game.steps(), 0);
        QVERIFY(!mainForm->stepLabel->isVisible());
        QVERIFY(!game.CanTakeBack());
        QCOMPARE(game.gameState(), gsIdle);
        mainForm->onSlideFrame = nullptr;
        StartGame(3, 3);
        Arrange(1, 1);
        QTest::keyClick(mainForm, Qt::Key_Right);  // no panel left of the gap
        QTest::keyClick(mainForm, Qt::Key_Down);
        QCOMPARE(game.emptyPos(), (TCellHome{1, 1}));
        QCOMPARE(game.steps(), 0);
        // A held key repeats; the repeats are not played behind the slide being drawn.
        QTest::keyPress(mainForm, Qt::Key_Left, Qt::NoModifier);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(mainForm, &repeat);
        QCOMPARE(game.steps(), 1);
    }

    void anArrowCompletesTheGame() {
        StartGame(3, 3);
        // The gap one cell above its home.
        Arrange(3, 2, [](Board& b) { std::swap(b(3, 3), b(2, 3)); });
        const auto result = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        QTest::keyClick(mainForm, Qt::Key_Up);  // the panel below the gap slides up
        QVERIFY(result->seen);
        QCOMPARE(game.gameState(), gsIdle);
        QVERIFY(IdlePatternShown());
    }

    // Taking back slides the last panel back and counts; repeated, it walks back to the
    // position after the shuffle. The menu is there during play (and after a game only for its
    // replay), its item only with a move to take back.
    void undoWalksBackToTheShuffleCountingEveryStep() {
        QCOMPARE(mainForm->playMenu->menuAction()->isEnabled(), mainForm->replayMenu->isEnabled());
        StartGame(3, 3);
        // A shuffled board: taking back never completes it.
        Arrange(2, 2, [](Board& b) { std::swap(b(3, 2), b(3, 3)); });
        const Board shuffled = game.board();
        QVERIFY(mainForm->playMenu->menuAction()->isEnabled());
        QVERIFY(!mainForm->undoMenu->isEnabled());
        Click(1, 2);
        Click(1, 1);
        Click(2, 1);
        QVERIFY(mainForm->undoMenu->isEnabled());
        QCOMPARE(game.emptyPos(), (TCellHome{2, 1}));
        for (int i = 0; i < 3; ++i) mainForm->undoMenu->trigger();
        QVERIFY(game.board() == shuffled);
        QCOMPARE(game.emptyPos(), (TCellHome{2, 2}));
        QCOMPARE(game.steps(), 6);
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 6"));
        QVERIFY(!mainForm->undoMenu->isEnabled());
        mainForm->giveUpmenuClick();
        QVERIFY(!mainForm->undoMenu->isEnabled());
        // Open after the game: the code of the game just played can be copied.
        QVERIFY(mainForm->playMenu->menuAction()->isEnabled());
    }

    void loadedGameStartsWithNothingToUndo() {
        StartGame(3, 3);
        Arrange(2, 2, [](Board& b) { std::swap(b(3, 2), b(3, 3)); });
        Click(1, 2);
        const auto question = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        mainForm->saveMenuClick();
        QVERIFY(question->seen);
        QCOMPARE(game.gameState(), gsIdle);
        mainForm->loadMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(!mainForm->undoMenu->isEnabled());
        Click(2, 2);
        QVERIFY(mainForm->undoMenu->isEnabled());
    }

    void shortcutsAreShownAndFollowTheirItems() {
        QCOMPARE(mainForm->startMenu->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(mainForm->saveMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(mainForm->loadMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(mainForm->Exit1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(mainForm->undoMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        // The captions of the menus stay as they are.
        QCOMPARE(mainForm->startMenu->text(), QStringLiteral("ゲーム開始"));
        QCOMPARE(mainForm->undoMenu->text(), QStringLiteral("元に戻す"));
        // 操作 is the last of the game's menus; only ヘルプ follows it.
        QCOMPARE(mainForm->menuBar()->actions().indexOf(mainForm->playMenu->menuAction()),
                 mainForm->menuBar()->actions().size() - 2);
    }

    // Keys made while the window could not answer (the start pause, the shuffle, a slide) are
    // dropped when they arrive at last; shortcuts too, and the result dialog's button. Keys
    // made after are played.
    void keysMadeWhileTheWindowWasBusyAreDropped() {
        const auto realNow = mainForm->clockNow;
        std::int64_t now = realNow() + 20000;  // after every moment earlier tests left
        mainForm->clockNow = [&now] { return now; };
        mainForm->sleep = [&now](int ms) { now += ms; };
        const auto restore = qScopeGuard([&] {
            mainForm->clockNow = realNow;
            mainForm->sleep = [](int) {};
        });
        // The window system's clock runs well ahead of ours, and of the stamps of earlier
        // tests' clicks, so that the filter learns this offset from the first key.
        const auto stampAt = [](std::int64_t ours) {
            return static_cast<ulong>(static_cast<std::uint32_t>(ours + 1000000));
        };
        setting.NX = setting.NY = 3;
        setting.numPanel = true;
        setting.BGMOn = setting.soundOn = false;
        MakePanels();
        mainForm->activateWindow();  // shortcuts answer in the active window only
        QVERIFY(QTest::qWaitForWindowActive(mainForm));

        const std::int64_t pressed = now;
        PressStamped(Qt::Key_F2, Qt::NoModifier, stampAt(now));  // starts, pause and all
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(now >= pressed + 1000);
        Arrange(2, 2, [](Board& b) { std::swap(b(3, 2), b(3, 3)); });  // never completed back
        PressStamped(Qt::Key_Right, Qt::NoModifier, stampAt(pressed + 500));
        PressStamped(Qt::Key_F2, Qt::NoModifier, stampAt(pressed + 600));
        QCOMPARE(game.steps(), 0);
        QCOMPARE(game.emptyPos(), (TCellHome{2, 2}));

        const std::int64_t slideStarts = now;
        PressStamped(Qt::Key_Right, Qt::NoModifier, stampAt(now));
        QCOMPARE(game.steps(), 1);
        QVERIFY(now > slideStarts);  // the slide took time
        PressStamped(Qt::Key_Z, Qt::ControlModifier, stampAt(slideStarts + 1));
        PressStamped(Qt::Key_Up, Qt::NoModifier, stampAt(now - 1));
        QCOMPARE(game.steps(), 1);
        QCOMPARE(game.emptyPos(), (TCellHome{1, 2}));
        PressStamped(Qt::Key_Z, Qt::ControlModifier, stampAt(now));
        QCOMPARE(game.steps(), 2);
        QCOMPARE(game.emptyPos(), (TCellHome{2, 2}));

        // The last slide: a Space pressed during it must not close the result unseen.
        Arrange(3, 2, [](Board& b) { std::swap(b(3, 3), b(2, 3)); });
        const std::int64_t lastSlide = now;
        bool stayedOpen = false;
        const auto result = OnNextModal([&](QWidget* w) {
            PressStamped(Qt::Key_Space, Qt::NoModifier, stampAt(lastSlide + 1));
            stayedOpen = w->isVisible();
            ClickButton(w, QStringLiteral("OK"));
        });
        PressStamped(Qt::Key_Up, Qt::NoModifier, stampAt(now));
        QVERIFY(result->seen);
        QVERIFY(stayedOpen);
        QCOMPARE(game.gameState(), gsIdle);
    }

    // A key pressed while a solution plays to the end or the shortest way is shown stops it; one
    // that names an enabled command then does it, whether it arrives late (pressed during a
    // slide) or between two slides. A key that names nothing only stops.
    void aCommandKeyStopsWhatPlaysAndIsDone_data() {
        QTest::addColumn<QString>("playing");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("late");
        QTest::addColumn<QString>("then");  // the question that opens, or "start", or ""
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+R late")
            << "solve" << int(Qt::Key_R) << ctrl << true << "最初からやり直しますか？";
        QTest::newRow("Ctrl+R between")
            << "solve" << int(Qt::Key_R) << ctrl << false << "最初からやり直しますか？";
        QTest::newRow("Ctrl+Q late")
            << "solve" << int(Qt::Key_Q) << ctrl << true << "ゲーム中です。終了していいですか？";
        QTest::newRow("a letter late") << "solve" << int(Qt::Key_A) << 0 << true << "";
        QTest::newRow("F2 during play late") << "solve" << int(Qt::Key_F2) << 0 << true << "";
        QTest::newRow("F2 late, the shortest way")
            << "replay" << int(Qt::Key_F2) << 0 << true << "start";
    }
    void aCommandKeyStopsWhatPlaysAndIsDone() {
        QFETCH(QString, playing);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, late);
        QFETCH(QString, then);
        const auto realNow = mainForm->clockNow;
        std::int64_t now = realNow() + 40000;
        mainForm->clockNow = [&now] { return now; };
        mainForm->sleep = [&now](int ms) { now += ms; };
        Assistant& assistant = *mainForm->assistant;
        const auto realSolve = assistant.solve;
        const auto restore = qScopeGuard([&] {
            mainForm->clockNow = realNow;
            mainForm->sleep = [](int) {};
            assistant.solve = realSolve;
            mainForm->replay->onShown = nullptr;
            if (mainForm->replay->Running()) mainForm->replay->Stop();
            if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        });
        const auto stampAt = [](std::int64_t ours) {
            return static_cast<ulong>(static_cast<std::uint32_t>(ours + 3000000));
        };
        // The empty cell round the top-left square for ever: the board is never complete.
        assistant.solve = [](const SolveRequest&, const std::atomic<bool>&) {
            Solution round;
            for (int i = 0; i < 300; ++i)
                round.insert(round.end(), {{2, 1}, {2, 2}, {1, 2}, {1, 1}});
            return TimedSolution{round};
        };
        setting.NX = setting.NY = 3;
        setting.numPanel = true;
        setting.BGMOn = setting.soundOn = false;
        MakePanels();
        mainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainForm));
        PressStamped(Qt::Key_Shift, Qt::NoModifier, stampAt(now));  // teaches the clocks' offset

        const auto isPlaying = [&] {
            return playing == "solve" ? assistant.Playing() : mainForm->replay->Running();
        };
        QString asked;
        const bool asks = !then.isEmpty() && then != "start";
        auto question = OnNextModal([&asked](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) asked = box->text();
            ClickButton(w, QStringLiteral("いいえ(&N)"));
        });
        // Late: made before the last slide ended. Between: made after it, as now.
        bool pressedWhilePlaying = false;
        const auto press = [&] {
            pressedWhilePlaying = isPlaying();
            const ulong stamp = stampAt(late ? now - 1 : now);
            // As a keyboard sends it: the modifier first, then the key with it.
            if (modifiers & Qt::ControlModifier)
                PressStamped(Qt::Key_Control, Qt::ControlModifier, stamp);
            PressStamped(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers), stamp);
        };
        game.BeginAt(ParseBoard("1 2 3/6 _ 8/5 4 7"));  // ten moves from home
        game.BeginPlay();
        if (playing == "solve") {
            mainForm->solveMenu->trigger();
            QTRY_VERIFY(game.steps() >= 3);
            press();
        } else {
            mainForm->giveUpmenuClick();
            mainForm->replay->onShown = [&](const Position&, int shown) {
                if (shown == 2) press();
            };
            mainForm->replayMenu->trigger();
            QTRY_VERIFY(!mainForm->replay->Running());
        }
        QVERIFY(pressedWhilePlaying);
        QVERIFY(!isPlaying());
        QTest::qWait(50);
        QVERIFY(!isPlaying());
        if (asks) {
            QTRY_VERIFY(question->seen);
            QCOMPARE(asked, then);
        } else {
            QVERIFY(!question->seen);
            question.Cancel();
        }
        // F2 started a new game; nothing else changed the game's phase.
        QCOMPARE(game.gameState(), then == "start" || playing == "solve" ? gsPlaying : gsIdle);
        if (then == "start") QCOMPARE(game.steps(), 0);
    }

    // The clock runs from the end of the shuffle to the completing move, shows whole seconds,
    // wakes once a second, and stops (and hides) when the game ends.
    void clockRunsDuringPlayAndStopsWithTheGame() {
        std::int64_t now = 5000;
        const auto realNow = mainForm->clockNow;
        mainForm->clockNow = [&now] { return now; };
        const auto restore = qScopeGuard([&] { mainForm->clockNow = realNow; });

        QVERIFY(!mainForm->timeLabel->isVisibleTo(mainForm));
        StartGame(3, 3);
        // One move from the end, the gap above its home: the clock runs from here.
        Arrange(3, 2, [](Board& b) { std::swap(b(3, 3), b(2, 3)); });
        QVERIFY(mainForm->timeLabel->isVisibleTo(mainForm));
        QCOMPARE(mainForm->timeLabel->text(), QStringLiteral("Time = 0:00"));
        QVERIFY(mainForm->ClockTick().isActive());
        QCOMPARE(mainForm->ClockTick().remainingTime() <= 1000, true);
        QVERIFY(mainForm->timeLabel->x() > mainForm->stepLabel->x() + mainForm->stepLabel->width());

        now += 65400;  // the next tick shows what has passed, cut to the second
        QTRY_COMPARE_WITH_TIMEOUT(mainForm->timeLabel->text(), QStringLiteral("Time = 1:05"), 5000);
        QVERIFY(mainForm->ClockTick().isActive());
        QVERIFY(mainForm->ClockTick().remainingTime() <= 600);  // wakes at the next whole second

        now += 2000;
        bool stoppedBeforeResult = false;
        std::int64_t elapsedAtResult = -1;
        const auto result = OnNextModal([&](QWidget* w) {
            stoppedBeforeResult = !mainForm->ClockTick().isActive();
            elapsedAtResult = game.ElapsedMs();
            ClickButton(w, QStringLiteral("OK"));
        });
        now += 500;  // time spent on the completing click itself is the game's
        Click(3, 3);
        QVERIFY(result->seen);
        QVERIFY(stoppedBeforeResult);
        QCOMPARE(elapsedAtResult, std::int64_t{67900});
        now += 10000;
        QCOMPARE(game.ElapsedMs(), std::int64_t{67900});
        QVERIFY(!mainForm->timeLabel->isVisibleTo(mainForm));

        StartGame(3, 3);  // a new game starts at 0:00 again
        QCOMPARE(mainForm->timeLabel->text(), QStringLiteral("Time = 0:00"));
        mainForm->giveUpmenuClick();
        QVERIFY(!mainForm->ClockTick().isActive());
        QVERIFY(!mainForm->timeLabel->isVisibleTo(mainForm));
    }

    // A saved game resumes its time on load, only from the game.dat that was saved with it.
    void savedTimeResumesOnLoadAndAForeignGameStartsAtZero() {
        std::int64_t now = 1000;
        const auto realNow = mainForm->clockNow;
        mainForm->clockNow = [&now] { return now; };
        const auto restore = qScopeGuard([&] { mainForm->clockNow = realNow; });
        StartGame(4, 4);
        Arrange(4, 4);
        Click(4, 3);
        now += 83400;
        const auto question = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        mainForm->saveMenuClick();
        QCOMPARE(game.gameState(), gsIdle);

        now += 500000;  // time between the save and the load is not the game's
        mainForm->loadMenuClick();
        QCOMPARE(game.ElapsedMs(), std::int64_t{83400});
        QCOMPARE(mainForm->timeLabel->text(), QStringLiteral("Time = 1:23"));
        mainForm->giveUpmenuClick();

        // The same file changed by something else (one more step): it starts at 0:00.
        const fs::path file = fs::path(dataDir) / kGameFileName;
        std::vector<char> bytes = FileBytes(file);
        bytes[816] = static_cast<char>(bytes[816] + 1);
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), 820);
        mainForm->loadMenuClick();
        QCOMPARE(game.ElapsedMs(), std::int64_t{0});
        QCOMPARE(mainForm->timeLabel->text(), QStringLiteral("Time = 0:00"));
    }

    // Turned off, the clock leaves the strip but still runs, and the best time is still kept.
    void clockHiddenStillTimesTheGameForTheBest() {
        std::int64_t now = 1000;
        const auto realNow = mainForm->clockNow;
        mainForm->clockNow = [&now] { return now; };
        const auto restore = qScopeGuard([&] {
            mainForm->clockNow = realNow;
            options = {};
        });
        QVERIFY(mainForm->N1->actions().last() == mainForm->optionsMenu);
        QCOMPARE(mainForm->optionsMenu->text(), QStringLiteral("追加設定…"));
        const auto dialog = OnNextModal([](QWidget* w) {
            auto* form = qobject_cast<TOptionsForm*>(w);
            QVERIFY(form);
            form->clockCheck->setChecked(false);
            form->okButton->click();
        });
        mainForm->optionsMenu->trigger();
        QVERIFY(dialog->seen);
        QVERIFY(!options.showClock);

        // Three games of 3 x 3, one move each: first, worse, better.
        struct Row {
            std::int64_t ms;
            bool best;
            std::int64_t kept;
        };
        for (const Row row :
             {Row{41000, true, 41000}, Row{45000, false, 41000}, Row{40000, true, 40000}}) {
            StartGame(3, 3);
            QVERIFY(!mainForm->timeLabel->isVisibleTo(mainForm));
            Arrange(3, 2, [](Board& b) { std::swap(b(3, 3), b(2, 3)); });
            now += row.ms;
            QString time, best;
            const auto result = OnNextModal([&](QWidget* w) {
                auto* form = qobject_cast<TCompleteForm*>(w);
                QVERIFY(form);
                time = form->timeLabel->text();
                best = form->bestTimeLabel->text();
                form->Button1->click();
            });
            Click(3, 3);
            QVERIFY(result->seen);
            QCOMPARE(time, QString::fromStdString(ResultTimeText(row.ms).Shown()));
            QCOMPARE(best, row.best ? QStringLiteral("ベストタイム！") : QString());
            QCOMPARE(bestTimes.at(3, 3), row.kept);
            QSettings ini(QString::fromStdString((fs::path(dataDir) / kIniFileName).string()),
                          QSettings::IniFormat);
            QCOMPARE(ini.value("BestTime/3x3").toLongLong(), row.kept);
        }
    }

    // Nothing the solver plays moves the board behind a question: a solution playing to the end
    // stops as the question opens, and a hint's answer that comes meanwhile waits for H. Saying
    // OK then saves the position the player saw, and it loads.
    void helpStopsBehindAQuestionAndTheSaveLoads() {
        StartGame(3, 3);
        Arrange(3, 3);
        // Six moves away from home; the solution presses them back in reverse.
        const Solution away{{3, 2}, {2, 2}, {1, 2}, {1, 3}, {2, 3}, {2, 2}};
        Solution back;
        TCellHome empty{3, 3};
        for (const TCellHome cell : away) {
            Click(cell.x, cell.y);
            back.insert(back.begin(), empty);
            empty = cell;
        }
        QCOMPARE(game.steps(), 6);
        const auto realSolve = mainForm->assistant->solve;
        const auto restore = qScopeGuard([&] { mainForm->assistant->solve = realSolve; });
        mainForm->assistant->solve = [back](const SolveRequest&, const std::atomic<bool>&) {
            return TimedSolution{back};
        };

        // The first slide of the solution opens the save question, as a player's menu click
        // between two of its moves would.
        int frames = 0;
        mainForm->onSlideFrame = [&frames](const SlideFrame&) {
            if (frames++ == 0)
                QMetaObject::invokeMethod(mainForm, &TmainForm::saveMenuClick,
                                          Qt::QueuedConnection);
        };
        std::int32_t stepsAtQuestion = -1, stepsLater = -1;
        bool playingDuringQuestion = true;
        const auto question = OnNextModal([&](QWidget* w) {
            stepsAtQuestion = game.steps();
            QTest::qWait(300);  // time for many moves, were any played
            stepsLater = game.steps();
            playingDuringQuestion = mainForm->assistant->Playing();
            ClickButton(w, QStringLiteral("OK"));
        });
        mainForm->solveMenuClick();
        QTRY_VERIFY(question->seen);
        QVERIFY(stepsAtQuestion >= 7 && stepsAtQuestion < 12);
        QCOMPARE(stepsLater, stepsAtQuestion);
        QVERIFY(!playingDuringQuestion);
        QCOMPARE(game.gameState(), gsIdle);  // saved, so ended
        const Board saved = game.board();
        const TCellHome savedEmpty = game.emptyPos();
        mainForm->onSlideFrame = nullptr;

        QVERIFY(mainForm->loadMenu->isEnabled());
        mainForm->loadMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(game.board() == saved);
        QCOMPARE(game.emptyPos(), savedEmpty);
        QCOMPARE(game.steps(), stepsAtQuestion);

        // A hint asked for just before a question: its answer arrives while the question is
        // open and is not played; H afterwards plays it.
        mainForm->assistant->solve = [](const SolveRequest& p, const std::atomic<bool>& cancel) {
            SolverTables none;
            return TimedSolution{Solve(p.board, p.empty, p.size, none, &cancel)};
        };
        const std::int32_t before = game.steps();
        bool answeredDuringQuestion = false;
        const auto close = OnNextModal([&](QWidget* w) {
            QTRY_VERIFY(!mainForm->assistant->Thinking());
            answeredDuringQuestion = true;
            QTest::qWait(50);
            stepsLater = game.steps();
            ClickButton(w, QStringLiteral("いいえ(&N)"));
        });
        mainForm->hintMenuClick();
        QVERIFY(!mainForm->close());  // asks, and No keeps the game
        QVERIFY(close->seen);
        QVERIFY(answeredDuringQuestion);
        QCOMPARE(stepsLater, before);
        QCOMPARE(game.gameState(), gsPlaying);
        mainForm->hintMenuClick();
        QCOMPARE(game.steps(), before + 1);
    }

    // A game that ended while the save question was open is not saved: OK writes nothing, and
    // the saved game from before stays as it was.
    void aGameOverWhileTheSaveQuestionIsOpenIsNotSaved() {
        const fs::path file = fs::path(dataDir) / kGameFileName;
        StartGame(3, 3);
        Arrange(3, 3);
        Click(3, 2);
        const auto first = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        mainForm->saveMenuClick();
        QVERIFY(first->seen);
        const std::vector<char> kept = FileBytes(file);
        QCOMPARE(kept.size(), std::size_t{820});

        StartGame(3, 3);
        Arrange(3, 3);
        Click(2, 3);
        Click(2, 2);
        const auto question = OnNextModal([](QWidget* w) {
            mainForm->giveUpmenuClick();  // the game ends meanwhile
            ClickButton(w, QStringLiteral("OK"));
        });
        mainForm->saveMenuClick();
        QVERIFY(question->seen);
        QCOMPARE(game.gameState(), gsIdle);
        QCOMPARE(FileBytes(file), kept);
    }

    // The next game's clock shows 0:00 from the start command on, through the start's pause,
    // not the time the last game ended at.
    void theStartPauseShowsZeroTimeNotTheLastGames() {
        std::int64_t now = 1000;
        const auto realNow = mainForm->clockNow;
        const auto realSleep = mainForm->sleep;
        mainForm->clockNow = [&now] { return now; };
        const auto restore = qScopeGuard([&] {
            mainForm->clockNow = realNow;
            mainForm->sleep = realSleep;
        });
        StartGame(3, 3);
        now += 21000;
        QTRY_COMPARE_WITH_TIMEOUT(mainForm->timeLabel->text(), QStringLiteral("Time = 0:21"), 5000);
        mainForm->giveUpmenuClick();
        QString duringPause;
        mainForm->sleep = [&duringPause](int ms) {
            if (ms == 1000) duringPause = mainForm->timeLabel->text();
        };
        StartGame(3, 3);
        QCOMPARE(duringPause, QStringLiteral("Time = 0:00"));
    }

    // A board that makes the window larger keeps the whole window on the screen: it moves back
    // as far as it must, and a window that stays inside (or does not change size) stays put.
    void aLargerBoardKeepsTheWindowOnTheScreen() {
        const QRect area = mainForm->screen()->availableGeometry();
        const auto restore = qScopeGuard([] {
            setting.sizeIndex = 1;
            MakePanels();
            mainForm->RepaintBoard();
        });
        setting.NX = 3;
        setting.NY = 3;
        setting.sizeIndex = 0;  // the smallest numbers
        MakePanels();
        mainForm->RepaintBoard();
        const QSize small = mainForm->frameGeometry().size();
        // Near the bottom-right corner, the small window still inside.
        const QPoint corner = area.bottomRight() - QPoint(small.width(), small.height()) +
                              QPoint(1, 1) - QPoint(10, 10);
        mainForm->move(corner);
        QTRY_COMPARE(mainForm->frameGeometry().topLeft(), corner);
        mainForm->RepaintBoard();  // same size: not moved
        QCOMPARE(mainForm->frameGeometry().topLeft(), corner);

        setting.sizeIndex = 1;  // larger numbers, a board that still fits the screen
        MakePanels();
        mainForm->RepaintBoard();
        const QRect grown = mainForm->frameGeometry();
        QVERIFY(grown.width() > small.width() + 10 && grown.height() > small.height() + 10);
        QVERIFY2(area.contains(grown), qPrintable(QStringLiteral("(%1, %2) %3 x %4")
                                                      .arg(grown.x())
                                                      .arg(grown.y())
                                                      .arg(grown.width())
                                                      .arg(grown.height())));
        // Moved only as far as needed: its right and bottom edges are the area's.
        QCOMPARE(grown.right(), area.right());
        QCOMPARE(grown.bottom(), area.bottom());
    }

    // The shortest way of a loaded game is counted from the load, and its row says so; a game
    // that ends before the solver knows it says it is not known.
    void aLoadedGamesShortestIsCountedFromTheLoad() {
        const auto realLength = mainForm->assistant->shortestLength;
        const auto restore = qScopeGuard([&] { mainForm->assistant->shortestLength = realLength; });
        mainForm->assistant->shortestLength = [](const SolveRequest&, const std::atomic<bool>&) {
            return 1;
        };
        StartGame(3, 3);
        Arrange(3, 3);
        Click(3, 2);
        const auto save = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        mainForm->saveMenuClick();
        QVERIFY(save->seen);

        // The length arrives while playing: the row has it, counted from the load.
        bool known = false;
        const auto shown = mainForm->assistant->hooks.shortestKnown;
        const auto unhook = qScopeGuard([&] { mainForm->assistant->hooks.shortestKnown = shown; });
        mainForm->assistant->hooks.shortestKnown = [&known, shown](int length) {
            known = true;
            shown(length);
        };
        QString row;
        {
            const auto result = OnNextModal<TCompleteForm>([&row](TCompleteForm* form) {
                row = form->shortestLabel->text();
                QVERIFY(form->shortestLabel->sizeHint().width() <= form->shortestLabel->width());
                form->Button1->click();
            });
            mainForm->loadMenuClick();
            QTRY_VERIFY(known);
            Click(3, 3);
            QVERIFY(result->seen);
        }
        QCOMPARE(row, QStringLiteral("読込みから最短 1 ステップ"));

        // It never arrives before the end: not known.
        mainForm->assistant->shortestLength = [](const SolveRequest&,
                                                 const std::atomic<bool>& cancel) {
            while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return -1;
        };
        {
            const auto result = OnNextModal<TCompleteForm>([&row](TCompleteForm* form) {
                row = form->shortestLabel->text();
                form->Button1->click();
            });
            mainForm->loadMenuClick();
            Click(3, 3);
            QVERIFY(result->seen);
        }
        QCOMPARE(row, QStringLiteral("読込みから最短 不明"));
        mainForm->assistant->CancelShortest();
    }

    // At a ratio of 1 the board is its panels' own pixels, one to one: each panel in its cell
    // with the frame's two-pixel ring where it is not home, the empty cell the background to its
    // edges, and after the game the completed picture itself; a number board and a picture
    // board, two moves into a game.
    void theBoardAtRatioOneIsItsPanelsPixelForPixel_data() {
        QTest::addColumn<bool>("numbers");
        QTest::newRow("number panels") << true;
        QTest::newRow("picture panels") << false;
    }
    void theBoardAtRatioOneIsItsPanelsPixelForPixel() {
        QFETCH(bool, numbers);
        if (mainForm->devicePixelRatioF() != 1) QSKIP("drawn at a ratio of 1 only");
        setting.lineColor = 0x0000FF;
        setting.BGColor = 0x804020;
        setting.speed = 7;
        if (!numbers) {
            QImage picture(301, 227, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
            const QString path = dir_->filePath(QStringLiteral("picture.png"));
            QVERIFY(picture.save(path));
            setting.imageFile.AssignUtf8(path.toStdString());
        }
        const auto numbersAgain = qScopeGuard([] {
            setting.numPanel = true;
            MakePanels();
        });
        StartGame(4, 3);
        if (!numbers) {
            setting.numPanel = false;
            MakePanels();
            QVERIFY(!loadError);
            mainForm->startMenuClick();
        }
        Arrange(4, 3);
        Click(4, 2);  // (4, 2) slides down into (4, 3): framed
        Click(3, 2);  // (3, 2) slides right into (4, 2): framed; (3, 2) is empty
        const QRgb background = Rgb(setting.BGColor);
        for (int row = 1; row <= 3; ++row) {
            for (int col = 1; col <= 4; ++col) {
                const TCellHome home = game.board().at(row, col);
                if (TCellHome{col, row} == game.emptyPos()) {
                    const Point o = CellOrigin({col, row}, panelSize, 0);
                    int off = 0;
                    for (int y = 0; y < panelSize; ++y)
                        for (int x = 0; x < panelSize; ++x)
                            off += Pixel(o.x + x, o.y + y) != background;
                    QCOMPARE(off, 0);
                    continue;
                }
                const QImage& panel = panels.at(home.y, home.x);
                const QStringList bad =
                    home == TCellHome{col, row}
                        ? CellMismatches(col, row, panel, std::nullopt)
                        : CellMismatches(col, row, panel, Rgb(setting.lineColor));
                QVERIFY2(bad.isEmpty(), qPrintable(QString("cell (%1, %2)").arg(col).arg(row)));
            }
        }
        QVERIFY(game.emptyPos() == (TCellHome{3, 2}));
        mainForm->giveUpmenuClick();
        QCOMPARE(mainForm->Surface(), *fullImage);
    }

    // The board has the screen's pixels: the surface is its logical size times the ratio and
    // has that ratio, a frame stays two logical pixels wide, the empty cell is the background
    // to its edges, and a number shows detail finer than a logical pixel. The main_test_ratio_*
    // entries run it at 1.25, 1.5, 1.75 and 2.
    void theBoardHasTheScreensPixels() {
        const double r = mainForm->devicePixelRatioF();
        setting.lineColor = 0x0000FF;
        setting.BGColor = 0x804020;
        setting.speed = 7;
        StartGame(4, 3);
        Arrange(4, 3);
        Click(4, 2);  // (4, 2) slides down into (4, 3), framed; (4, 2) is empty
        const int s = panelSize;
        const QImage& shown = mainForm->Surface();
        QCOMPARE(shown.size(), QSize(Device(4 * s, r), Device(3 * s, r)));
        QCOMPARE(shown.devicePixelRatio(), r);

        // Across the moved panel's middle: the frame, the panel, the frame.
        const int y = Device(2 * s + s / 2, r);
        const QRgb line = Rgb(setting.lineColor);
        const int left = Device(3 * s, r), right = shown.width();
        int in = left, out = right;
        while (in < right && (shown.pixel(in, y) & 0xFFFFFF) == line) ++in;
        while (out > left && (shown.pixel(out - 1, y) & 0xFFFFFF) == line) --out;
        QVERIFY2(
            std::abs((in - left) - 2 * r) < 1 && std::abs((right - out) - 2 * r) < 1,
            qPrintable(QString("frame %1 and %2 device pixels").arg(in - left).arg(right - out)));

        const QRgb background = Rgb(setting.BGColor);
        const QRect gap(QPoint(Device(3 * s, r), Device(s, r)),
                        QPoint(Device(4 * s, r) - 1, Device(2 * s, r) - 1));
        for (const QPoint& at :
             {gap.topLeft(), gap.topRight(), gap.bottomLeft(), gap.bottomRight(), gap.center()})
            QCOMPARE(shown.pixel(at) & 0xFFFFFF, background);
        QVERIFY((shown.pixel(gap.left() - 1, gap.top()) & 0xFFFFFF) != background);
        QVERIFY((shown.pixel(gap.left(), gap.bottom() + 1) & 0xFFFFFF) != background);

        const QRect one(0, 0, Device(s, r), Device(s, r));
        QCOMPARE(panels.at(1, 1).size(), one.size());
        if (r != 1) {
            // Glyph edges only: most of the panel is white.
            const QPoint finer = FinerThanLogical(shown, one, r);
            QVERIFY2(finer.x() >= 8, qPrintable(QString("%1 of %2").arg(finer.x()).arg(finer.y())));
        }
    }

    // A picture panel has the screen's pixels: decoded at the device size where the picture
    // has those pixels, otherwise scaled up smoothly once, when the panels are made; the board
    // then shows the panel's pixels one to one.
    void pictureBoardsHaveTheScreensPixels_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fit");
        QTest::newRow("a large picture fitted to the screen") << QSize(2400, 1800) << true;
        QTest::newRow("a small picture") << QSize(200, 150) << false;
    }

    void pictureBoardsHaveTheScreensPixels() {
        QFETCH(QSize, size);
        QFETCH(bool, fit);
        const double r = mainForm->devicePixelRatioF();
        QImage picture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 40));
        const QString path = dir_->filePath(QStringLiteral("picture.png"));
        QVERIFY(picture.save(path));
        setting.imageFile.AssignUtf8(path.toStdString());
        options.fitPicture = fit;
        setting.NX = 4;
        setting.NY = 3;
        setting.numPanel = false;
        MakePanels();
        const auto numbersAgain = qScopeGuard([] {
            setting.numPanel = true;
            MakePanels();
        });
        QVERIFY(!loadError);
        const int s = panelSize;
        if (fit) {
            QVERIFY(4 * s < size.width());  // fitted, smaller than the picture
            QVERIFY(srcImage->width() < size.width());
            QVERIFY(srcImage->width() >= Device(4 * s, r));
        } else {
            QCOMPARE(srcImage->size(), QSize(Device(size.width(), r), Device(size.height(), r)));
        }
        QCOMPARE(srcImage->devicePixelRatio(), r);
        const QImage& panel = panels.at(1, 1);
        QCOMPARE(panel.size(), QSize(Device(s, r), Device(s, r)));
        if (r != 1) {
            // The picture changes at every pixel.
            const QPoint finer = FinerThanLogical(panel, panel.rect(), r);
            QVERIFY2(finer.x() * 2 > finer.y(),
                     qPrintable(QString("%1 of %2").arg(finer.x()).arg(finer.y())));
        }
        mainForm->startMenuClick();
        Arrange(4, 3);
        const QRect cell(Device(s, r), Device(s, r), Device(2 * s, r) - Device(s, r),
                         Device(2 * s, r) - Device(s, r));
        QCOMPARE(mainForm->Surface().copy(cell),
                 panels.at(2, 2).copy(QRect(QPoint(), cell.size())));
        mainForm->giveUpmenuClick();
    }

    // A press is read in logical units and lands, at any ratio, on the cell drawn under it:
    // around the empty cell, put in turn in every cell of a 4 × 3 board, the device pixels
    // just inside it take no move, and those just outside move that neighbour into it.
    void pressesLandOnTheCellDrawnUnderThem() {
        const double r = mainForm->devicePixelRatioF();
        setting.BGColor = 0x804020;
        setting.speed = 7;
        StartGame(4, 3);
        // 150-pixel panels: at 1.25 and 1.75 cell edges fall between device pixels.
        setting.sizeIndex = 2;
        MakePanels();
        QCOMPARE(panelSize, 150);
        QWidget* area = mainForm->centralWidget();
        const int strip = mainForm->StripHeight();
        // As the window system hands on a press at a device pixel: its position divided by the
        // ratio, fractional.
        const auto press = [&](QPoint device) {
            const QPointF at(device.x() / r, strip + device.y() / r);
            QMouseEvent event(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(area, &event);
        };
        const QRgb background = Rgb(setting.BGColor);
        QStringList wrong;
        for (int row = 1; row <= 3; ++row) {
            for (int col = 1; col <= 4; ++col) {
                Arrange(col, row);
                const QImage& shown = mainForm->Surface();
                QRect gap;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x)
                        if ((shown.pixel(x, y) & 0xFFFFFF) == background) gap |= QRect(x, y, 1, 1);
                struct Probe {
                    QPoint inside, outside;
                    TCellHome neighbour;
                };
                const int midX = gap.center().x(), midY = gap.center().y();
                std::vector<Probe> probes;
                if (col > 1)
                    probes.push_back({{gap.left(), midY}, {gap.left() - 1, midY}, {col - 1, row}});
                if (col < 4)
                    probes.push_back(
                        {{gap.right(), midY}, {gap.right() + 1, midY}, {col + 1, row}});
                if (row > 1)
                    probes.push_back({{midX, gap.top()}, {midX, gap.top() - 1}, {col, row - 1}});
                if (row < 3)
                    probes.push_back(
                        {{midX, gap.bottom()}, {midX, gap.bottom() + 1}, {col, row + 1}});
                for (const Probe& probe : probes) {
                    press(probe.inside);
                    if (game.emptyPos() != TCellHome{col, row} || game.steps() != 0)
                        wrong << QString("(%1, %2) inside at %3, %4")
                                     .arg(col)
                                     .arg(row)
                                     .arg(probe.inside.x())
                                     .arg(probe.inside.y());
                    Arrange(col, row);
                    press(probe.outside);
                    if (game.emptyPos() != probe.neighbour || game.steps() != 1)
                        wrong << QString("(%1, %2) outside at %3, %4")
                                     .arg(col)
                                     .arg(row)
                                     .arg(probe.outside.x())
                                     .arg(probe.outside.y());
                    Arrange(col, row);
                }
            }
        }
        QCOMPARE(wrong, QStringList());
    }

    // Moved to a screen of another ratio during a game, the window makes its panels again for
    // that screen and the game goes on where it was. Two offscreen screens, of ratios 1 and 2:
    // main_test_two_screens.
    void theBoardFollowsTheWindowToAScreenOfAnotherRatio() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2) QSKIP("one screen only: run as main_test_two_screens");
        QWindow* window = mainForm->windowHandle();
        const auto moveTo = [&](QScreen* screen) {
            window->setScreen(screen);
            mainForm->move(screen->geometry().topLeft() + QPoint(40, 40));
        };
        const auto restore = qScopeGuard([&] { moveTo(screens[0]); });
        moveTo(screens[0]);
        QTRY_COMPARE(mainForm->Surface().devicePixelRatio(), 1.0);
        setting.speed = 7;
        StartGame(4, 3);
        Arrange(4, 3);
        Click(4, 2);
        const Board before = game.board();
        const int s = panelSize;

        moveTo(screens[1]);
        QTRY_COMPARE(mainForm->Surface().devicePixelRatio(), 2.0);
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(game.board() == before);
        QCOMPARE(panelSize, s);
        QCOMPARE(mainForm->Surface().size(), QSize(8 * s, 6 * s));
        QCOMPARE(panels.at(1, 1).size(), QSize(2 * s, 2 * s));
        QCOMPARE(mainForm->Surface().copy(0, 0, 2 * s, 2 * s), panels.at(1, 1));
        Click(3, 2);  // (3, 2) slides right into (4, 2): the game plays on at the new ratio
        QCOMPARE(game.emptyPos(), (TCellHome{3, 2}));
        // Inside its frame of two logical pixels, the moved panel's own pixels.
        QCOMPARE(mainForm->Surface().copy(6 * s + 4, 2 * s + 4, 2 * s - 8, 2 * s - 8),
                 panels.at(2, 3).copy(4, 4, 2 * s - 8, 2 * s - 8));
        mainForm->giveUpmenuClick();
        QCOMPARE(mainForm->Surface(), *fullImage);
        QCOMPARE(fullImage->devicePixelRatio(), 2.0);
    }

    // The first cell a game draws, before the start's pause, lands where it belongs on a board
    // cut from a wider picture: the board's own pixels have shorter lines than the picture's.
    void theStartsFirstCellOnACroppedPictureLandsInPlace() {
        const double r = mainForm->devicePixelRatioF();
        QImage picture(301, 227, QImage::Format_RGB32);
        picture.fill(qRgb(250, 250, 250));
        const QString path = dir_->filePath(QStringLiteral("picture.png"));
        QVERIFY(picture.save(path));
        setting.imageFile.AssignUtf8(path.toStdString());
        setting.NX = 4;
        setting.NY = 3;
        setting.numPanel = false;
        setting.pickup = false;
        setting.BGColor = 0x804020;
        MakePanels();
        const auto numbersAgain = qScopeGuard([] {
            setting.numPanel = true;
            MakePanels();
        });
        QCOMPARE(panelSize, 75);
        mainForm->RepaintBoard();  // idle: the board shows the completed picture's pixels
        std::optional<QImage> paused;
        mainForm->sleep = [&paused](int) {
            if (!paused) paused = mainForm->Surface().copy();
        };
        mainForm->startMenuClick();
        mainForm->sleep = [](int) {};
        QVERIFY(paused);
        int background = 0;
        for (int y = 0; y < paused->height(); ++y)
            for (int x = 0; x < paused->width(); ++x)
                if ((paused->pixel(x, y) & 0xFFFFFF) == Rgb(setting.BGColor)) ++background;
        const int side = Device(4 * 75, r) - Device(3 * 75, r);
        QCOMPARE(background, side * (Device(3 * 75, r) - Device(2 * 75, r)));
        QCOMPARE(paused->pixel(Device(3 * 75, r), Device(2 * 75, r)) & 0xFFFFFF,
                 Rgb(setting.BGColor));
        mainForm->giveUpmenuClick();
    }
};

QTEST_MAIN(MainTest)
#include "main_test.moc"
