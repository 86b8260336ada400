// A stored game played again on the board: from where its play began, each stroke at its own
// time on the game's clock (or faster), with its steps and clock in the strip. Like the shortest
// way's replay it counts and records nothing: the window only draws a position of the replay's
// own, and a click or a key stops it.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/game_record.h"
#include "core/puzzle.h"

namespace plavendo {

class SolveReplay : public QObject {
public:
    struct Hooks {
        std::function<std::int64_t()> now;          // milliseconds, monotonic
        std::function<void(const Position&)> show;  // the position, drawn whole
        // The stroke's slide and its panels in their new cells, on the board after it.
        std::function<void(const Stroke&, const Board&)> slide;
        // The steps and the game's clock as they stood at the stroke just shown.
        std::function<void(std::int32_t steps, std::int64_t clockMs)> strip;
        std::function<void()> ended;  // over: the board and the strip as after a game
    };

    explicit SolveReplay(QObject* parent = nullptr);

    Hooks hooks;
    // Seam for tests: each position once drawn, with the strokes shown so far and the time since
    // the replay began.
    std::function<void(const Position&, int shown, std::int64_t sinceStartMs)> onShown;

    // Shows the game from its start, `speed` times as fast as it was played, or with a speed of
    // 0 one stroke a key (Stepping). A row whose start or strokes the game could not have
    // written raises FormatError, and nothing starts.
    void Start(const GameRecord& record, int speed);
    void Stop();
    bool Running() const { return running_; }
    bool Stepping() const { return running_ && speed_ == 0; }
    // While stepping, the right arrow shows the next stroke and the left arrow takes the last
    // one back; true when the key was one of them. Any other key stops the replay as before.
    bool StepKey(int key);
    const Position* Shown() const { return shown_ ? &*shown_ : nullptr; }
    // The replay's own clock for a stroke: a loaded game's first stroke comes a moment after the
    // start, not after the time the game had been played before it was saved.
    static std::int64_t ReplayBase(const GameRecord& record,
                                   const std::vector<TimedStroke>& strokes);

private:
    void PlayNext();
    // Shows the next stroke, with its slide.
    void ShowNext();
    void Schedule();
    void Finish();

    Position start_;
    std::int32_t startSteps_ = 0;
    std::vector<TimedStroke> strokes_;
    std::optional<Position> shown_;
    std::size_t next_ = 0;
    std::int32_t steps_ = 0;
    std::int64_t endMs_ = 0;
    std::int64_t baseMs_ = 0;
    std::int64_t startedAt_ = 0;
    int speed_ = 1;
    bool running_ = false;
    bool sliding_ = false;
    QTimer nextStroke_;
};

}  // namespace plavendo
