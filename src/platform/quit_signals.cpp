// The quit signals: the handler only sets a flag and writes a byte into a pipe; the event loop
// watches the pipe and leaves, and the pauses wait on it, so the program ends from a place where
// nothing is half done.
#include "platform/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <chrono>
#include <thread>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace plavendo {

namespace {

// Set from the handler, on whatever thread the signal lands on.
std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

#if defined(Q_OS_UNIX)
int wakeRead = -1;
int wakeWrite = -1;

void OnQuitSignal(int) {
    const int savedErrno = errno;
    quitRequested.store(true);
    const char byte = 1;
    // A full pipe already holds a byte for the loop to find.
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
    errno = savedErrno;
}

bool MakeWakePipe() {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    for (const int fd : fds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    wakeRead = fds[0];
    wakeWrite = fds[1];
    return true;
}

void DrainWakePipe() {
    char buffer[64];
    while (::read(wakeRead, buffer, sizeof buffer) > 0) {
    }
}
#endif

}  // namespace

void InstallQuitSignals() {
#if defined(Q_OS_UNIX)
    if (wakeRead >= 0 || !MakeWakePipe()) return;
    auto* notifier =
        new QSocketNotifier(wakeRead, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        DrainWakePipe();
        // exit, not quit: quit would first ask every window to close, and the main window asks
        // its question during a game. exit also ends a modal dialog's loop that runs meanwhile.
        QCoreApplication::exit(0);
    });

    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
#endif
}

bool QuitRequested() { return quitRequested.load(); }

void SleepUnlessQuitting(int ms) {
    if (QuitRequested()) return;
    if (ms <= 0) {
        std::this_thread::yield();
        return;
    }
#if defined(Q_OS_UNIX)
    if (wakeRead >= 0) {
        // The byte stays in the pipe for the event loop; the flag tells a wake-up from a signal
        // that another handler caught.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        pollfd wake{wakeRead, POLLIN, 0};
        while (!QuitRequested()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || ::poll(&wake, 1, static_cast<int>(left.count())) > 0) return;
        }
        return;
    }
#endif
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace plavendo
