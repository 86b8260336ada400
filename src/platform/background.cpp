#include "platform/background.h"

#include <QMetaObject>
#include <utility>

namespace plavendo {

TBackgroundJob::~TBackgroundJob() { Stop(); }

void TBackgroundJob::Stop() {
    Cancel();
    Join();
}

void TBackgroundJob::Join() {
    if (thread_.joinable()) thread_.join();
}

void TBackgroundJob::Cancel() {
    if (cancel_) cancel_->store(true);
    ++generation_;
    running_ = false;
}

void TBackgroundJob::Start(Job job, Failed failed) {
    Cancel();
    // The cancelled job polls its flag often, so this wait is short; one thread at a time keeps
    // a player who presses quickly from piling up solvers.
    Join();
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
    thread_ = std::thread([job = std::move(job), failed = std::move(failed), cancel = cancel_,
                           deliver = std::move(deliver)] {
        Then then;
        try {
            then = job(*cancel);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            deliver([failed, error] {
                if (failed) failed(error);
            });
            return;
        }
        deliver(std::move(then));
    });
}

}  // namespace plavendo
