// The solver's figures in one run: table builds per shape (cold and from a disk cache), Korf's 100
// instances of 4 x 4 against their published lengths, hints on shuffled boards, and the length of
// the large boards' solutions against the Manhattan-plus-linear-conflict bound.
//   solver_bench [KORF_FILE] [--quick] [--hints]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "core/puzzle.h"
#include "core/random.h"
#include "core/solver.h"
#include "core/solver_internal.h"

namespace plavendo {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// One line per target, printed together at the end in the form the whole-program benchmark
// prints its own, so that one grep of bench/run.sh's output shows every target. Every target
// here is an upper limit.
std::vector<std::string> verdicts;

void Judge(const std::string& subject, const std::string& target, double value, double limit,
           const char* unit) {
    char outcome[128];
    if (value <= limit)
        std::snprintf(outcome, sizeof outcome, "met (%.3g %s)", value, unit);
    else
        std::snprintf(outcome, sizeof outcome, "missed by %.3g %s (%.3g %s)", value - limit, unit,
                      value, unit);
    verdicts.push_back("verdict: " + subject + " " + target + ": " + outcome);
}

// Peak resident memory of the process so far, in MiB (Linux only, like the rest of bench/).
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    // The line gives kibibytes, as in "VmHWM: 65536 kB". substr(6) drops the label, stod skips the
    // blanks and stops at the unit, and 65536 / 1024 gives 64.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    // Reached when the file cannot be read or has no such line.
    return 0;
}

// The generator is passed by reference and moves on with each call, so successive calls give
// different positions while a fixed seed still repeats the whole series.
Position Shuffled(BoardSize size, bool pickup, Trandom& rnd) {
    Position p;
    p.size = size;
    std::int32_t steps = 0;
    StartGame(p.board, p.empty, steps, size, pickup, rnd);
    Shuffle(p.board, p.empty, size, rnd, nullptr);
    return p;
}

// Plays the answer through the game's move; a bench figure for a wrong answer would be a lie.
void Verify(Position p, const Solution& s) {
    // The position was passed by value, so playing it out leaves the caller's board as it was.
    // ApplyMove needs a step counter, but its value is not used.
    std::int32_t steps = 0;
    for (const TCellHome c : s) {
        const auto move = MoveAt(p.board, p.empty, p.size, c);
        if (!move) throw std::runtime_error("illegal move in a solution");
        ApplyMove(*move, p.board, p.empty, steps);
    }
    if (!IsComplete(p.board, p.size)) throw std::runtime_error("a solution does not complete");
}

// Sorts its own copy and needs at least one value. An even count averages the middle two: 1, 2, 4,
// 10 gives 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Dereferences the iterator at once, so the vector must not be empty; callers test the optional
// lists first.
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
double Mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        // The clock's tick count in the name keeps one run's folder apart from another's.
        path = std::filesystem::temp_directory_path() /
               ("plavendo-solver-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void Tables() {
    std::printf(
        "== tables: build per shape (standard empty home, bottom right), then 4 x 4 again\n");
    std::printf("%-28s %10s %10s %12s\n", "shape", "build s", "MiB", "peak RSS MiB");
    const BoardSize shapes[] = {{3, 3}, {4, 3}, {3, 4}, {5, 3}, {3, 5}, {4, 4}};
    for (const BoardSize s : shapes) {
        // A new object for each shape, so that no build can reuse tables from the one before.
        SolverTables tables;
        const auto t = Clock::now();
        // The empty cell's home is counted from 0, so the last cell is 8 on a 3 x 3 board and 15
        // on a 4 x 4.
        tables.Get(s.nx, s.ny, s.nx * s.ny - 1, nullptr);
        const double took = Seconds(t);
        std::printf("%-28s %10.3f %10.2f %12.1f\n",
                    (std::to_string(s.nx) + " x " + std::to_string(s.ny)).c_str(), took,
                    static_cast<double>(tables.Bytes()) / 1048576.0, PeakMiB());
        // The peak never falls during a process, so this figure also covers the smaller shapes
        // built before; 4 x 4 is last in the list.
        if (s.nx == 4 && s.ny == 4) {
            Judge("4 x 4 tables", "build <= 3 s", took, 3, "s");
            Judge("4 x 4 tables", "peak memory <= 64 MiB", PeakMiB(), 64, "MiB");
        }
    }
    ScratchDir dir;
    {
        // This object is given the folder and is gone at the end of the block, so the one built
        // after it can get the tables only from disk, not from memory.
        SolverTables cold(dir.path);
        const auto t = Clock::now();
        cold.Get(4, 4, 15, nullptr);
        std::printf("%-28s %10.3f\n", "4 x 4 built and written", Seconds(t));
    }
    SolverTables warm(dir.path);
    const auto t = Clock::now();
    warm.Get(4, 4, 15, nullptr);
    const double cached = Seconds(t);
    std::printf("%-28s %10.3f\n", "4 x 4 from the disk cache", cached);
    Judge("4 x 4 tables", "from a warm disk cache <= 0.2 s", cached, 0.2, "s");
    // A corner, an inner cell and an edge cell as the empty cell's home, each with new tables and
    // no folder.
    for (const int home : {0, 5, 1}) {
        SolverTables other;
        const auto t2 = Clock::now();
        other.Get(4, 4, home, nullptr);
        std::printf("%-28s %10.3f %10.2f\n", ("4 x 4, empty home " + std::to_string(home)).c_str(),
                    Seconds(t2), static_cast<double>(other.Bytes()) / 1048576.0);
    }
}

void Korf(const char* file, bool quick) {
    std::printf("\n== Korf's 100 instances of 4 x 4\n");
    std::ifstream in(file);
    if (!in) throw std::runtime_error(std::string("cannot read ") + file);
    SolverTables tables;
    // Built before the loop, so the first instance's time does not include the tables.
    tables.Get(4, 4, 15, nullptr);
    std::vector<double> times;
    std::uint64_t nodes = 0;
    int wrong = 0;
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int number = 0;
        int published = 0;
        words >> number >> published;
        // The sixteen cell values can be left unread, because the stream holds this one line only.
        if (quick && published > 52) continue;
        Position p;
        p.size = {4, 4};
        for (int cell = 0; cell < 16; ++cell) {
            int v = 0;
            words >> v;
            // Korf's cell p with value v is our cell 15 - p with panel 16 - v; 0 stays empty.
            const int ours = 15 - cell;
            // The first value, cell 0, goes to our cell 15, column 4 and row 4. If it is 14, it
            // becomes panel 2, whose home is column 2, row 1. The value 0 becomes 16, whose home
            // is the bottom right cell. The board is indexed row first, while a home is written
            // column first.
            const TCellHome at{ours % 4 + 1, ours / 4 + 1};
            const int panel = v == 0 ? 16 : 16 - v;
            p.board(at.y, at.x) = {(panel - 1) % 4 + 1, (panel - 1) / 4 + 1};
            if (v == 0) p.empty = at;
        }
        const auto t = Clock::now();
        const Solution s = Solve(p.board, p.empty, p.size, tables);
        times.push_back(Seconds(t));
        // The count belongs to the latest search, so it has to be read before anything else is
        // solved.
        nodes += solver_detail::LastSearchNodes();
        Verify(p, s);
        ++count;
        // Verify shows only that the answer completes the board; the length is compared here. A
        // difference is counted and printed, and the remaining instances still run.
        if (static_cast<int>(s.size()) != published) {
            ++wrong;
            std::printf("instance %d: length %zu, published %d\n", number, s.size(), published);
        }
    }
    const double total = std::accumulate(times.begin(), times.end(), 0.0);
    std::printf("instances %d, lengths as published %d\n", count, count - wrong);
    std::printf("median %.3f s, max %.3f s, total %.2f s, nodes %llu, %.2f M nodes/s\n",
                Median(times), Max(times), total, static_cast<unsigned long long>(nodes),
                static_cast<double>(nodes) / total / 1e6);
    // With a limit of 0, a single wrong length misses the target.
    Judge("Korf's 100", "off their published lengths <= 0", wrong, 0, "instances");
    Judge("Korf's 100", "median <= 0.25 s", Median(times), 0.25, "s");
    Judge("Korf's 100", "each <= 10 s", Max(times), 10, "s");
    Judge("Korf's 100", "total <= 60 s", total, 60, "s");
}

// A later hint as the game asks for it: the player has left the position whose shortest
// solution s was known by a move other than its first, and the solver is told both. The time
// of that solve; the answer is played out like every other.
struct AfterMove {
    double seconds;
    bool closer;  // the move came one press closer to home
};

// Needs a shortest solution of p: the length check at the end rests on that, and so Hints calls it
// only for sizes that SolvesOptimally accepts.
AfterMove OffTheSolution(const Position& p, const Solution& s, SolverTables& tables) {
    // One generator with its own fixed seed lasts across all calls. Drawing from the caller's
    // instead would change the positions shuffled after each call.
    static Trandom pick = [] {
        Trandom r;
        r.SetSeed(2718);
        return r;
    }();
    std::vector<Move> moves;
    // Collects the moves of the empty cell's neighbours, leaving out the solution's first. Even in
    // a corner there are two neighbours, so one remains to choose from.
    for (const TCellHome c :
         {TCellHome{p.empty.x - 1, p.empty.y}, TCellHome{p.empty.x + 1, p.empty.y},
          TCellHome{p.empty.x, p.empty.y - 1}, TCellHome{p.empty.x, p.empty.y + 1}})
        if (const auto m = MoveAt(p.board, p.empty, p.size, c); m && (s.empty() || c != s.front()))
            moves.push_back(*m);
    const Move move =
        moves[static_cast<std::size_t>(pick.NextInt(static_cast<std::int32_t>(moves.size())))];
    Position after = p;
    std::int32_t steps = 0;
    ApplyMove(move, after.board, after.empty, steps);
    const auto t = Clock::now();
    const Solution again =
        SolveAfterMove(after.board, after.empty, after.size, {move.to, s}, tables);
    const double took = Seconds(t);
    Verify(after, again);
    // Each press changes the parity of the shortest length, so it cannot stay the same, and one
    // press cannot change it by more than one. From 50 the new length is 49 or 51.
    if (again.size() != s.size() - 1 && again.size() != s.size() + 1)
        throw std::runtime_error("a solution after a move is not one press longer or shorter");
    return {took, again.size() < s.size()};
}

void Hints(bool quick) {
    std::printf("\n== hints on the game's shuffle (pickup off unless said)\n");
    Trandom rnd;
    rnd.SetSeed(12345);
    struct Figures {
        double first, laterMax, meanRatio;
    };
    // All runs draw from the same generator, so adding, removing or reordering the calls below
    // changes the positions that the later ones get. At least two samples are needed, since the
    // first is kept out of the list of later times.
    const auto run = [&](BoardSize size, bool pickup, int samples) {
        std::vector<double> times;
        std::vector<double> ratios;
        std::vector<double> lengths;
        std::vector<double> afterMove;
        std::vector<double> closer;
        std::vector<double> away;
        // New tables for each run, so that its first sample pays for building whatever the size
        // needs.
        SolverTables tables;
        double first = 0;
        for (int i = 0; i < samples; ++i) {
            const Position p = Shuffled(size, pickup, rnd);
            const auto t = Clock::now();
            const Solution s = Solve(p.board, p.empty, p.size, tables);
            const double took = Seconds(t);
            if (i == 0)
                first = took;
            else
                times.push_back(took);
            Verify(p, s);
            // The first sample is left out here as well, so these times are comparable with the
            // later solves.
            if (SolvesOptimally(size) && i > 0) {
                const AfterMove a = OffTheSolution(p, s, tables);
                afterMove.push_back(a.seconds);
                (a.closer ? closer : away).push_back(a.seconds);
            }
            lengths.push_back(static_cast<double>(s.size()));
            // The bound is raised to at least 1 so that a position with a bound of 0 does not
            // divide by zero. 60 presses against a bound of 40 give 1.5.
            ratios.push_back(static_cast<double>(s.size()) /
                             std::max(1, LowerBound(p.board, p.empty, p.size)));
        }
        std::printf(
            "%2d x %-2d%s: first (with its tables) %.3f s; later %d: median %.4f s, max %.4f s;"
            " length mean %.1f, ratio to the bound mean %.2f\n",
            size.nx, size.ny, pickup ? " pickup" : "       ", first, samples - 1, Median(times),
            Max(times), Mean(lengths), Mean(ratios));
        if (!afterMove.empty())
            std::printf("        after a move off the solution %zu: median %.4f s, max %.4f s\n",
                        afterMove.size(), Median(afterMove), Max(afterMove));
        if (!closer.empty() && !away.empty())
            std::printf("        of them closer to home %zu (max %.4f s), away %zu (max %.4f s)\n",
                        closer.size(), Max(closer), away.size(), Max(away));
        // The slowest later hint covers both kinds, solves from scratch and solves after a move.
        // Sizes without the second kind contribute 0 for it.
        const double laterMax = std::max(Max(times), afterMove.empty() ? 0.0 : Max(afterMove));
        return Figures{first, laterMax, Mean(ratios)};
    };
    run({3, 3}, false, 200);
    run({3, 3}, true, 200);
    const Figures four = run({4, 4}, false, quick ? 6 : 21);
    const Figures five = run({5, 5}, false, 21);
    run({7, 7}, false, 21);
    const Figures ten = run({10, 10}, false, 21);
    const Figures tenPicked = run({10, 10}, true, 21);
    run({3, 10}, false, 21);
    Judge("4 x 4 hints", "first, tables built with it, <= 3 s", four.first, 3, "s");
    Judge("4 x 4 hints", "every later one <= 0.05 s", four.laterMax, 0.05, "s");
    // The first hints count here too, with pickup off and on, so the limit covers any table
    // building as well.
    Judge("10 x 10 hints", "every one <= 0.2 s",
          std::max({ten.first, ten.laterMax, tenPicked.first, tenPicked.laterMax}), 0.2, "s");
    Judge("5 x 5 solutions", "length <= 2.0 x the bound", five.meanRatio, 2.0, "x");
    Judge("10 x 10 solutions", "length <= 3.0 x the bound", ten.meanRatio, 3.0, "x");
}

}  // namespace
}  // namespace plavendo

int main(int argc, char** argv) {
    // --quick: only Korf's shorter instances and fewer 4 x 4 samples; --hints: only the hints.
    bool quick = false;
    bool hintsOnly = false;
    const char* korf = "bench/korf100.txt";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Whatever is not one of the two options is taken as the path of Korf's file; if several
        // are given, the last one is used.
        if (arg == "--quick")
            quick = true;
        else if (arg == "--hints")
            hintsOnly = true;
        else
            korf = argv[i];
    }
    try {
        if (!hintsOnly) {
            plavendo::Tables();
            plavendo::Korf(korf, quick);
        }
        // Runs in every mode. An exception from any of the three stages skips the verdicts and
        // ends with status 1.
        plavendo::Hints(quick);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solver_bench: %s\n", e.what());
        return 1;
    }
    std::printf("\npeak resident memory %.1f MiB\n\n", plavendo::PeakMiB());
    for (const std::string& line : plavendo::verdicts) std::printf("%s\n", line.c_str());
    // A missed target shows only in its verdict line and does not change the exit status.
    return 0;
}
