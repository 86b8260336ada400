// The replay: its solve asked for, then one move a slide on a position of its own, stoppable.
#include "ui/replay.h"

#include <utility>

namespace plavendo {

Replay::Replay(QObject* parent) : QObject(parent) {
    // Between two moves the window takes its input, so that a click or a key can stop the replay.
    nextMove_.setSingleShot(true);
    nextMove_.setInterval(0);
    connect(&nextMove_, &QTimer::timeout, this, &Replay::PlayNext);
}

void Replay::Offer(const Position& startOfPlay) {
    Stop();
    start_ = startOfPlay;
}

void Replay::Withdraw() {
    Stop();
    start_.reset();
}

void Replay::Toggle() {
    if (running_) {
        Stop();
        return;
    }
    if (!start_) return;
    running_ = true;
    shown_ = *start_;
    hooks.show(*shown_);
    thinking_ = true;
    hooks.thinking(true);
    hooks.solve(
        *start_, [this](const Solution& solution) { Begin(solution); },
        [this](std::exception_ptr error) {
            thinking_ = false;
            hooks.thinking(false);
            Stop();
            if (hooks.failed) hooks.failed(error);
        });
}

void Replay::Stop() {
    if (!running_) return;
    running_ = false;
    nextMove_.stop();
    if (std::exchange(thinking_, false)) {
        hooks.cancelSolve();
        hooks.thinking(false);
    }
    // A slide being drawn reads the shown board to its end; the move after it finishes.
    if (!sliding_) Finish();
}

void Replay::Begin(const Solution& solution) {
    thinking_ = false;
    hooks.thinking(false);
    if (!running_) return;
    solution_ = solution;
    next_ = 0;
    hooks.count(0, static_cast<int>(solution_.size()));
    nextMove_.start();
}

void Replay::PlayNext() {
    if (!running_) return;
    const std::optional<Move> move =
        next_ < solution_.size()
            ? MoveAt(shown_->board, shown_->empty, shown_->size, solution_[next_])
            : std::nullopt;
    if (!move) {
        running_ = false;
        Finish();
        return;
    }
    std::int32_t uncounted = 0;
    ApplyMove(*move, shown_->board, shown_->empty, uncounted);
    ++next_;
    sliding_ = true;
    hooks.slide({*move}, shown_->board);
    sliding_ = false;
    if (!running_) {
        Finish();
        return;
    }
    hooks.count(static_cast<int>(next_), static_cast<int>(solution_.size()));
    if (onShown) onShown(*shown_, static_cast<int>(next_));
    if (running_) nextMove_.start();
}

void Replay::Finish() {
    shown_.reset();
    solution_.clear();
    next_ = 0;
    hooks.ended();
}

}  // namespace plavendo
