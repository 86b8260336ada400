// Jobs on a thread of their own: answers and errors come back on the GUI thread, and nothing
// comes back from a job that was cancelled, replaced or outlived by its owner.
#include <sys/resource.h>
#include <unistd.h>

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
BackgroundJob::Then WaitForCancel(const std::atomic<bool>& cancel, std::atomic<bool>& sawIt) {
    while (!cancel.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sawIt = true;
    throw std::runtime_error("cancelled");
}

}  // namespace

class BackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void answerComesBackOnTheGuiThread() {
        BackgroundJob background;
        QThread* workedOn = nullptr;
        QThread* answeredOn = nullptr;
        int answer = 0;
        background.Start(
            [&](const std::atomic<bool>&) -> BackgroundJob::Then {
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
        BackgroundJob background;
        std::string message;
        background.Start(
            [](const std::atomic<bool>&) -> BackgroundJob::Then {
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
        BackgroundJob background;
        std::atomic<bool> sawCancel = false;
        bool failed = false;
        background.Start([&](const std::atomic<bool>& c) { return WaitForCancel(c, sawCancel); },
                         [&failed](std::exception_ptr) { failed = true; });
        background.Cancel();
        QTRY_VERIFY(sawCancel.load());
        QTest::qWait(50);
        QVERIFY(!failed);
    }

    // Starting again cancels the job that runs: only the newer one is answered.
    void newerJobReplacesTheRunningOne() {
        BackgroundJob background;
        std::atomic<bool> sawCancel = false;
        int answers = 0;
        int last = 0;
        background.Start([&](const std::atomic<bool>& c) { return WaitForCancel(c, sawCancel); },
                         [&answers](std::exception_ptr) { ++answers; });
        background.Start(
            [&](const std::atomic<bool>&) -> BackgroundJob::Then {
                return [&] {
                    ++answers;
                    last = 2;
                };
            },
            nullptr);
        QTRY_VERIFY(sawCancel.load());
        QTRY_COMPARE(last, 2);
        QTest::qWait(50);
        QCOMPARE(answers, 1);
    }

    // The older job's error, which comes back after the newer job started, neither reaches its
    // handler nor ends the newer one.
    void aStaleAnswerLeavesTheNewerJobRunning() {
        BackgroundJob background;
        std::atomic<bool> sawCancel = false;
        std::atomic<bool> release = false;
        bool failed = false;
        background.Start([&](const std::atomic<bool>& c) { return WaitForCancel(c, sawCancel); },
                         [&failed](std::exception_ptr) { failed = true; });
        background.Start(
            [&release](const std::atomic<bool>& c) -> BackgroundJob::Then {
                while (!release.load() && !c.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return nullptr;
            },
            nullptr);
        QTRY_VERIFY(sawCancel.load());
        QTest::qWait(50);  // the older error's queued call has come and gone
        QVERIFY(!failed);
        QVERIFY(background.Running());
        release = true;
        QTRY_VERIFY(!background.Running());
    }

    // Starting again does not wait for the cancelled job's thread (it may be deep in work it
    // leaves only at its next look at the flag); Stop waits for that thread too.
    void startDoesNotWaitForTheCancelledThreadButStopDoes() {
        BackgroundJob background;
        std::atomic<bool> release = false;
        std::atomic<bool> releasedInTime = false;
        auto token = std::make_shared<int>(0);
        background.Start(
            [&, token](const std::atomic<bool>& c) -> BackgroundJob::Then {
                while (!c.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (!release.load() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                releasedInTime = release.load();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return nullptr;
            },
            nullptr);
        background.Start([](const std::atomic<bool>&) -> BackgroundJob::Then { return nullptr; },
                         nullptr);
        release = true;  // only now can the first job end
        background.Stop();
        QVERIFY(releasedInTime.load());
        QCOMPARE(token.use_count(), 1L);  // its thread, and what it held, are gone
    }

    // A low job's thread gives way: its nice value is the lowest; a normal one's is the GUI's.
    void aLowJobRunsAtTheLowestPriority() {
        const int gui = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        if (gui >= 19) QSKIP("the test runs at the lowest priority already");
        for (const auto priority :
             {BackgroundJob::Priority::Normal, BackgroundJob::Priority::Low}) {
            BackgroundJob background(priority);
            std::atomic<int> nice = -100;
            background.Start(
                [&nice](const std::atomic<bool>&) -> BackgroundJob::Then {
                    nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
                    return nullptr;
                },
                nullptr);
            QTRY_VERIFY(nice.load() != -100);
            QCOMPARE(nice.load(), priority == BackgroundJob::Priority::Low ? 19 : gui);
        }
    }

    // An owner that goes away (the window closing) cancels and waits for its threads: the job
    // has seen its flag and ended, replaced ones too, and nothing it held is left.
    void endingTheOwnerCancelsAndWaits() {
        std::atomic<int> sawCancel = 0;
        auto token = std::make_shared<int>(0);
        {
            BackgroundJob background;
            const auto job = [&sawCancel,
                              token](const std::atomic<bool>& c) -> BackgroundJob::Then {
                while (!c.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));  // winds down slowly
                ++sawCancel;
                throw std::runtime_error("cancelled");
            };
            background.Start(job, nullptr);
            background.Start(job, nullptr);
        }
        QCOMPARE(sawCancel.load(), 2);
        QCOMPARE(token.use_count(), 1L);
    }
};

}  // namespace plavendo

QTEST_MAIN(plavendo::BackgroundTest)
#include "background_test.moc"
