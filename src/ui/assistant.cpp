// The assistant: hints, the solution played to the end and the shortest count, on worker threads.
#include "ui/assistant.h"

#include <utility>

namespace plavendo {

Assistant::Assistant(QObject* parent) : QObject(parent), tables_(DefaultSolverCacheDir()) {
    solve = [this](const SolveRequest& p, const std::atomic<bool>& cancel) {
        return SolveInTime(p.board, p.empty, p.size, tables_, hintBudget, &cancel,
                           p.before ? &*p.before : nullptr);
    };
    shortestLength = [this](const SolveRequest& p, const std::atomic<bool>& cancel) {
        return ShortestLength(p.board, p.empty, p.size, tables_, &cancel);
    };
    shortestSolution = [this](const SolveRequest& p, const std::atomic<bool>& cancel) {
        return Solve(p.board, p.empty, p.size, tables_, &cancel);
    };
    // Between two moves of a solution played to the end, the window takes its input: a click or
    // a key there stops the play.
    nextMove_.setSingleShot(true);
    nextMove_.setInterval(0);
    connect(&nextMove_, &QTimer::timeout, this, &Assistant::PlayNext);
}

Assistant::~Assistant() { Stop(); }

void Assistant::Stop() {
    StopPlaying();
    // Both flags first: a worker waiting for tables the other builds sees its own at once, so
    // neither join waits out the other's work.
    thinking_.Cancel();
    shortest_.Cancel();
    solution_.Cancel();
    thinking_.Stop();
    shortest_.Stop();
    solution_.Stop();
    ShowThinking(false);
}

void Assistant::Hint() {
    // H is a key like any other: while a solution plays, it stops it.
    if (playing_) {
        StopPlaying();
        return;
    }
    if (thinking_.Running()) return;
    if (plan_.empty()) {
        Think();
        return;
    }
    hooks.press(plan_.front());
}

void Assistant::SolveToEnd() {
    if (playing_) return;
    playing_ = true;
    // A solve already on its way (for a hint) serves: its answer plays on, since playing_ is set.
    if (plan_.empty()) {
        if (!thinking_.Running()) Think();
        return;
    }
    nextMove_.start();
}

void Assistant::StopPlaying() {
    playing_ = false;
    nextMove_.stop();
}

void Assistant::PlayNext() {
    if (!playing_) return;
    if (plan_.empty()) {
        StopPlaying();
        return;
    }
    hooks.press(plan_.front());
    // The last move ends the game, and with it the play (Forget).
    if (playing_) nextMove_.start();
}

void Assistant::Moved(const Move& move) {
    if (!plan_.empty() && plan_.front() == move.from) {
        plan_.pop_front();
        return;
    }
    // A shortest plan tells the next solve much about the position just left; a short one not.
    prior_.reset();
    if (!plan_.empty() && planShortest_)
        prior_ = PriorSolution{move.to, Solution(plan_.begin(), plan_.end())};
    plan_.clear();
    ShowShortHint(false);
    StopPlaying();
    if (thinking_.Running()) {
        thinking_.Cancel();
        ShowThinking(false);
    }
}

void Assistant::HelpPlayed() {
    // Only once a move of the short plan is on the board: a press refused behind a question
    // plays nothing, and the strip tells only what was played.
    if (!planShortest_) ShowShortHint(true);
}

void Assistant::Forget() {
    plan_.clear();
    prior_.reset();
    StopPlaying();
    thinking_.Cancel();
    ShowThinking(false);
    ShowShortHint(false);
}

void Assistant::Think() {
    SolveRequest position = hooks.position();
    position.before = std::exchange(prior_, std::nullopt);
    ShowShortHint(false);
    ShowThinking(true);
    thinking_.Start(
        [this, position, solve = solve](const std::atomic<bool>& cancel) -> BackgroundJob::Then {
            TimedSolution answer = solve(position, cancel);
            return [this, answer = std::move(answer)] {
                ShowThinking(false);
                plan_.assign(answer.solution.begin(), answer.solution.end());
                planShortest_ = !answer.cutShort;
                if (plan_.empty()) return;  // complete already: nothing to play
                if (playing_)
                    nextMove_.start();
                else
                    hooks.press(plan_.front());
            };
        },
        [this](std::exception_ptr error) {
            ShowThinking(false);
            StopPlaying();
            if (hooks.failed) hooks.failed(error);
        });
}

void Assistant::StartShortest(const SolveRequest& start) {
    shortest_.Cancel();
    knownShortest_.reset();
    if (!SolvesOptimally(start.size)) return;
    shortest_.Start(
        [this, start,
         length = shortestLength](const std::atomic<bool>& cancel) -> BackgroundJob::Then {
            const int n = length(start, cancel);
            return [this, n] {
                knownShortest_ = n;
                if (hooks.shortestKnown) hooks.shortestKnown(n);
            };
        },
        // A position the solver refuses (a saved game no one can finish) has no shortest length
        // to show, and the game can never reach the result anyway.
        nullptr);
}

void Assistant::SolveShortest(const SolveRequest& position, std::function<void(Solution)> then,
                              BackgroundJob::Failed failed) {
    solution_.Start(
        [position, solve = shortestSolution,
         then = std::move(then)](const std::atomic<bool>& cancel) -> BackgroundJob::Then {
            Solution answer = solve(position, cancel);
            return [then, answer = std::move(answer)] { then(answer); };
        },
        std::move(failed));
}

void Assistant::ShowThinking(bool on) {
    if (hooks.thinking) hooks.thinking(on);
}

void Assistant::ShowShortHint(bool on) {
    if (shortNote_ == on) return;
    shortNote_ = on;
    if (hooks.shortHint) hooks.shortHint(on);
}

}  // namespace plavendo
