// A stored game replayed: its strokes checked against its start first, then one slide each at
// its time, with the window's input taken between two.
#include "ui/solve_replay.h"

#include <algorithm>
#include <utility>

#include "core/puzzle_code.h"

namespace plavendo {

namespace {
constexpr std::int64_t kLoadedLeadMs = 1000;
}

SolveReplay::SolveReplay(QObject* parent) : QObject(parent) {
    nextStroke_.setSingleShot(true);
    nextStroke_.setTimerType(Qt::PreciseTimer);
    connect(&nextStroke_, &QTimer::timeout, this, &SolveReplay::PlayNext);
}

std::int64_t SolveReplay::ReplayBase(const GameRecord& record,
                                     const std::vector<TimedStroke>& strokes) {
    if (!record.fromLoad || strokes.empty()) return 0;
    return std::max<std::int64_t>(0, strokes.front().atMs - kLoadedLeadMs);
}

void SolveReplay::Start(const GameRecord& record, int speed) {
    const Position start = ReadPuzzleCode(record.startCode);
    std::vector<TimedStroke> strokes = ReadMoves(record.moves, start.size);
    (void)ReplayStrokes(start, strokes);  // every stroke fits, or nothing is shown
    Stop();
    strokes_ = std::move(strokes);
    start_ = start;
    startSteps_ = record.startSteps;
    shown_ = start;
    next_ = 0;
    steps_ = record.startSteps;
    endMs_ = record.timeMs;
    baseMs_ = ReplayBase(record, strokes_);
    speed_ = std::max(0, speed);
    running_ = true;
    startedAt_ = hooks.now();
    hooks.show(*shown_);
    hooks.strip(steps_, baseMs_);
    if (speed_ > 0) Schedule();
}

bool SolveReplay::StepKey(int key) {
    if (!Stepping() || (key != Qt::Key_Right && key != Qt::Key_Left)) return false;
    if (key == Qt::Key_Right) {
        if (next_ < strokes_.size()) ShowNext();
        return true;
    }
    if (next_ == 0) return true;
    // Back one stroke: the position made again from the start, drawn whole.
    --next_;
    const std::vector<TimedStroke> before(strokes_.begin(),
                                          strokes_.begin() + static_cast<std::ptrdiff_t>(next_));
    const Replayed back = ReplayStrokes(start_, before);
    shown_ = back.end;
    steps_ = startSteps_ + back.steps;
    hooks.show(*shown_);
    hooks.strip(steps_, next_ > 0 ? strokes_[next_ - 1].atMs : baseMs_);
    if (onShown) onShown(*shown_, static_cast<int>(next_), hooks.now() - startedAt_);
    return true;
}

void SolveReplay::Schedule() {
    if (next_ >= strokes_.size()) {
        // The last stroke shown, the clock goes on to the game's end, then the replay is over.
        nextStroke_.start(0);
        return;
    }
    const std::int64_t due = (strokes_[next_].atMs - baseMs_) / speed_;
    const std::int64_t wait = due - (hooks.now() - startedAt_);
    nextStroke_.start(static_cast<int>(std::clamp<std::int64_t>(wait, 0, 24 * 3600 * 1000)));
}

void SolveReplay::PlayNext() {
    if (!running_) return;
    if (next_ >= strokes_.size()) {
        hooks.strip(steps_, std::max(endMs_, baseMs_));
        running_ = false;
        Finish();
        return;
    }
    ShowNext();
    if (running_) Schedule();
}

void SolveReplay::ShowNext() {
    const TimedStroke& s = strokes_[next_];
    const Stroke line = LineMovesAt(shown_->board, shown_->empty, shown_->size, s.cell);
    for (const Move& m : line) ApplyMove(m, shown_->board, shown_->empty, steps_);
    ++next_;
    hooks.strip(steps_, s.atMs);
    sliding_ = true;
    hooks.slide(line, shown_->board);
    sliding_ = false;
    if (!running_) {
        Finish();
        return;
    }
    if (onShown) onShown(*shown_, static_cast<int>(next_), hooks.now() - startedAt_);
}

void SolveReplay::Stop() {
    if (!running_) return;
    running_ = false;
    nextStroke_.stop();
    // A slide being drawn reads the shown board to its end; the stroke after it finishes.
    if (!sliding_) Finish();
}

void SolveReplay::Finish() {
    shown_.reset();
    strokes_.clear();
    next_ = 0;
    hooks.ended();
}

}  // namespace plavendo
