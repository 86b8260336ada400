// SIGTERM and SIGINT reach the program and end its event loop cleanly, also once audio has
// started and while a modal dialog runs; the pauses wake on them.
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <thread>

#include "platform/application.h"
#include "platform/media_player.h"
#include "platform/quit_signals.h"
#include "sound_files.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

bool DefaultAction(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

}  // namespace

class QuitSignalsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first, before the program's own handlers exist: the audio library would put its own
    // in their place, which swallow the signal. It does so only over the default action, which
    // the test framework's crash handler has replaced.
    void openingAudioLeavesTheSignalsAlone() {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString wav = dir.filePath(QStringLiteral("short.wav"));
        WriteWav(wav, 0.2);
        MediaPlayer player;
        player.FileName = wav;
        player.Open();
        player.Play();
        QVERIFY(player.IsPlaying());
        QVERIFY(DefaultAction(SIGTERM));
        QVERIFY(DefaultAction(SIGINT));
        player.Close();
    }

    void pauseWakesOnTheSignal() {
        InstallQuitSignals();
        QVERIFY(!QuitRequested());
        QElapsedTimer clock;
        clock.start();
        SleepUnlessQuitting(100);
        QVERIFY2(clock.elapsed() >= 100, "a pause with no signal lasts its time");

        // The signal lands on another thread, as it may in the program (the audio thread).
        std::thread sender([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::raise(SIGTERM);
        });
        clock.restart();
        SleepUnlessQuitting(60000);
        const qint64 slept = clock.elapsed();
        sender.join();
        QVERIFY(QuitRequested());
        QVERIFY2(slept < 30000, qPrintable(QString::number(slept)));
        // Once the signal has come, later pauses are skipped.
        clock.restart();
        SleepUnlessQuitting(60000);
        QVERIFY(clock.elapsed() < 30000);

        // The loop's share of that signal, so the next test sees only its own.
        QCoreApplication::processEvents();
    }

    void signalEndsTheLoopWithZero_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("inModal");
        QTest::newRow("SIGTERM") << SIGTERM << false;
        QTest::newRow("SIGINT") << SIGINT << false;
        QTest::newRow("SIGTERM in a modal dialog") << SIGTERM << true;
        QTest::newRow("SIGINT in a modal dialog") << SIGINT << true;
    }

    void signalEndsTheLoopWithZero() {
        QFETCH(int, signal);
        QFETCH(bool, inModal);
        bool modalShown = false;
        bool modalReturned = false;
        QTimer::singleShot(0, qApp, [&] {
            if (!inModal) {
                std::raise(signal);
                return;
            }
            QMessageBox box(QMessageBox::Information, QStringLiteral("情報"),
                            QStringLiteral("待っています"));
            QTimer::singleShot(50, &box, [&] {
                modalShown = box.isVisible();
                std::raise(signal);
            });
            box.exec();
            modalReturned = true;
        });
        // Ends a loop that the signal failed to end, so a fault fails the test instead of hanging
        // it.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        watchdog.start(20000);
        QCOMPARE(QCoreApplication::exec(), 0);
        if (inModal) {
            QVERIFY(modalShown);
            QVERIFY(modalReturned);
        }
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    QuitSignalsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "quit_signals_test.moc"
