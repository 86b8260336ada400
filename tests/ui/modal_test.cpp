// The helper that answers modal windows for the window tests: it acts on the window, closes what
// the action leaves open, and fails a test whose window never came. The failing cases run as
// probes in a child process, since their failure is what is checked.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <string_view>

#include "modal.h"

using namespace plavendo::test_support;

namespace {

constexpr char kNeverCame[] = "the modal window never came";

}  // namespace

// Each is expected to fail, except the cancelled watch; run only as a child process.
class Probes : public QObject {
    Q_OBJECT

private slots:
    void nextModalNeverComes() {
        const auto watch = OnNextModal<QMessageBox>([](QMessageBox*) {});
        QTest::qWait(50);
    }

    void shownDialogNeverComes() {
        QDialog dialog;
        RunShown(
            &dialog, [] { QTest::qWait(50); }, [] {});
    }

    void cancelledWatchIsNotExpected() {
        auto watch = OnNextModal<QMessageBox>([](QMessageBox*) {});
        QTest::qWait(50);
        watch.Cancel();
    }

    // Another window holds the test in its exec(): given up on, the watch closes it.
    void otherWindowInTheWay() {
        const auto watch = OnNextModal<QFileDialog>([](QFileDialog*) {});
        QMessageBox box(QMessageBox::Information, QStringLiteral("情報"), QStringLiteral("邪魔"));
        box.exec();
    }
};

class ModalTest : public QObject {
    Q_OBJECT

    // Runs one probe in a child process; gives its exit code and what it printed.
    static std::pair<int, QString> Probe(const QString& name) {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe"), name});
        if (!child.waitForFinished(20000)) {
            child.kill();
            child.waitForFinished();
            return {-1, QStringLiteral("the probe did not end")};
        }
        return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2,
                QString::fromLocal8Bit(child.readAll())};
    }

private slots:
    void actsOnTheWindowAndClosesWhatTheActionLeavesOpen() {
        QString shownText;
        const auto watch = OnNextModal<QMessageBox>([&](QMessageBox* box) {
            shownText = box->text();  // and leaves it open
        });
        QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), QStringLiteral("開いたまま"));
        QElapsedTimer clock;
        clock.start();
        box.exec();
        QVERIFY2(clock.elapsed() < 10000, "closed by the watch, not by the test's watchdog");
        QVERIFY(!box.isVisible());
        QCOMPARE(shownText, QStringLiteral("開いたまま"));
        QVERIFY(watch->seen);
        QVERIFY(watch->forced);
        QCOMPARE(watch->title, QStringLiteral("警告"));
        QCOMPARE(watch->text, QStringLiteral("開いたまま"));
        QCOMPARE(watch->icon, QMessageBox::Warning);
    }

    void anAnswerTheActionGaveIsNotForced() {
        QMessageBox box(QMessageBox::Information, QStringLiteral("情報"), QStringLiteral("答える"));
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        const auto watch = OnNextModal<QMessageBox>([ok](QMessageBox*) { ok->click(); });
        box.exec();
        QVERIFY(watch->seen);
        QVERIFY(!watch->forced);
        QCOMPARE(box.clickedButton(), ok);
    }

    void runShownClosesAtOnceWhatIsLeftOpen() {
        QDialog dialog;
        bool shownWhileRunning = false;
        QElapsedTimer clock;
        clock.start();
        const bool leftOpen = RunShown(
            &dialog, [&] { dialog.exec(); }, [&] { shownWhileRunning = dialog.isVisible(); });
        QVERIFY(leftOpen);
        QVERIFY(shownWhileRunning);
        QVERIFY(!dialog.isVisible());
        QVERIFY2(clock.elapsed() < 1500, "closed at once, not after a grace");
        QVERIFY(!RunShown(
            &dialog, [&] { dialog.exec(); }, [&] { dialog.accept(); }));
    }

    void boxAnswererAnswersEveryBoxInOrderWithItsDefault() {
        BoxAnswerer boxes;
        QMessageBox first(QMessageBox::Information, QStringLiteral("情報"), QStringLiteral("一"));
        QPushButton* no = first.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::ActionRole);
        first.addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
        first.setDefaultButton(no);
        first.exec();
        QMessageBox second(QMessageBox::Critical, QStringLiteral("エラー"), QStringLiteral("二"));
        second.exec();
        QCOMPARE(first.clickedButton(), no);
        QCOMPARE(boxes.texts, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
        QCOMPARE(boxes.icons,
                 (QList<QMessageBox::Icon>{QMessageBox::Information, QMessageBox::Critical}));
        QCOMPARE(boxes.titles, (QStringList{QStringLiteral("情報"), QStringLiteral("エラー")}));
    }

    void aWindowThatNeverComesFailsTheTest_data() {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("fails");
        QTest::newRow("next modal window") << "nextModalNeverComes" << true;
        QTest::newRow("shown dialog") << "shownDialogNeverComes" << true;
        QTest::newRow("another window in the way") << "otherWindowInTheWay" << true;
        QTest::newRow("cancelled: no longer expected") << "cancelledWatchIsNotExpected" << false;
    }

    void aWindowThatNeverComesFailsTheTest() {
        QFETCH(QString, probe);
        QFETCH(bool, fails);
        const auto [code, output] = Probe(probe);
        QVERIFY2(code >= 0, qPrintable(output));
        QCOMPARE(code != 0, fails);
        QCOMPARE(output.contains(QString::fromLatin1(kNeverCame)), fails);
        QVERIFY2(output.contains(QStringLiteral("Totals: ")), qPrintable(output));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::string_view(argv[1]) == "--probe") {
        Probes probes;
        char* args[] = {argv[0], argv[2]};
        return QTest::qExec(&probes, 2, args);
    }
    ModalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "modal_test.moc"
