// The history in the windows: the games the program stores as they end (a save ends nothing),
// the 成績 window's figures, chart, chooser and sort over a history made here, a stored game
// played again on the board at its own times, the result's place row, and the export's CSV.
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "boards.h"
#include "core/data.h"
#include "core/game.h"
#include "core/geometry.h"
#include "core/puzzle_code.h"
#include "core/startup.h"
#include "core/statistics.h"
#include "main_window.h"
#include "modal.h"
#include "platform/choosers.h"
#include "platform/colors.h"
#include "qt_data_folder.h"
#include "ui/complete.h"
#include "ui/game_history.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/solve_replay.h"
#include "ui/statistics.h"
#include "ui/time_chart.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

HistoryStore& Store() { return mainForm->history->store(); }

// A stored game of `size`: solved in `ms` unless it is nothing, a give-up then.
GameRecord Row(BoardSize size, std::optional<std::int64_t> ms, std::int32_t steps = 40,
               std::optional<int> optimal = std::nullopt) {
    GameRecord r;
    r.finishedAt = "2026-12-16T12:00:00.000Z";
    r.size = size;
    r.result = ms ? GameOutcome::Solved : GameOutcome::GaveUp;
    r.timeMs = ms.value_or(5000);
    r.steps = steps;
    r.optimal = optimal;
    r.startCode = "P3300062Y";
    return r;
}

TStatisticsForm& Form() { return *StatisticsForm.get(); }

// Where the surface differs from the position as a game in play draws it.
QStringList Mismatches(const Position& p) {
    QStringList bad;
    const QImage& surface = mainForm->Surface();
    const QRgb background = ToQColor(setting.BGColor).rgb() & 0xFFFFFF;
    for (int row = 1; row <= p.size.ny; ++row)
        for (int col = 1; col <= p.size.nx; ++col) {
            const Point o = CellOrigin({col, row}, panelSet.panelSize, 0);
            const bool empty = TCellHome{col, row} == p.empty;
            const TCellHome home = p.board.at(row, col);
            const QImage& panel = panelSet.panels.at(home.y, home.x);
            const int x = panelSet.panelSize / 2, y = panelSet.panelSize / 2;
            const QRgb want = empty ? background : panel.pixel(x, y) & 0xFFFFFF;
            if ((surface.pixel(o.x + x, o.y + y) & 0xFFFFFF) != want)
                bad << QString("cell (%1, %2)").arg(col).arg(row);
        }
    return bad;
}

}  // namespace

class StatisticsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::int64_t fakeNow_ = 0;

    void Play(const Position& p) { PlayAt(p); }

private slots:
    void initTestCase() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        OpenWindows(dir_->path());
        setting.BGMOn = setting.soundOn = false;
        setting.numPanel = true;
        QVERIFY(!mainForm->history->Open(dir_->path().toStdString()));
        mainForm->clockNow = [this] { return fakeNow_; };
    }

    void cleanup() {
        if (mainForm->solveReplay->Running()) mainForm->solveReplay->Stop();
        if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        mainForm->clockNow = [this] { return fakeNow_; };
        if (TStatisticsForm* form = StatisticsForm.created()) form->close();
    }

    // 成績 stands right of ハイスコア in the menu bar; 成績を書き出す… after 問題コードで開始… and
    // 今日の問題.
    void theMenusHoldTheNewItems() {
        const QList<QAction*> bar = mainForm->menuBar()->actions();
        QCOMPARE(bar.indexOf(mainForm->statsMenu), bar.indexOf(mainForm->N2) + 1);
        const QList<QAction*> file = mainForm->File1->actions();
        QCOMPARE(file.indexOf(mainForm->dailyMenu), file.indexOf(mainForm->codeStartMenu) + 1);
        QCOMPARE(file.indexOf(mainForm->exportMenu), file.indexOf(mainForm->dailyMenu) + 1);
    }

    // A completion and a give-up are stored with their strokes; a save is not, and the loaded
    // game is stored when it ends, with the steps it had before the save.
    void gamesAreStoredAsTheyEndAndASaveEndsNothing() {
        const BoardSize size{3, 3};
        const std::size_t before = Store().ForSize(size).size();
        Play(ParseBoard("1 2 3/4 5 6/7 _ 8"));
        fakeNow_ += 700;
        Click(1, 3);  // away from home: the empty cell to (1, 3)
        {
            const auto answer = OnNextModal([](QWidget* w) { ClickButton(w, "OK"); });
            mainForm->saveMenuClick();
        }
        QCOMPARE(game.gameState(), gsIdle);
        QCOMPARE(Store().ForSize(size).size(), before);  // saved: nothing stored

        mainForm->loadMenuClick();
        QCOMPARE(game.steps(), 1);
        fakeNow_ += 400;
        mainForm->giveUpmenuClick();
        std::vector<GameRecord> rows = Store().ForSize(size);
        QCOMPARE(rows.size(), before + 1);
        QCOMPARE(rows.back().result, GameOutcome::GaveUp);
        QVERIFY(rows.back().fromLoad);
        QCOMPARE(rows.back().startSteps, 1);
        QCOMPARE(rows.back().steps, 1);
        QCOMPARE(rows.back().moves, std::string());

        Play(ParseBoard("1 2 3/4 5 6/7 _ 8"));
        fakeNow_ += 1000;
        {
            const auto result = OnNextModal([](QWidget* w) { ClickButton(w, "OK"); });
            Click(3, 3);
        }
        rows = Store().ForSize(size);
        QCOMPARE(rows.size(), before + 2);
        QCOMPARE(rows.back().result, GameOutcome::Solved);
        QCOMPARE(rows.back().steps, 1);
        QCOMPARE(ReadMoves(rows.back().moves, size),
                 (std::vector<TimedStroke>{{{3, 3}, 1000, StrokeKind::Player}}));
    }

    // A table of known games gives known figures on screen; the table holds them newest first.
    void theFiguresOfAKnownHistory() {
        const BoardSize size{4, 4};
        // Solves of 10 .. 50 s in 20 .. 60 steps, then a give-up; the first two have a shortest.
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!Store().Add(Row(size, i * 10'000, 10 + i * 10,
                                     i <= 2 ? std::optional<int>(20) : std::nullopt)));
        QVERIFY(!Store().Add(Row(size, std::nullopt)));
        Form().ShowFor(size);
        QCOMPARE(Form().solvedValue->text(), "5");
        QCOMPARE(Form().gaveUpValue->text(), "1");
        QCOMPARE(Form().bestValue->text(), "0:10.0");
        QCOMPARE(Form().meanValue->text(), "0:30.0");
        QCOMPARE(Form().medianValue->text(), "0:30.0");
        // Of 20, 30, 40, 50 and the give-up the best and the worst go: 40; before it, 30.
        QCOMPARE(Form().ao5Value->text(), "0:40.0 / 0:30.0");
        QCOMPARE(Form().ao12Value->text(), "— / —");
        QCOMPARE(Form().bestStepsValue->text(), "20");
        QCOMPARE(Form().meanStepsValue->text(), "40.0");
        QCOMPARE(Form().perSecondValue->text(),
                 QString::number((2.0 + 1.5 + 4.0 / 3 + 1.25 + 1.2) / 5, 'f', 2));
        // 20 and 30 steps over a shortest of 20: 100 % and 150 %; one of the two at the shortest.
        QCOMPARE(Form().overShortestValue->text(), "125.0 %");
        QCOMPARE(Form().atShortestValue->text(), "1 / 2");
        QCOMPARE(Form().games->rowCount(), 6);
        const QAbstractItemModel& m = *Form().table->model();
        QCOMPARE(m.index(0, GamesModel::Time).data().toString(), "あきらめ");
        QCOMPARE(m.index(1, GamesModel::Time).data().toString(), "0:50.0");
        QCOMPARE(m.index(5, GamesModel::Steps).data().toInt(), 20);
        QCOMPARE(m.index(5, GamesModel::Shortest).data().toString(), "20");
        QCOMPARE(m.index(5, GamesModel::Code).data().toString(), "P3300062Y");
    }

    // The chosen size first, then the sizes played, the last played first; choosing one shows its
    // own figures.
    void theChooserListsTheSizesPlayed() {
        QVERIFY(!Store().Add(Row({5, 4}, 7'000)));
        QVERIFY(!Store().Add(Row({5, 5}, 9'000)));
        Form().ShowFor({4, 4});
        const std::vector<BoardSize> sizes = Form().sizes();
        QVERIFY(sizes.size() >= 4);
        QCOMPARE(sizes[0], (BoardSize{4, 4}));
        QCOMPARE(sizes[1], (BoardSize{5, 5}));
        QCOMPARE(sizes[2], (BoardSize{5, 4}));
        QCOMPARE(Form().sizeBox->count(), static_cast<int>(sizes.size()));
        QCOMPARE(Form().sizeBox->itemText(1), "5 x 5 コース");
        Form().sizeBox->setCurrentIndex(2);
        QCOMPARE(Form().solvedValue->text(), "1");
        QCOMPARE(Form().bestValue->text(), "0:07.0");
        QCOMPARE(Form().games->rowCount(), 1);
    }

    // Every column sorts its games both ways.
    void theTableSortsByAnyColumn() {
        const BoardSize size{6, 3};
        const std::int64_t times[] = {30'000, 10'000, 20'000, 15'000};
        const std::int32_t steps[] = {50, 70, 60, 90};
        for (int i = 0; i < 4; ++i)
            QVERIFY(!Store().Add(
                Row(size, times[i], steps[i], i == 1 ? std::optional(40) : std::nullopt)));
        Form().ShowFor(size);
        const auto column = [](int c) {
            QStringList values;
            for (int r = 0; r < Form().games->rowCount(); ++r)
                values << Form().table->model()->index(r, c).data().toString();
            return values;
        };
        QCOMPARE(column(GamesModel::Steps), QStringList({"90", "60", "70", "50"}));  // newest first
        Form().table->horizontalHeader()->setSortIndicator(GamesModel::Time, Qt::AscendingOrder);
        QCOMPARE(column(GamesModel::Time), QStringList({"0:10.0", "0:15.0", "0:20.0", "0:30.0"}));
        Form().table->sortByColumn(GamesModel::Steps, Qt::DescendingOrder);
        QCOMPARE(column(GamesModel::Steps), QStringList({"90", "70", "60", "50"}));
        Form().table->sortByColumn(GamesModel::PerSecond, Qt::AscendingOrder);
        QCOMPARE(column(GamesModel::PerSecond), QStringList({"1.67", "3.00", "6.00", "7.00"}));
        Form().table->sortByColumn(GamesModel::Shortest, Qt::AscendingOrder);
        QCOMPARE(column(GamesModel::Shortest).first(), "40");
        Form().table->sortByColumn(GamesModel::Date, Qt::AscendingOrder);
        QCOMPARE(column(GamesModel::Steps), QStringList({"50", "70", "60", "90"}));
    }

    // Each counted game's time is a point at its height; from the twelfth on, the running average
    // of 12 is the line, drawn in their colours where the chart says.
    void theChartDrawsPointsAndTheAverageWhereTheyBelong() {
        const BoardSize size{7, 3};
        std::vector<std::optional<std::int64_t>> times;
        for (int i = 0; i < 15; ++i) {
            const std::int64_t t = 20'000 + (i * 7919 % 13) * 1'000;
            times.push_back(t);
            QVERIFY(!Store().Add(Row(size, t)));
        }
        Form().ShowFor(size);
        TimeChart& chart = *Form().chart;
        QCOMPARE(chart.games().size(), 15u);
        const QRectF area = chart.PlotArea();
        const auto yOf = [&](std::int64_t ms) {
            return area.bottom() - area.height() * static_cast<double>(ms - chart.LowMs()) /
                                       static_cast<double>(chart.HighMs() - chart.LowMs());
        };
        const QImage image = chart.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const auto colourAt = [&](QPointF p) { return image.pixelColor((p * ratio).toPoint()); };
        for (std::size_t i = 0; i < times.size(); ++i) {
            const std::optional<QPointF> point = chart.PointAt(i);
            QVERIFY(point);
            QCOMPARE(point->y(), yOf(*times[i]));
            if (i > 0) QVERIFY(point->x() > chart.PointAt(i - 1)->x());
            QCOMPARE(colourAt(*point), TimeChart::kPointColor);
            QCOMPARE(chart.LineAt(i).has_value(), i >= 11);
        }
        for (std::size_t i = 11; i < times.size(); ++i) {
            const Average a = TrimmedAverage(std::span(times).subspan(i - 11, 12));
            QCOMPARE(chart.LineAt(i)->y(), yOf(a.ms));
        }
        // Between two vertices the line passes mid-way (its smoothed edge a pixel aside).
        const QPointF mid = (*chart.LineAt(12) + *chart.LineAt(13)) / 2;
        bool onLine = false;
        for (int dy = -1; dy <= 1; ++dy)
            onLine = onLine || colourAt(mid + QPointF(0, dy)) == TimeChart::kLineColor;
        QVERIFY2(onLine, qPrintable(colourAt(mid).name()));
    }

    // A stored game is played again from its start: after each stroke the board is the position
    // its moves give, no sooner than at its time (here twice as fast), with its steps in the
    // strip; the game and the history are left as they were. A click stops a replay at once.
    void aStoredGameIsPlayedAgainOnTheBoard() {
        const Position start = ParseBoard("1 2 3/4 _ 6/7 5 8");
        Play(start);
        const std::vector<std::pair<int, TCellHome>> clicks = {
            {600, {1, 2}}, {500, {2, 2}}, {400, {2, 3}}, {300, {3, 3}}};
        QString place;
        {
            const auto result = OnNextModal([&place](QWidget*) {
                place = CompleteForm->placeLabel->isVisible() ? CompleteForm->placeLabel->text()
                                                              : QString();
                CompleteForm->accept();
            });
            for (const auto& [wait, cell] : clicks) {
                fakeNow_ += wait;
                Click(cell.x, cell.y);
            }
        }
        QVERIFY2(place.contains("手/秒") && place.contains("回目"), qPrintable(place));
        const std::size_t stored = Store().ForSize(start.size).size();
        QVERIFY(place.contains(QString(" %1 回目").arg(stored)));

        Form().ShowFor(start.size);
        Form().table->sortByColumn(GamesModel::Date, Qt::DescendingOrder);
        Form().table->selectRow(0);
        const GameRecord* chosen = Form().Chosen();
        QVERIFY(chosen);
        QCOMPARE(chosen->steps, 4);
        QVERIFY(Form().replayButton->isEnabled());
        Form().speedBox->setCurrentIndex(1);  // × 2

        QElapsedTimer real;
        real.start();
        mainForm->clockNow = [&real] { return real.elapsed(); };
        const std::int32_t gameSteps = game.steps();
        std::vector<Position> expected;
        std::vector<TimedStroke> strokes = {};
        for (const auto& [wait, cell] : clicks) {
            strokes.push_back({cell, 0, StrokeKind::Player});
            expected.push_back(ReplayStrokes(start, strokes).end);
        }
        const std::int64_t due[] = {300, 550, 750, 900};
        QStringList failures;
        int shown = 0;
        mainForm->solveReplay->onShown = [&](const Position& p, int k, std::int64_t since) {
            ++shown;
            if (p.board != expected[k - 1].board) failures << QString("stroke %1: board").arg(k);
            const QStringList bad = Mismatches(p);
            if (!bad.isEmpty()) failures << QString("stroke %1: %2").arg(k).arg(bad.join(", "));
            if (since < due[k - 1]) failures << QString("stroke %1 at %2 ms").arg(k).arg(since);
            if (mainForm->stepLabel->text() != QString("Steps = %1").arg(k))
                failures << QString("stroke %1: %2").arg(k).arg(mainForm->stepLabel->text());
        };
        Form().replayButtonClick();
        QVERIFY(mainForm->solveReplay->Running());
        QTRY_VERIFY_WITH_TIMEOUT(!mainForm->solveReplay->Running(), 5000);
        mainForm->solveReplay->onShown = nullptr;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        QCOMPARE(shown, 4);
        QCOMPARE(game.gameState(), gsIdle);
        QCOMPARE(game.steps(), gameSteps);
        QCOMPARE(Store().ForSize(start.size).size(), stored);

        // Stopped by a click on the board before its first stroke.
        Form().replayButtonClick();
        QVERIFY(mainForm->solveReplay->Running());
        mainForm->FormMouseDown(10, 40);
        QVERIFY(!mainForm->solveReplay->Running());
        QVERIFY(mainForm->solveReplay->Shown() == nullptr);

        // Step by step: nothing moves by itself; the right arrow shows the next stroke, the left
        // one takes it back, in either window; past the last the right arrow waits; any other
        // key stops it.
        Form().speedBox->setCurrentIndex(3);
        Form().replayButtonClick();
        QVERIFY(mainForm->solveReplay->Stepping());
        QTest::qWait(1200);  // longer than the whole game took
        QVERIFY(mainForm->solveReplay->Shown()->board == start.board);
        const auto shows = [&](int k) {
            const Position* p = mainForm->solveReplay->Shown();
            const Position& want = k == 0 ? start : expected[k - 1];
            return p && p->board == want.board && p->empty == want.empty &&
                   Mismatches(*p).isEmpty() &&
                   mainForm->stepLabel->text() == QString("Steps = %1").arg(k);
        };
        const struct {
            QWidget* window;
            Qt::Key key;
            int shown;  // strokes on the board after the key
        } keys[] = {
            {mainForm, Qt::Key_Right, 1}, {mainForm, Qt::Key_Right, 2},
            {mainForm, Qt::Key_Left, 1},  {&Form(), Qt::Key_Right, 2},
            {mainForm, Qt::Key_Right, 3}, {mainForm, Qt::Key_Right, 4},
            {mainForm, Qt::Key_Right, 4}, {mainForm, Qt::Key_Left, 3},
        };
        for (const auto& k : keys) {
            QTest::keyClick(k.window, k.key);
            QVERIFY2(shows(k.shown), qPrintable(QString("after %1 strokes").arg(k.shown)));
        }
        QTest::keyClick(mainForm, Qt::Key_Space);
        QVERIFY(!mainForm->solveReplay->Running());
        QCOMPARE(game.gameState(), gsIdle);
        QCOMPARE(game.steps(), gameSteps);
        QCOMPARE(Store().ForSize(start.size).size(), stored);
    }

    // ファイル → 成績を書き出す… writes every stored game to the file named, read back here.
    void theExportWritesTheHistoryAsCsv() {
        QVERIFY(!Store().Add(Row({8, 8}, 61'500, 321)));
        const QString file = dir_->filePath("out.csv");
        const OpenFileChooser keep = saveFileChooser();
        saveFileChooser() = [file](QWidget*, const OpenFileRequest&) {
            return std::optional<OpenFileAnswer>(OpenFileAnswer{file, {}});
        };
        mainForm->exportMenuClick();
        saveFileChooser() = keep;
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(in.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QVERIFY(lines.first().startsWith("id,finished_at,width,height,result,steps,time_ms"));
        std::size_t rows = 0;
        for (const BoardSize s : Store().Sizes())
            rows += Store().ForSize(s, HistoryStore::Columns::ForTable).size();
        QCOMPARE(static_cast<std::size_t>(lines.size() - 1), rows);
        QVERIFY2(lines.last().contains(",8,8,solved,321,61500,"), qPrintable(lines.last()));
    }
};

QTEST_MAIN(StatisticsTest)
#include "statistics_test.moc"
