// The helper that answers modal windows for the window tests: it acts on the window, closes what
// the action leaves open, and fails a test whose window never came. The failing cases run as
// probes in a child process, since their failure is what is checked.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <chrono>
#include <memory>
#include <optional>
#include <source_location>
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

    // Closes the window if nothing else has after a long while, so that a watch which missed it
    // fails the test instead of holding it in exec() until the test's time limit. The flag says
    // whether it had to.
    static std::shared_ptr<bool> Watchdog(QWidget* window) {
        auto fired = std::make_shared<bool>(false);
        QTimer::singleShot(20000, window, [window, fired] {
            if (!window->isVisible()) return;
            *fired = true;
            window->close();
        });
        return fired;
    }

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
        const auto watchdog = Watchdog(&box);
        box.exec();
        QVERIFY2(!*watchdog, "closed by the watchdog, not by the watch");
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

    // The one result dialog is shown again a game later, maybe within the grace of the watch
    // that answered it, maybe after that watch is gone: that showing is another watch's.
    void aShowingTheActionClosedIsLeftAloneWhenShownAgain_data() {
        QTest::addColumn<bool>("watchGone");
        QTest::newRow("watch still there") << false;
        QTest::newRow("watch gone") << true;
    }

    void aShowingTheActionClosedIsLeftAloneWhenShownAgain() {
        QFETCH(bool, watchGone);
        QDialog dialog;
        constexpr std::chrono::milliseconds grace(50);
        std::unique_ptr<ModalWatch> watch;
        watch = std::make_unique<ModalWatch>(
            [&dialog](QWidget* window) { return window == &dialog; },
            [&dialog](QWidget*) { dialog.accept(); }, ModalWatch::Times::Next, grace,
            std::source_location::current());
        const auto watchdog = Watchdog(&dialog);
        dialog.exec();
        QVERIFY(!*watchdog);
        QVERIFY((*watch)->seen);
        if (watchGone) watch.reset();

        dialog.open();
        // Started after the grace and longer: it fires after the grace's end, however late.
        bool pastGrace = false;
        QTimer::singleShot(grace * 4, &dialog, [&pastGrace] { pastGrace = true; });
        QTRY_VERIFY(pastGrace);
        QVERIFY(dialog.isVisible());
        if (!watchGone) QVERIFY(!(*watch)->forced);
        dialog.reject();
    }

    // Nothing a test opened stays up after it: a watch that ends within its grace closes what
    // its action left open there and then.
    void aWatchThatEndsWithinItsGraceClosesWhatIsLeftOpen() {
        QDialog dialog;
        std::unique_ptr<ModalWatch> watch;
        watch = std::make_unique<ModalWatch>(
            [&dialog](QWidget* window) { return window == &dialog; }, [](QWidget*) {},
            ModalWatch::Times::Next, std::chrono::minutes(1), std::source_location::current());
        dialog.open();
        QTRY_VERIFY((*watch)->seen);
        QVERIFY(dialog.isVisible());
        watch.reset();
        QVERIFY(!dialog.isVisible());
    }

    void runShownClosesAtOnceWhatIsLeftOpen() {
        QDialog dialog;
        bool shownWhileRunning = false;
        std::optional<bool> shownAfterward;  // at the first timer after the action
        const bool leftOpen = RunShown(
            &dialog, [&] { dialog.exec(); },
            [&] {
                shownWhileRunning = dialog.isVisible();
                QTimer::singleShot(0, &dialog, [&] { shownAfterward = dialog.isVisible(); });
            });
        QVERIFY(leftOpen);
        QVERIFY(shownWhileRunning);
        QVERIFY(!dialog.isVisible());
        QTRY_VERIFY(shownAfterward.has_value());
        QVERIFY2(!*shownAfterward, "closed at once, not after a grace");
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
