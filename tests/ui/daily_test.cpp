// 今日の問題 in the windows: the menu item begins the day's board as a code's game, whose code
// 問題コードをコピー copies; finished, its result sets the steps against the shortest, nothing
// reaches score.dat or the best times, and the history keeps it with its date, a second play
// of the day marked so, and 成績 counts the days in a row.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/best_times.h"
#include "core/daily.h"
#include "core/data.h"
#include "core/game.h"
#include "core/puzzle_code.h"
#include "core/solver.h"
#include "core/startup.h"
#include "main_window.h"
#include "modal.h"
#include "platform/ini_file.h"
#include "qt_data_folder.h"
#include "ui/assistant.h"
#include "ui/complete.h"
#include "ui/game_history.h"
#include "ui/main.h"
#include "ui/statistics.h"

using namespace plavendo;
using namespace plavendo::test_support;

class DailyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::int64_t now_ = 100000;
    Assistant::LengthFn realLength_;

    // A way to complete the board at once: a short one, not a shortest.
    static Solution QuickWay(const Position& p) {
        SolverTables tables;
        return SolveInTime(p.board, p.empty, p.size, tables, std::chrono::steady_clock::duration{})
            .solution;
    }

private slots:
    void initTestCase() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        OpenWindows(dir_->path());
        setting.BGMOn = setting.soundOn = false;
        QVERIFY(!mainForm->history->Open(dir_->path().toStdString()));
        mainForm->clockNow = [this] { return now_; };
        realLength_ = mainForm->assistant->shortestLength;
    }

    void cleanup() {
        if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        mainForm->assistant->shortestLength = realLength_;
        if (TStatisticsForm* form = StatisticsForm.created()) form->close();
    }

    void theItemFollowsTheCodeItemAndIsOpenWhenAStartIs() {
        const QList<QAction*> file = mainForm->File1->actions();
        QCOMPARE(file.at(file.indexOf(mainForm->codeStartMenu) + 1), mainForm->dailyMenu);
        QCOMPARE(mainForm->dailyMenu->text(), QStringLiteral("今日の問題"));
        QVERIFY(mainForm->dailyMenu->isEnabled());
        mainForm->dailyMenu->trigger();
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(!mainForm->dailyMenu->isEnabled());
        mainForm->giveUpmenuClick();
        QVERIFY(mainForm->dailyMenu->isEnabled());
    }

    // The day's board at its own size, the player's size kept for the next start; its code is
    // the one the date gives, on the clipboard as on the board.
    void theItemBeginsTheDaysBoardAsACodesGame() {
        setting.NX = 6;
        setting.NY = 5;
        mainForm->dailyMenu->trigger();
        const Position day = DailyPuzzle(Today());
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(game.position() == day);
        QCOMPARE(game.steps(), 0);
        QVERIFY(game.fromCode());
        QCOMPARE(game.daily(), DateText(Today()));
        QCOMPARE(panelSet.board, kDailySize);
        QCOMPARE(setting.NX, 6);
        QCOMPARE(setting.NY, 5);
        QGuiApplication::clipboard()->clear();
        mainForm->copyCodeMenu->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(PuzzleCode(day)));
        mainForm->giveUpmenuClick();
        mainForm->startMenuClick();
        QCOMPARE(game.size(), (BoardSize{6, 5}));
        QVERIFY(game.daily().empty());
    }

    // Played twice on one day: each result sets its steps against the shortest, neither is
    // recorded, and both are kept, the second marked as such.
    void theResultSetsTheStepsAgainstTheShortestAndNothingIsRecorded() {
        const std::string today = DateText(Today());
        const Solution way = QuickWay(DailyPuzzle(Today()));
        QVERIFY(way.size() > 10);
        const int steps = static_cast<int>(way.size());
        const struct {
            int shortest;
            const char* says;
        } rows[] = {
            {steps, "最短達成！"},
            {steps - 4, "最短より 4 ステップ多い"},
        };
        const std::vector<GameRecord> kept = mainForm->history->store().ForSize(kDailySize);
        const std::size_t before = kept.size();
        // The plays of the day so far, given up ones too (the tests above give theirs up).
        const auto playedToday = std::count_if(
            kept.begin(), kept.end(), [&](const GameRecord& r) { return r.daily == today; });
        for (const auto& row : rows) {
            const int shortest = row.shortest;
            mainForm->assistant->shortestLength =
                [shortest](const SolveRequest&, const std::atomic<bool>&) { return shortest; };
            mainForm->dailyMenu->trigger();
            QTRY_COMPARE(mainForm->assistant->KnownShortest(), std::optional<int>(shortest));
            QString message, record, shortestRow, verdict;
            const auto result = OnNextModal<TCompleteForm>([&](TCompleteForm* form) {
                message = form->msgLabel->text();
                record = form->recordLabel->text();
                shortestRow = form->shortestLabel->text();
                verdict = form->bestTimeLabel->text();
                form->Button1->click();
            });
            for (const TCellHome cell : way) {
                now_ += 500;
                Click(cell.x, cell.y);
            }
            QVERIFY(result->seen);
            QCOMPARE(message, QStringLiteral("今日の問題"));
            QCOMPARE(record, QStringLiteral("%1 ステップ").arg(steps));
            QCOMPARE(shortestRow, QStringLiteral("最短 %1 ステップ").arg(shortest));
            QCOMPARE(verdict, QString::fromUtf8(row.says));
            QCOMPARE(hiScore.at(4, 4), 0);
            QCOMPARE(bestTimes.at(4, 4), 0);
            LoadHiScore();
            LoadIni();
            QCOMPARE(hiScore.at(4, 4), 0);
            QCOMPARE(bestTimes.at(4, 4), 0);
        }
        const std::vector<GameRecord> rowsKept = mainForm->history->store().ForSize(kDailySize);
        QCOMPARE(rowsKept.size(), before + 2);
        for (std::size_t i = before; i < rowsKept.size(); ++i) {
            QCOMPARE(rowsKept[i].daily, today);
            QVERIFY(rowsKept[i].fromCode);
            QCOMPARE(rowsKept[i].steps, steps);
        }

        mainForm->statsMenuClick();
        TStatisticsForm& stats = *StatisticsForm.get();
        QCOMPARE(stats.dailyStreakLabel->text(), QStringLiteral("今日の問題: 1 日連続"));
        QStringList marks;
        for (int r = 0; r < stats.games->rowCount(); ++r)
            marks << stats.games->index(r, GamesModel::Daily).data().toString();
        // Newest first, each play of the day after the first marked with its number, and the
        // day's first play with the date alone.
        const QString date = QString::fromStdString(today);
        QCOMPARE(marks.mid(0, 2),
                 QStringList({QStringLiteral("%1 (%2回目)").arg(date).arg(playedToday + 2),
                              QStringLiteral("%1 (%2回目)").arg(date).arg(playedToday + 1)}));
        QCOMPARE(marks.count(date), 1);
        QCOMPARE(marks.filter(date).size(), playedToday + 2);
    }

    // A result shown before the shortest is known says it is comparing, and follows it.
    void aShortestThatArrivesLaterFillsTheVerdict() {
        GameResult result;
        result.size = kDailySize;
        result.steps = 30;
        result.fromCode = true;
        result.daily = "2026-12-18";
        QString before, after;
        const auto shown = OnNextModal<TCompleteForm>([&](TCompleteForm* form) {
            before = form->bestTimeLabel->text();
            form->ShowShortest(30);
            after = form->bestTimeLabel->text();
            form->Button1->click();
        });
        CompleteForm->Execute(result, {true, std::nullopt, false});
        QVERIFY(shown->seen);
        QCOMPARE(before, QStringLiteral("最短と比べています"));
        QCOMPARE(after, QStringLiteral("最短達成！"));
    }
};

QTEST_MAIN(DailyTest)
#include "daily_test.moc"
