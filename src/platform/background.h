// Work too long for the GUI thread (the solver), run on a thread of its own so that the window
// keeps painting and answering. One job at a time: the job watches a flag that Cancel raises,
// and its answer, or its error, comes back as a queued call on the GUI thread, where errors can
// reach the application's handler. Nothing of a job comes back after Cancel, after a newer
// Start, or once the object is gone.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace plavendo {

class BackgroundJob {
public:
    // What to do with the answer, run on the GUI thread: the job's return value.
    using Then = std::function<void()>;
    using Job = std::function<Then(const std::atomic<bool>& cancel)>;
    using Failed = std::function<void(std::exception_ptr)>;
    // Low: work nobody waits for, on a thread that gives way to the rest of the program.
    enum class Priority { Normal, Low };

    explicit BackgroundJob(Priority priority = Priority::Normal) : priority_(priority) {}
    // Cancels the job that runs and waits for every thread, which the flag makes brief.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Cancels any job that runs, then starts this one at once: the cancelled one winds down on
    // its own thread, joined later. failed gets what the job throws.
    void Start(Job job, Failed failed);
    // Raises the running job's flag and forgets it at once; its thread winds down by itself.
    void Cancel();
    // Cancel, then wait for every thread: before what the jobs read goes away (the program ends).
    void Stop();
    // A job has started and neither come back nor been cancelled.
    bool Running() const { return running_; }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    // Joins the threads of cancelled jobs that have ended; with all, every one.
    void Reap(bool all);

    QObject context_;  // lives on the GUI thread: the answers are queued to it
    Priority priority_;
    // The newest job's thread last; the others were cancelled.
    std::vector<Worker> workers_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::uint64_t generation_ = 0;
    bool running_ = false;
};

}  // namespace plavendo
