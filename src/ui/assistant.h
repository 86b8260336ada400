// The solver at the player's service in the main window: a hint (the next panel of a shortest
// solution), playing the solution to the end, and the length of a shortest solution for the
// result. Solving runs on worker threads so the window keeps painting; what they find comes back
// on the GUI thread, and the window plays it only through its own move, as a click would.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <optional>

#include "core/board.h"
#include "core/puzzle.h"
#include "core/solver.h"
#include "platform/background.h"

namespace plavendo {

// A position to solve, copied: the worker never reads the game's own.
struct SolveRequest : Position {
    // A shortest solution of the position one move back, when the player has just left it.
    std::optional<PriorSolution> before = std::nullopt;
};

class Assistant : public QObject {
public:
    using SolveFn =
        std::function<TimedSolution(const SolveRequest&, const std::atomic<bool>& cancel)>;
    using LengthFn = std::function<int(const SolveRequest&, const std::atomic<bool>& cancel)>;

    // What the assistant asks of the window.
    struct Hooks {
        std::function<SolveRequest()> position;  // the position as it is now
        std::function<void(TCellHome)> press;    // plays the panel in this cell, marked as help
        std::function<void(bool)> thinking;      // the solver runs, or has stopped: show it
        // The solution now played is a short one, not a shortest (true), or no longer (false):
        // shown once per solve, until a move leaves it, the game moves on or the solver thinks.
        std::function<void(bool)> shortHint;
        std::function<void(int)> shortestKnown;
        std::function<void(std::exception_ptr)> failed;  // an error of a solve the player asked for
    };

    explicit Assistant(QObject* parent = nullptr);
    ~Assistant() override;

    Hooks hooks;
    // How long the default solve looks for a shortest solution before it takes a short one, so
    // that a hint comes within three seconds on any board; tests set their own.
    std::chrono::steady_clock::duration hintBudget = std::chrono::milliseconds(2500);
    // The solver itself; tests set their own. The defaults share one set of tables.
    SolveFn solve;
    LengthFn shortestLength;

    // Plays the next panel of the solution, solving first when there is none for this position.
    void Hint();
    // Plays the solution move by move at the slides' own pace until the board is complete.
    void SolveToEnd();
    // Stops playing to the end where it is (a click, a key, a give-up).
    void StopPlaying();
    bool Playing() const { return playing_; }
    bool Thinking() const { return thinking_.Running(); }

    // Every move played, whoever played it: the next move of the solution keeps the rest of it,
    // any other move makes the next hint solve again (from what the kept solution tells, on
    // boards where it is a shortest one). A solve still running is for a position that has just
    // gone, and stops.
    void Moved(const Move& move);
    // A move of the solution has been played as help (after Moved): the strip says so where the
    // solution is a short one.
    void HelpPlayed();
    // The game ended, was started or loaded, or a move was taken back: nothing of the old
    // position is kept.
    void Forget();

    // Starts computing the length of a shortest solution from this position (the start of play),
    // for boards where the solver knows it; nothing for larger ones. It takes what time it needs,
    // on a thread that gives way to the rest.
    void StartShortest(const SolveRequest& start);
    void CancelShortest() { shortest_.Cancel(); }
    // The length StartShortest found, once it has; nothing before, or for a larger board.
    std::optional<int> KnownShortest() const { return knownShortest_; }

    // A shortest solution of the position (a board of at most 16 cells), solved on a worker from
    // the same tables; `then` has it on the GUI thread, `failed` what went wrong. A newer call or
    // CancelSolution drops the answer of the one before.
    void SolveShortest(const SolveRequest& position, std::function<void(Solution)> then,
                       BackgroundJob::Failed failed);
    void CancelSolution() { solution_.Cancel(); }
    // The solver SolveShortest uses; tests set their own.
    std::function<Solution(const SolveRequest&, const std::atomic<bool>& cancel)> shortestSolution;

    // Cancels every solve and waits for the workers: before the program ends.
    void Stop();

private:
    // Solves the position on a worker; the answer is played as a hint, or on to the end.
    void Think();
    void PlayNext();
    void ShowThinking(bool on);
    void ShowShortHint(bool on);

    SolverTables tables_;  // before the jobs: a worker may read them until it is joined
    BackgroundJob thinking_;
    BackgroundJob shortest_{BackgroundJob::Priority::Low};
    BackgroundJob solution_;
    std::deque<TCellHome> plan_;
    bool planShortest_ = false;  // plan_ is a shortest solution, which the next solve may build on
    bool shortNote_ = false;     // the strip says the plan is a short one
    std::optional<PriorSolution> prior_;  // the plan left by the last move, for the next solve
    bool playing_ = false;
    std::optional<int> knownShortest_;
    QTimer nextMove_;
};

}  // namespace plavendo
