// The result dialog with the record it writes, and the high-score list.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <filesystem>
#include <memory>
#include <source_location>

#include "core/data.h"
#include "core/errors.h"
#include "core/startup.h"
#include "modal.h"
#include "platform/fonts.h"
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

}  // namespace

class ResultsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;

    struct Shown {
        QString course, record, message;
    };

    // Ends a game of the current size in s steps and reads the dialog as the player sees it.
    Shown Complete(TCompleteForm& form, std::int32_t s) {
        steps = s;
        Shown shown;
        bool closedByOk = false;
        const auto visit = OnNextModal<TCompleteForm>([&shown, &closedByOk](TCompleteForm* d) {
            shown = {d->courceLabel->text(), d->recordLabel->text(), d->msgLabel->text()};
            closedByOk = PressOk(d, d->Button1);
        });
        form.Execute();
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

    void resultDialogLooksAndClosesOnlyByOk() {
        TCompleteForm form;
        QCOMPARE(form.size(), QSize(278, 235));
        QCOMPARE(form.windowTitle(), QString("完成！！！"));
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!form.Button1->isDefault() && !form.Button1->autoDefault());

        setting.NX = 3;
        setting.NY = 10;
        steps = 5;
        bool openAfterEsc = false;
        QPoint at;
        bool closedByOk = false;
        const auto visit = OnNextModal<TCompleteForm>([&](TCompleteForm* d) {
            at = d->pos();
            QTest::keyClick(d, Qt::Key_Escape);
            openAfterEsc = d->isVisible();
            closedByOk = PressOk(d, d->Button1);
        });
        form.Execute();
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
        QCOMPARE(ListedLines(list), QStringList{QString::fromUtf8(" 4×3 　      57")});
        QCOMPARE(list.size(), QSize(218, 213));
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
            shown = {d->courceLabel->text(), d->recordLabel->text(), d->msgLabel->text()};
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        steps = 57;
        try {
            form.Execute();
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
        steps = 30;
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
                complete.Execute();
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
