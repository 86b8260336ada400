// The board area's drawing during the shown shuffle: every random move is in the surface as soon
// as it has been made, in order, and the surface goes to the screen at most once a display frame.
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <vector>

#include "core/data.h"
#include "core/game.h"
#include "core/geometry.h"
#include "core/puzzle.h"
#include "main_window.h"
#include "platform/colors.h"
#include "ui/board_view.h"
#include "ui/image.h"
#include "ui/main.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// What is wrong with cell (col, row) of the surface against the position: the empty cell all
// background at its centre and corner; a panel its own pixel at the centre, and at the corner
// the frame's colour unless it is home. Empty when nothing is.
QString CellFault(const Position& p, TCellHome cell) {
    const QImage& surface = mainForm->Surface();
    const Point o = CellOrigin(cell, panelSet.panelSize, 0);
    const int c = panelSet.panelSize / 2;
    const QRgb centre = At(surface, o.x + c, o.y + c);
    const QRgb corner = At(surface, o.x, o.y);
    const QString where = QString("(%1, %2)").arg(cell.x).arg(cell.y);
    if (cell == p.empty) {
        const QRgb background = ToQColor(setting.BGColor).rgb() & 0xFFFFFF;
        return centre == background && corner == background ? QString() : where + " not empty";
    }
    const TCellHome home = p.board.at(cell.y, cell.x);
    const QImage& panel = panelSet.panels.at(home.y, home.x);
    const QRgb frame =
        home == cell ? At(panel, 0, 0) : ToQColor(setting.lineColor).rgb() & 0xFFFFFF;
    return centre == At(panel, c, c) && corner == frame ? QString() : where + " wrong panel";
}

}  // namespace

class BoardViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        OpenWindows(dir_.path());
        setting.BGMOn = setting.soundOn = false;
    }

    // A shown 10 × 10 shuffle on a clock that goes one millisecond a move: after each move both
    // of its cells show the position the game has reached; every move is seen; at the end the
    // whole board is the game's. The surface is flushed only once 16 ms have passed since the
    // flush before (so at most once a frame, and never starved), and once more at the end.
    void theShownShuffleDrawsEveryMoveAndFlushesOnceAFrame() {
        setting.NX = setting.NY = 10;
        setting.numPanel = true;
        setting.sizeIndex = 0;
        setting.shuffle = true;
        MakePanels();
        std::int64_t now = 1'000'000;
        const auto realNow = mainForm->clockNow;
        mainForm->clockNow = [&now] { return now; };
        TCellHome empty;
        mainForm->sleep = [&empty](int) { empty = game.emptyPos(); };  // the pause before it
        const auto restore = qScopeGuard([&] {
            mainForm->clockNow = realNow;
            mainForm->sleep = [](int) {};
            mainForm->View().onShuffleMove = nullptr;
            mainForm->View().onFlush = nullptr;
            if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        });
        int moves = 0;
        QStringList faults;
        std::vector<std::int64_t> flushes;
        const int total = ShuffleMoveCount({10, 10});
        mainForm->View().onShuffleMove = [&] {
            ++moves;
            const Position p = game.position();
            for (const TCellHome cell : {empty, p.empty})
                if (const QString f = CellFault(p, cell); !f.isEmpty() && faults.size() < 5)
                    faults << QString("move %1: %2").arg(moves).arg(f);
            empty = p.empty;
            if (moves == total)
                for (int row = 1; row <= 10; ++row)
                    for (int col = 1; col <= 10; ++col)
                        if (const QString f = CellFault(p, {col, row}); !f.isEmpty())
                            faults << "at the end: " + f;
            now += 1;
        };
        mainForm->View().onFlush = [&](const QRect&) {
            if (moves > 0 && game.gameState() == gsStarting) flushes.push_back(now);
        };

        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        QCOMPARE(moves, total);
        QCOMPARE(faults, QStringList());
        // Once a frame while it runs, then the last moves at its end.
        QVERIFY(flushes.size() >= 2);
        for (std::size_t i = 1; i + 1 < flushes.size(); ++i)
            QVERIFY2(flushes[i] - flushes[i - 1] == BoardView::kFrameMs,
                     qPrintable(
                         QString("flush %1 after %2 ms").arg(i).arg(flushes[i] - flushes[i - 1])));
        QCOMPARE(static_cast<int>(flushes.size()), total / BoardView::kFrameMs + 1);
        QVERIFY(flushes.back() - flushes[flushes.size() - 2] <= BoardView::kFrameMs);
    }
};

QTEST_MAIN(BoardViewTest)
#include "board_view_test.moc"
