// The history's figures, run by hand: a database of 100 000 games of mixed sizes (half of them of
// one size), then the time the 成績 window takes to open on that size and to be painted, the time
// a game's strokes are read for its replay, and the time one more game's row takes to be written
// on the GUI thread as a game ends. Medians of a few runs, printed one a line.
//   QT_QPA_PLATFORM=offscreen build/bench/statistics_window_bench [GAMES]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "core/data.h"
#include "core/game_record.h"
#include "core/startup.h"
#include "platform/history_store.h"
#include "ui/app.h"
#include "ui/game_history.h"
#include "ui/main.h"
#include "ui/statistics.h"

using namespace plavendo;

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A 4 x 4 game's strokes of about 60 presses, as long as a real one's text.
std::string SomeMoves(std::mt19937& rnd) {
    std::vector<TimedStroke> strokes;
    std::int64_t at = 0;
    for (int i = 0; i < 60; ++i) {
        at += 200 + rnd() % 600;
        strokes.push_back({{1 + static_cast<int>(rnd() % 4), 1 + static_cast<int>(rnd() % 4)},
                           at,
                           StrokeKind::Player});
    }
    return WriteMoves(strokes);
}

// Rows written straight into the store's table, in one transaction: the store itself writes one
// transaction a game, which would make the set-up the longest part of the run.
void Fill(const QString& file, int games) {
    std::mt19937 rnd(16);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(file);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(
            "INSERT INTO solves (finished_at, width, height, result, steps, time_ms, assisted,"
            " from_code, from_load, start_code, start_steps, optimal, moves)"
            " VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 'P3300062Y', 0, ?, ?)");
        for (int i = 0; i < games; ++i) {
            // Half 4 x 4, the rest spread over the other sizes.
            const int nx = i % 2 == 0 ? 4 : 3 + static_cast<int>(rnd() % 8);
            const int ny = i % 2 == 0 ? 4 : 3 + static_cast<int>(rnd() % 8);
            q.addBindValue(QStringLiteral("2026-12-16T12:00:00.000Z"));
            q.addBindValue(nx);
            q.addBindValue(ny);
            q.addBindValue(rnd() % 10 == 0 ? QStringLiteral("gave_up") : QStringLiteral("solved"));
            q.addBindValue(40 + static_cast<int>(rnd() % 80));
            q.addBindValue(20'000 + static_cast<int>(rnd() % 60'000));
            q.addBindValue(nx * ny <= 16 ? QVariant(40) : QVariant());
            q.addBindValue(QString::fromStdString(SomeMoves(rnd)));
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::atoi(argv[1]) : 100'000;
    QTemporaryDir dir;
    dataDir = dir.path().toStdString();
    LoadSetting();
    LoadHiScore();
    CreateForms();
    GameHistory& history = *mainForm->history;
    if (history.Open(dataDir)) return 1;
    Fill(QDir(dir.path()).filePath(kHistoryFileName), games);

    std::vector<double> open, replay, add;
    for (int run = 0; run < 5; ++run) {
        StatisticsForm->close();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        StatisticsForm->ShowFor({4, 4});
        StatisticsForm->repaint();
        QCoreApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const std::vector<GameRecord> withMoves =
            history.store().ForSize({4, 4}, HistoryStore::Columns::All);
        replay.push_back(t.nsecsElapsed() / 1e6);
        if (withMoves.size() < static_cast<std::size_t>(games / 2)) return 1;
    }
    std::vector<double> read;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const std::vector<GameRecord> rows =
            history.store().ForSize({4, 4}, HistoryStore::Columns::ForTable);
        read.push_back(t.nsecsElapsed() / 1e6);
    }
    std::mt19937 rnd(7);
    for (int i = 0; i < 30; ++i) {
        GameRecord r;
        r.finishedAt = "2026-12-16T12:00:00.000Z";
        r.size = {4, 4};
        r.steps = 60;
        r.timeMs = 40'000;
        r.startCode = "P3300062Y";
        r.moves = SomeMoves(rnd);
        QElapsedTimer t;
        t.start();
        if (history.store().Add(r)) return 1;
        add.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("games %d, of 4 x 4 %d\n", games, StatisticsForm->games->rowCount());
    std::printf("stats window open and painted (4 x 4): median %.1f ms, max %.1f ms\n",
                Median(open), *std::max_element(open.begin(), open.end()));
    std::printf("of which the rows read without strokes: median %.1f ms\n", Median(read));
    std::printf("strokes read for a replay (4 x 4): median %.1f ms\n", Median(replay));
    std::printf("one game's row written: median %.2f ms, max %.2f ms\n", Median(add),
                *std::max_element(add.begin(), add.end()));
    return 0;
}
