// The shortest way of the game just ended, shown on the board: from where its play began, one
// move a slide, to the completed picture. It counts and records nothing: the game is never asked
// to change, the window only draws a position that is the replay's own.
#pragma once

#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>
#include <optional>

#include "core/board.h"
#include "core/puzzle.h"
#include "core/solver.h"

namespace plavendo {

class Replay : public QObject {
public:
    // What the replay asks of the window and the solver.
    struct Hooks {
        // A shortest solution of the position, on a worker; `then` on the GUI thread.
        std::function<void(const Position&, std::function<void(Solution)> then,
                           std::function<void(std::exception_ptr)> failed)>
            solve;
        std::function<void()> cancelSolve;
        std::function<void(bool)> thinking;         // the solver runs, or has stopped: show it
        std::function<void(const Position&)> show;  // the position, drawn whole
        // The stroke's slide and its panels in their new cells, on the board after it.
        std::function<void(const Stroke&, const Board&)> slide;
        std::function<void(int shown, int total)> count;  // "最短 k / N" in the strip
        // Over: the completed picture and the strip as after a game.
        std::function<void()> ended;
        std::function<void(std::exception_ptr)> failed;
    };

    explicit Replay(QObject* parent = nullptr);

    Hooks hooks;
    // Seam for tests: each position once it has been drawn, with the moves shown so far.
    std::function<void(const Position&, int shown)> onShown;

    // The game that has just ended began its play here: its shortest way can be shown from now.
    void Offer(const Position& startOfPlay);
    // A new start or load: nothing of the old game is shown any more.
    void Withdraw();
    bool Available() const { return start_.has_value(); }
    // Solving or showing: every input stops it.
    bool Running() const { return running_; }
    // The menu item: starts the replay, or stops the one that runs.
    void Toggle();
    // Stops where it is; the board goes back to the completed picture. Stopped during a slide,
    // the picture follows once the slide has been drawn.
    void Stop();
    // The position on the board while the replay shows one.
    const Position* Shown() const { return shown_ ? &*shown_ : nullptr; }

private:
    void Begin(const Solution& solution);
    void PlayNext();
    void Finish();

    std::optional<Position> start_;
    std::optional<Position> shown_;
    Solution solution_;
    std::size_t next_ = 0;
    bool running_ = false;
    bool thinking_ = false;
    bool sliding_ = false;
    QTimer nextMove_;
};

}  // namespace plavendo
