// The result dialog with the record it writes, and the high-score list.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <filesystem>
#include <memory>
#include <source_location>

#include "core/best_times.h"
#include "core/data.h"
#include "core/errors.h"
#include "core/formats.h"
#include "core/game.h"
#include "core/startup.h"
#include "modal.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "platform/stored_records.h"
#include "qt_data_folder.h"
#include "ui/complete.h"
#include "ui/hiscore.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

// Clicks the dialog's OK and says whether that alone closed it, before any forced close could.
bool PressOk(QDialog* dialog, QPushButton* ok) {
    QTest::mouseClick(ok, Qt::LeftButton);
    return !dialog->isVisible();
}

// A dialog that never opened, or that OK did not close, fails the test at the caller's line.
void ExpectClosedByOk(const ModalWatch& visit, bool closedByOk,
                      std::source_location at = std::source_location::current()) {
    const char* fault = !visit->seen  ? "the dialog never opened"
                        : !closedByOk ? "OK did not close the dialog"
                                      : nullptr;
    if (fault) QTest::qFail(fault, at.file_name(), static_cast<int>(at.line()));
}

// The stored entry of nx × ny, read from score.dat itself.
qint32 StoredScore(int nx, int ny) {
    QFile f(QString::fromStdString(DataFile(kScoreFileName).string()));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = f.readAll();
    if (bytes.size() != 256) return -2;
    qint32 v = 0;
    std::memcpy(&v, bytes.constData() + ((ny - 3) * 8 + (nx - 3)) * 4, 4);
    return qFromLittleEndian(v);
}

// The best time of nx × ny as Plavendo.ini holds it; an empty text when it holds none.
QString StoredBestTime(int nx, int ny) {
    const QSettings ini(QString::fromStdString(DataFile(kIniFileName).string()),
                        QSettings::IniFormat);
    return ini.value(QStringLiteral("BestTime/%1x%2").arg(nx).arg(ny)).toString();
}

// Finishes a game of the settings' size in s steps and ms milliseconds as the program does: the
// game judges the records (score.dat and Plavendo.ini) and hands on its result.
GameResult Finish(std::int32_t s, std::int64_t ms, bool assisted = false) {
    std::int64_t now = 0;
    Game g([&now] { return now; }, std::make_shared<StoredRecords>());
    const int nx = setting.NX, ny = setting.NY;
    // The gap one cell above its home, s - 1 steps played.
    SavedGame saved{nx, ny, {}, {nx, ny - 1}, s - 1};
    ResetBoard(saved.board, nx, ny);
    std::swap(saved.board.at(ny, nx), saved.board.at(ny - 1, nx));
    g.Load(saved, 0, assisted);
    g.BeginPlay();
    now = ms;
    std::optional<GameResult> result;
    g.completed.Connect([&result](const GameResult& r) { result = r; });
    const std::optional<Move> last = g.MoveAt({nx, ny});
    if (!last || !g.Play(*last) || !result) throw std::logic_error("the game did not complete");
    return *result;
}

}  // namespace

class ResultsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;

    struct Shown {
        QString course, record, message, time, best;
    };

    // Ends a game of the current size in s steps and ms milliseconds and reads the dialog as the
    // player sees it.
    Shown Complete(TCompleteForm& form, std::int32_t s, std::int64_t ms = 60000) {
        const GameResult result = Finish(s, ms);
        Shown shown;
        bool closedByOk = false;
        const auto visit = OnNextModal<TCompleteForm>([&shown, &closedByOk](TCompleteForm* d) {
            shown = {d->courceLabel->text(), d->recordLabel->text(), d->msgLabel->text(),
                     d->timeLabel->text(), d->bestTimeLabel->text()};
            closedByOk = PressOk(d, d->Button1);
        });
        form.Execute(result);
        ExpectClosedByOk(visit, closedByOk);
        return shown;
    }

    QStringList ListedLines(THiScoreForm& form) {
        QStringList lines;
        bool closedByOk = false;
        const auto visit = OnNextModal<THiScoreForm>([&lines, &closedByOk](THiScoreForm* d) {
            for (int i = 0; i < d->ListBox1->count(); ++i) lines << d->ListBox1->item(i)->text();
            closedByOk = PressOk(d, d->Button1);
        });
        form.Execute();
        ExpectClosedByOk(visit, closedByOk);
        return lines;
    }

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void init() {
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        ClearHiScore();
        bestTimes = {};
        ForgetIniWriteFailure();
    }

    // The time row under the four labels, and the best time kept per size in Plavendo.ini.
    void resultDialogShowsTheTimeAndKeepsTheBest() {
        setting.NX = 4;
        setting.NY = 3;
        TCompleteForm form;
        struct Row {
            std::int64_t ms;
            const char *time, *best, *stored;
        };
        const Row rows[] = {
            {83250, "タイム 1:23.2", "ベストタイム！", "83250"},  // first
            {80000, "タイム 1:20.0", "ベストタイム！", "80000"},  // better
            {80000, "タイム 1:20.0", "", "80000"},                // tie
            {90050, "タイム 1:30.0", "", "80000"},                // worse
        };
        for (const Row& row : rows) {
            const Shown shown = Complete(form, 57, row.ms);
            QCOMPARE(shown.time, QString::fromUtf8(row.time));
            QCOMPARE(shown.best, QString::fromUtf8(row.best));
            QCOMPARE(StoredBestTime(4, 3), QString::fromUtf8(row.stored));
        }
        QCOMPARE(bestTimes.at(4, 3), std::int64_t{80000});
        QCOMPARE(StoredBestTime(3, 4), QString());

        // A game the program helped to finish says so and never counts, however good.
        const GameResult helped = Finish(5, 1000, true);
        QString message, best;
        const auto visit = OnNextModal<TCompleteForm>([&](TCompleteForm* d) {
            message = d->msgLabel->text();
            best = d->bestTimeLabel->text();
            QVERIFY(QFontMetrics(d->bestTimeLabel->font()).horizontalAdvance(best) <= 249);
            d->Button1->click();
        });
        form.Execute(helped);
        QVERIFY(visit->seen);
        QCOMPARE(message, QStringLiteral("ヒント使用"));
        QCOMPARE(best, QStringLiteral("ヒントを使ったゲームは記録しません"));
        QCOMPARE(StoredBestTime(4, 3), QStringLiteral("80000"));
        QCOMPARE(StoredScore(4, 3), 57);
        QCOMPARE(hiScore.at(4, 3), 57);
    }

    // Small boards show the length of a shortest solution in a row of its own, below the time
    // rows: "不明" while it is not known, filled in when it arrives while the dialog is open.
    void resultDialogShowsTheShortestOnSmallBoards() {
        setting.NX = 3;
        setting.NY = 3;
        const GameResult result = Finish(40, 60000);
        TCompleteForm form;
        QString pending, known;
        QRect row, ok;
        QSize size;
        const auto visit = OnNextModal<TCompleteForm>([&](TCompleteForm* d) {
            pending = d->shortestLabel->text();
            row = d->shortestLabel->geometry();
            ok = d->Button1->geometry();
            size = d->size();
            d->ShowShortest(22);
            known = d->shortestLabel->text();
            d->Button1->click();
        });
        form.Execute(result, {true, std::nullopt});
        QVERIFY(visit->seen);
        QCOMPARE(pending, QStringLiteral("最短 不明"));
        QCOMPARE(known, QStringLiteral("最短 22 ステップ"));
        QCOMPARE(row, QRect(16, 296, 249, 33));
        QCOMPARE(ok, QRect(104, 344, 75, 25));
        QCOMPARE(size, QSize(278, 379));

        // A board too large to know it: no row, and the dialog as without it.
        const auto again = OnNextModal<TCompleteForm>([&](TCompleteForm* d) {
            QVERIFY(!d->shortestLabel->isVisible());
            size = d->size();
            d->Button1->click();
        });
        form.Execute(result, {false, std::nullopt});
        QVERIFY(again->seen);
        QCOMPARE(size, QSize(278, 331));
    }

    // The four labels and OK keep their sizes and the labels their places; the time rows come
    // under them and the dialog grows down by them, OK with it.
    void resultDialogGrowsDownForTheTime() {
        TCompleteForm form;
        QCOMPARE(form.Label1->geometry(), QRect(32, 8, 223, 33));
        QCOMPARE(form.courceLabel->geometry(), QRect(32, 56, 217, 33));
        QCOMPARE(form.recordLabel->geometry(), QRect(24, 104, 233, 33));
        QCOMPARE(form.msgLabel->geometry(), QRect(16, 152, 249, 33));
        QCOMPARE(form.timeLabel->geometry(), QRect(16, 200, 249, 33));
        QCOMPARE(form.bestTimeLabel->geometry(), QRect(16, 248, 249, 33));
        QCOMPARE(form.Button1->geometry(), QRect(104, 296, 75, 25));
        QCOMPARE(form.size(), QSize(278, 331));
        QCOMPARE(form.timeLabel->font(), form.msgLabel->font());
        QCOMPARE(form.timeLabel->alignment(), Qt::AlignCenter);
        // The longest texts fit their rows in the face that stands in for the design's.
        const QFontMetrics m(form.timeLabel->font());
        QVERIFY(m.horizontalAdvance(QStringLiteral("ベストタイム！")) <= 249);
        QVERIFY(m.horizontalAdvance(QStringLiteral("タイム 75:03.9")) <= 249);
    }

    // The best time stands in its own column after the 16 bytes of the step record, right-aligned
    // under its header; a size with no time keeps its step line alone, a time with no step record
    // gives no line.
    void highScoreListShowsBestTimesInTheirColumn() {
        hiScore.at(4, 3) = 57;
        hiScore.at(3, 10) = 12;
        bestTimes.at(4, 3) = 83250;
        bestTimes.at(5, 5) = 10000;  // no step record: no line
        THiScoreForm form;
        const QStringList expected{
            QString::fromUtf8(" 3×10　      12"),
            QString::fromUtf8(" 4×3 　      57        1:23.2"),
        };
        QCOMPARE(ListedLines(form), expected);

        QCOMPARE(form.Label1->text(), QStringLiteral("コース　最小記録"));
        QCOMPARE(form.Label1->geometry(), QRect(34, 16, 128, 16));
        QCOMPARE(form.timeHeader->text(), QStringLiteral("ベストタイム"));
        QCOMPARE(form.timeHeader->font(), form.Label1->font());
        // The header starts where the time column's blanks end and ends where the times do.
        const QFontMetrics m(form.ListBox1->font());
        const int cell = m.horizontalAdvance(QLatin1Char('0'));
        QCOMPARE(form.timeHeader->x(), form.Label1->x() + 18 * cell);
        QCOMPARE(m.horizontalAdvance(form.timeHeader->text()), 12 * cell);
        QVERIFY(form.timeHeader->width() >= 12 * cell);
        // The list and the window widen by the column; OK stays centred.
        QCOMPARE(form.ListBox1->geometry(), QRect(32, 32, 153 + 16 * cell, 132));
        QCOMPARE(form.size(), QSize(218 + 16 * cell, 213));
        QCOMPARE(form.Button1->size(), QSize(75, 25));
        QVERIFY(qAbs(form.Button1->geometry().center().x() - form.width() / 2) <= 1);
        const int widest = m.horizontalAdvance(expected[1]);
        QVERIFY(widest <= form.ListBox1->viewport()->width());
    }

    void resultDialogRecordsEachKindOfResult() {
        setting.NX = 4;
        setting.NY = 3;
        TCompleteForm form;

        struct Row {
            std::int32_t steps;
            const char* message;
            qint32 stored;
        };
        const Row rows[] = {
            {57, "初めてのクリア", 57},
            {60, "", 57},
            {57, "タイ記録です", 57},
            {40, "祝！新記録", 40},
        };
        for (const Row& row : rows) {
            const Shown shown = Complete(form, row.steps);
            QCOMPARE(shown.course, QString("4 x 3 コース"));
            QCOMPARE(shown.record, QString::number(row.steps) + " ステップ");
            QCOMPARE(shown.message, QString::fromUtf8(row.message));
            QCOMPARE(StoredScore(4, 3), row.stored);
            QCOMPARE(hiScore.at(4, 3), row.stored);
        }
        QCOMPARE(StoredScore(3, 4), 0);
    }

    // Another copy on the same folder, started before this one, finished 3 × 3 first: the
    // dialog tells whether this game set the record, and score.dat keeps the better one.
    void resultDialogCountsTheRecordOfAnotherCopy() {
        setting.NX = setting.NY = 3;
        LoadHiScore();  // this copy starts with no record of 3 × 3
        HiScore other;
        other.at(3, 3) = 16;
        const ScoreBytes bytes = EncodeScore(other);
        QFile f(QString::fromStdString(DataFile(kScoreFileName).string()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        f.close();

        TCompleteForm form;
        QCOMPARE(Complete(form, 24).message, QString());
        QCOMPARE(StoredScore(3, 3), 16);
        QCOMPARE(Complete(form, 16).message, QString("タイ記録です"));
        QCOMPARE(Complete(form, 12).message, QString("祝！新記録"));
        QCOMPARE(StoredScore(3, 3), 12);
    }

    // A time beyond what the clock keeps is shown but never becomes a best nobody could beat.
    void resultDialogKeepsNoTimeBeyondTheClock() {
        setting.NX = setting.NY = 3;
        TCompleteForm form;
        QCOMPARE(Complete(form, 20, 9223372036854775000).best, QString());
        QCOMPARE(StoredBestTime(3, 3), QString());
        QCOMPARE(bestTimes.at(3, 3), std::int64_t{0});
    }

    void resultDialogLooksAndClosesOnlyByOk() {
        TCompleteForm form;
        QCOMPARE(form.size(), QSize(278, 331));
        QCOMPARE(form.windowTitle(), QString("完成！！！"));
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!form.Button1->isDefault() && !form.Button1->autoDefault());

        setting.NX = 3;
        setting.NY = 10;
        const GameResult result = Finish(5, 1000);
        bool openAfterEsc = false;
        QPoint at;
        bool closedByOk = false;
        const auto visit = OnNextModal<TCompleteForm>([&](TCompleteForm* d) {
            at = d->pos();
            QTest::keyClick(d, Qt::Key_Escape);
            openAfterEsc = d->isVisible();
            closedByOk = PressOk(d, d->Button1);
        });
        form.Execute(result);
        ExpectClosedByOk(visit, closedByOk);
        QVERIFY(openAfterEsc);
        QVERIFY(!visit->forced);
        QCOMPARE(at, QPoint(351, 235));
    }

    void highScoreListLinesInBoardOrder() {
        hiScore.at(10, 3) = 34;
        hiScore.at(4, 3) = 57;
        hiScore.at(3, 10) = 12345678;
        THiScoreForm form;
        // "%2d×%-2d　%8d": the count right-aligned in eight places after an ideographic space.
        const QStringList expected{
            QString::fromUtf8(" 3×10　12345678"),
            QString::fromUtf8(" 4×3 　      57"),
            QString::fromUtf8("10×3 　      34"),
        };
        QCOMPARE(ListedLines(form), expected);
        QCOMPARE(form.ListBox1->visualItemRect(form.ListBox1->item(0)).height(), 16);

        // Opened again with no records, the list is empty: nothing of the last opening stays.
        ClearHiScore();
        QCOMPARE(ListedLines(form), QStringList());
    }

    void highScoreListAfterAFirstClear() {
        setting.NX = 4;
        setting.NY = 3;
        TCompleteForm result;
        Complete(result, 57);
        THiScoreForm list;
        QCOMPARE(ListedLines(list),
                 QStringList{QString::fromUtf8(" 4×3 　      57        1:00.0")});
        QCOMPARE(list.size(), QSize(218 + 128, 213));
    }

    // A score file that cannot be written costs the player neither the result nor the record:
    // the error comes first, then the result as usual, and the next good save writes the record.
    void failedScoreWriteShowsTheErrorThenTheResult() {
        setting.NX = 4;
        setting.NY = 3;
        const std::filesystem::path file = DataFile(kScoreFileName);
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);  // cannot be written as a file
        TCompleteForm form;
        BoxAnswerer boxes;
        qsizetype boxesBeforeResult = -1;
        Shown shown;
        const auto visit = OnNextModal<TCompleteForm>([&](TCompleteForm* d) {
            boxesBeforeResult = boxes.texts.size();
            shown = {d->courceLabel->text(), d->recordLabel->text(), d->msgLabel->text(),
                     d->timeLabel->text(), d->bestTimeLabel->text()};
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        try {
            form.Execute(Finish(57, 1000));
        } catch (const PlavendoError& e) {
            QFAIL(qPrintable(QStringLiteral("the result was abandoned: ") + e.what()));
        }
        QVERIFY(visit->seen);
        QVERIFY(!visit->forced);
        QCOMPARE(boxesBeforeResult, 1);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(QStringLiteral("score.dat")), qPrintable(boxes.texts[0]));
        QCOMPARE(shown.course, QString("4 x 3 コース"));
        QCOMPARE(shown.record, QString("57 ステップ"));
        QCOMPARE(shown.message, QString("初めてのクリア"));
        QCOMPARE(hiScore.at(4, 3), 57);

        std::filesystem::remove(file);
        QCOMPARE(Complete(form, 60).message, QString());  // judged against the kept record
        QCOMPARE(StoredScore(4, 3), 57);
    }

    // Each opens at its own place every time, wherever the player moved it the time before.
    void dialogsOpenAtTheirPlaceEveryTime_data() {
        QTest::addColumn<bool>("result");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("result") << true << QPoint(351, 235);
        QTest::newRow("high score") << false << QPoint(333, 253);
    }

    void dialogsOpenAtTheirPlaceEveryTime() {
        QFETCH(bool, result);
        QFETCH(QPoint, place);
        setting.NX = setting.NY = 5;
        const GameResult finished = Finish(30, 1000);
        TCompleteForm complete;
        THiScoreForm list;
        QDialog* dialog = result ? static_cast<QDialog*>(&complete) : &list;
        QPushButton* ok = result ? complete.Button1 : list.Button1;
        const QPoint elsewhere = place + QPoint(120, 90);
        for (int opening = 1; opening <= 2; ++opening) {
            QPoint at, moved;
            bool closedByOk = false;
            const auto visit = OnNextModal<QDialog>([&](QDialog* d) {
                at = d->pos();
                d->move(elsewhere);
                moved = d->pos();
                closedByOk = PressOk(d, ok);
            });
            if (result) {
                complete.Execute(finished);
            } else {
                list.Execute();
            }
            ExpectClosedByOk(visit, closedByOk);
            QCOMPARE(at, place);
            QCOMPARE(moved, elsewhere);
            QCOMPARE(dialog->pos(), elsewhere);  // closed where the player left it
        }
    }
};

QTEST_MAIN(ResultsTest)
#include "results_test.moc"
