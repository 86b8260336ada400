// Jobs on a thread of their own: answers and errors come back on the GUI thread, and nothing
// comes back from a job that was cancelled, replaced or outlived by its owner.
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/background.h"

namespace plavendo {

namespace {

// Spins until its flag goes up, as the solver does; says whether it saw the flag.
TBackgroundJob::Then WaitForCancel(const std::atomic<bool>& cancel, std::atomic<bool>& sawIt) {
    while (!cancel.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sawIt = true;
    throw std::runtime_error("cancelled");
}

}  // namespace

class BackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void answerComesBackOnTheGuiThread() {
        TBackgroundJob background;
        QThread* workedOn = nullptr;
        QThread* answeredOn = nullptr;
        int answer = 0;
        background.Start(
            [&](const std::atomic<bool>&) -> TBackgroundJob::Then {
                workedOn = QThread::currentThread();
                const int computed = 6 * 7;
                return [&answer, &answeredOn, computed] {
                    answer = computed;
                    answeredOn = QThread::currentThread();
                };
            },
            nullptr);
        QVERIFY(background.Running());
        QTRY_COMPARE(answer, 42);
        QVERIFY(!background.Running());
        QVERIFY(workedOn != QThread::currentThread());
        QCOMPARE(answeredOn, QThread::currentThread());
    }

    void errorComesBackOnTheGuiThread() {
        TBackgroundJob background;
        std::string message;
        background.Start(
            [](const std::atomic<bool>&) -> TBackgroundJob::Then {
                throw std::runtime_error("no way");
            },
            [&message](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::runtime_error& e) {
                    message = e.what();
                }
            });
        QTRY_COMPARE(message, std::string("no way"));
        QVERIFY(!background.Running());
    }

    // A cancelled job sees its flag, and neither its answer nor its error arrives.
    void cancelledJobIsNeverAnswered() {
        TBackgroundJob background;
        std::atomic<bool> sawCancel = false;
        bool failed = false;
        background.Start([&](const std::atomic<bool>& c) { return WaitForCancel(c, sawCancel); },
                         [&failed](std::exception_ptr) { failed = true; });
        background.Cancel();
        QVERIFY(!background.Running());
        QTRY_VERIFY(sawCancel.load());
        QTest::qWait(50);
        QVERIFY(!failed);
    }

    // Starting again cancels the job that runs: only the newer one is answered.
    void newerJobReplacesTheRunningOne() {
        TBackgroundJob background;
        std::atomic<bool> sawCancel = false;
        int answers = 0;
        int last = 0;
        background.Start([&](const std::atomic<bool>& c) { return WaitForCancel(c, sawCancel); },
                         [&answers](std::exception_ptr) { ++answers; });
        background.Start(
            [&](const std::atomic<bool>&) -> TBackgroundJob::Then {
                return [&] {
                    ++answers;
                    last = 2;
                };
            },
            nullptr);
        QVERIFY(sawCancel.load());  // the older one had wound down before the newer began
        QTRY_COMPARE(last, 2);
        QTest::qWait(50);
        QCOMPARE(answers, 1);
    }

    // An owner that goes away (the window closing) cancels and waits; no answer reaches it.
    void endingTheOwnerCancelsAndWaits() {
        std::atomic<bool> sawCancel = false;
        auto answered = std::make_shared<bool>(false);
        {
            TBackgroundJob background;
            background.Start(
                [&](const std::atomic<bool>& c) { return WaitForCancel(c, sawCancel); },
                [answered](std::exception_ptr) { *answered = true; });
        }
        QVERIFY(sawCancel.load());
        QTest::qWait(50);
        QVERIFY(!*answered);
    }
};

}  // namespace plavendo

QTEST_MAIN(plavendo::BackgroundTest)
#include "background_test.moc"
