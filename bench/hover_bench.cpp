// Hover at 10 x 10, run by hand: the pointer swept along the empty cell's row and back, 100
// sweeps at each speed from 3 to 6, the moves the board made counted against the steps, and the
// time each slide frame took to draw and reach the screen (from the pointer's event, or the frame
// before, to the frame's flush). Prints one line a speed: moves, steps, frames, p99 and max.
//   DISPLAY=:NN QT_QPA_PLATFORM=xcb build/bench/hover_bench     (or QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/data.h"
#include "core/game.h"
#include "core/geometry.h"
#include "core/options.h"
#include "core/puzzle.h"
#include "core/startup.h"
#include "ui/app.h"
#include "ui/board_view.h"
#include "ui/image.h"
#include "ui/main.h"

using namespace plavendo;

namespace {

constexpr int kSweeps = 100;
constexpr int kCells = 10;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void MoveTo(QWidget& view, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    dataDir = dir.path().toStdString();
    LoadSetting();
    LoadHiScore();
    setting.NX = setting.NY = kCells;
    setting.numPanel = true;
    setting.shuffle = false;
    options.hover = true;
    CreateForms();
    MakePanels();
    mainForm->RepaintBoard();
    mainForm->show();
    mainForm->activateWindow();
    if (!QTest::qWaitForWindowExposed(mainForm) || !QTest::qWaitForWindowActive(mainForm)) {
        std::fprintf(stderr, "hover_bench: the window was never shown and active\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    std::int64_t madeMoves = 0;
    game.moved.Connect([&madeMoves](const Stroke& stroke, MoveKind) {
        madeMoves += static_cast<std::int64_t>(stroke.size());
    });
    // Each frame's work: from the pointer's event, or the end of the pause after the frame
    // before, to the frame flushed.
    qint64 since = 0;
    bool first = false;  // the stroke's first frame, which takes the event and the move with it
    std::vector<double> frameMs, firstMs;
    // The part of it that the flush to the display takes, for the frames over 2 ms.
    qint64 flushFrom = 0;
    std::vector<double> slowFlushMs;
    mainForm->View().onFlush = [&](const QRect&) { flushFrom = clock.nsecsElapsed(); };
    mainForm->onSlideFrame = [&](const SlideFrame&) {
        const qint64 end = clock.nsecsElapsed();
        const double ms = static_cast<double>(end - since) / 1e6;
        (std::exchange(first, false) ? firstMs : frameMs).push_back(ms);
        if (ms > 2.0) slowFlushMs.push_back(static_cast<double>(end - flushFrom) / 1e6);
    };
    mainForm->sleep = [&](int) { since = clock.nsecsElapsed(); };

    BoardView& view = mainForm->View();
    const int row = kCells;  // the empty cell starts in the bottom row, and stays in it
    bool ok = true;
    for (int speed = 3; speed <= 6; ++speed) {
        setting.speed = speed;
        // Every panel home but the top row's first two, exchanged, so that no sweep completes
        // the board; the empty cell at the bottom right.
        Position start;
        start.size = {kCells, kCells};
        for (int r = 1; r <= kCells; ++r)
            for (int c = 1; c <= kCells; ++c) start.board(r, c) = {c, r};
        std::swap(start.board(1, 1), start.board(1, 2));
        start.empty = {kCells, kCells};
        game.BeginAt(start);
        game.BeginPlay();
        madeMoves = 0;
        std::int64_t expected = 0;
        frameMs.clear();
        firstMs.clear();
        slowFlushMs.clear();
        const std::int32_t before = game.steps();
        for (int sweep = 0; sweep < kSweeps; ++sweep) {
            // Left to right on even sweeps, back on odd ones, over the strip between them.
            MoveTo(view, {10, view.StripHeight() / 2});
            for (int i = 0; i < kCells; ++i) {
                const int col = sweep % 2 == 0 ? 1 + i : kCells - i;
                const Point o = CellOrigin({col, row}, panelSet.panelSize, view.StripHeight());
                // What a press on the cell would move: the line to the empty cell, or nothing.
                expected += static_cast<std::int64_t>(
                    LineMovesAt(game.board(), game.emptyPos(), game.size(), {col, row}).size());
                since = clock.nsecsElapsed();
                first = true;
                MoveTo(view, {o.x + panelSet.panelSize / 2, o.y + panelSet.panelSize / 2});
            }
        }
        const std::int64_t steps = game.steps() - before;
        ok = ok && steps == madeMoves && madeMoves == expected && game.gameState() == gsPlaying;
        const auto over = [](const std::vector<double>& v) {
            return std::count_if(v.begin(), v.end(), [](double ms) { return ms > 2.0; });
        };
        std::printf("speed %d: %lld moves of %lld asked, %lld steps\n", speed,
                    static_cast<long long>(madeMoves), static_cast<long long>(expected),
                    static_cast<long long>(steps));
        std::printf("  first frames %zu: p99 %.3f ms, max %.3f ms, %td over 2 ms\n", firstMs.size(),
                    Percentile(firstMs, 0.99), Percentile(firstMs, 1.0), over(firstMs));
        std::printf("  other frames %zu: p99 %.3f ms, max %.3f ms, %td over 2 ms\n", frameMs.size(),
                    Percentile(frameMs, 0.99), Percentile(frameMs, 1.0), over(frameMs));
        if (!slowFlushMs.empty())
            std::printf("  of the frames over 2 ms, the flush took %.3f ms at the least\n",
                        Percentile(slowFlushMs, 0.0));
        mainForm->giveUpmenuClick();
    }
    return ok ? 0 : 1;
}
