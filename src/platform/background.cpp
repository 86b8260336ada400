// A background job's worker threads: started, cancelled, joined, answered on the GUI thread.
#include "platform/background.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QMetaObject>
#include <algorithm>
#include <utility>

namespace plavendo {

BackgroundJob::~BackgroundJob() { Stop(); }

void BackgroundJob::Stop() {
    Cancel();
    Reap(true);
}

void BackgroundJob::Reap(bool all) {
    std::erase_if(workers_, [all](Worker& w) {
        if (!all && !w.finished->load()) return false;
        if (w.thread.joinable()) w.thread.join();
        return true;
    });
}

void BackgroundJob::Cancel() {
    if (cancel_) cancel_->store(true);
    ++generation_;
    running_ = false;
}

void BackgroundJob::Start(Job job, Failed failed) {
    Cancel();
    // A cancelled job may still be inside work it can only leave at its next look at the flag,
    // or writing a file: the GUI thread never waits for that. Those that have ended are joined
    // here, so threads do not pile up however fast the player presses.
    Reap(false);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    const std::uint64_t generation = generation_;
    // Back on the GUI thread: only the newest job, not cancelled since, is answered.
    auto deliver = [this, generation](std::function<void()> answer) {
        QMetaObject::invokeMethod(
            &context_,
            [this, generation, answer = std::move(answer)] {
                if (generation != generation_) return;
                running_ = false;
                if (answer) answer();
            },
            Qt::QueuedConnection);
    };
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([job = std::move(job), failed = std::move(failed), cancel = cancel_,
                        deliver = std::move(deliver), finished, low = priority_ == Priority::Low] {
        // On Linux the nice value is each thread's own; this thread is the job's alone.
        if (low) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
        Then then;
        try {
            then = job(*cancel);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            deliver([failed, error] {
                if (failed) failed(error);
            });
            finished->store(true);
            return;
        }
        deliver(std::move(then));
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}

}  // namespace plavendo
