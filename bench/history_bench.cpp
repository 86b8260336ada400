// The history's figures on a large history (bench/history_data.py makes one): opening it, a
// size's rows read and its statistics computed, a game's row stored, and the bytes a 4 x 4 game
// takes in the file.
//   history_bench FOLDER        (FOLDER holds Plavendo.sqlite; it gains 100 rows)
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/statistics.h"
#include "platform/history_store.h"

namespace {

using Clock = std::chrono::steady_clock;
using plavendo::BoardSize;
using plavendo::GameRecord;
using plavendo::HistoryStore;

// The conversion is to a floating-point count, so fractions survive: 1 500 000 ns gives 1.5.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The vector is taken by value because it is sorted here, and it must hold at least one time. The
// median is the element at size / 2: the 8th of 15 runs, or the upper of the middle two of 100. A
// target of 0 prints no verdict; otherwise the worst run is judged, not the median.
void Report(const char* what, std::vector<double> ms, double target) {
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double worst = ms.back();
    std::printf("%-44s median %8.2f ms  worst %8.2f ms  (%zu runs)\n", what, median, worst,
                ms.size());
    if (target > 0)
        std::printf("verdict: %s %s (worst %.2f ms, target %.0f ms)\n", what,
                    worst <= target ? "met" : "MISSED", worst, target);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: history_bench FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const auto file = folder / plavendo::kHistoryFileName;
    // Taken before the store opens, so it is the size of the file as handed in, in millions of
    // bytes.
    std::printf("history: %s, %.1f MB\n", file.c_str(),
                static_cast<double>(std::filesystem::file_size(file)) / 1e6);

    HistoryStore store;
    const auto openStart = Clock::now();
    // Open returns a value only when it has something to report, and the benchmark treats that as
    // fatal.
    if (const auto warning = store.Open(folder)) {
        std::fprintf(stderr, "history_bench: %s\n", warning->Shown().c_str());
        return 1;
    }
    std::printf("%-44s %8.2f ms\n", "open", Ms(Clock::now() - openStart));

    // The size with the most games.
    BoardSize most{};
    std::size_t mostGames = 0;
    for (const BoardSize size : store.Sizes()) {
        // The rows are counted by reading them, so the timed loop below works on a history that
        // has already been read once. On a tie the size listed first stays.
        const std::size_t n = store.ForSize(size, HistoryStore::Columns::ForStatistics).size();
        if (n > mostGames) most = size, mostGames = n;
    }
    std::printf("most played: %d x %d, %zu games\n", most.nx, most.ny, mostGames);

    std::vector<double> query, compute, both, withMoves;
    plavendo::SizeStatistics s;
    // One pass takes t0 to t1 for the query, t1 to t2 for the statistics and t0 to t2 for both.
    // The sum is kept per run because the medians of the two parts need not add up to the median
    // of the whole.
    for (int run = 0; run < 15; ++run) {
        const auto t0 = Clock::now();
        const std::vector<GameRecord> rows =
            store.ForSize(most, HistoryStore::Columns::ForStatistics);
        const auto t1 = Clock::now();
        s = plavendo::Compute(rows);
        const auto t2 = Clock::now();
        query.push_back(Ms(t1 - t0));
        compute.push_back(Ms(t2 - t1));
        both.push_back(Ms(t2 - t0));
        // A new start time, so the full read, strokes included, is not charged to the figures
        // above.
        const auto t3 = Clock::now();
        const std::vector<GameRecord> full = store.ForSize(most);
        withMoves.push_back(Ms(Clock::now() - t3));
    }
    Report("rows of the size (the statistics' columns)", query, 0);
    Report("statistics of those rows", compute, 0);
    // Of these four figures only the sum has a limit, 200 ms; the others pass 0 and are just
    // printed.
    Report("query + statistics", both, 200);
    Report("rows of the size, every column", withMoves, 0);
    std::printf(
        "  (solved %d, gave up %d, ao100 best %lld ms)\n", s.solved, s.gaveUp,
        s.ao100.best && !s.ao100.best->dnf ? static_cast<long long>(s.ao100.best->ms) : -1LL);

    // A game's row stored, as the game's end stores it: 100 rows, each timed.
    std::vector<GameRecord> sample = store.ForSize(most);
    // The min makes this only ever shorten the sample; a plain resize to 2000 would pad a smaller
    // one with blank records.
    sample.resize(std::min<std::size_t>(sample.size(), 2000));
    std::vector<double> add;
    for (int i = 0; i < 100; ++i) {
        // The record is copied before the clock starts, and the modulo reuses rows when the sample
        // has fewer than 100.
        const GameRecord r = sample[static_cast<std::size_t>(i) % sample.size()];
        const auto t0 = Clock::now();
        store.Add(r);
        add.push_back(Ms(Clock::now() - t0));
    }
    Report("a game's row stored", add, 10);

    // The bytes of a 4 x 4 game: a history of the big one's 4 x 4 games alone, closed, so
    // that everything is in the file, divided by their number.
    if (most == BoardSize{4, 4}) {
        // The name is fixed, so a folder left by an interrupted run is removed first; its rows
        // would otherwise add to the bytes measured.
        const auto alone = std::filesystem::temp_directory_path() / "plavendo-history-4x4";
        std::filesystem::remove_all(alone);
        std::filesystem::create_directories(alone);
        {
            HistoryStore small;
            small.Open(alone);
            for (const GameRecord& r : sample) small.Add(r);
        }
        std::size_t strokes = 0;
        // The strokes are separated by spaces, so a text with two spaces holds three strokes.
        for (const GameRecord& r : sample)
            strokes +=
                static_cast<std::size_t>(std::count(r.moves.begin(), r.moves.end(), ' ')) + 1;
        const auto bytes = std::filesystem::file_size(alone / plavendo::kHistoryFileName);
        std::printf(
            "a 4 x 4 game takes %.0f bytes in the file (%zu games of %.0f strokes on "
            "average)\n",
            static_cast<double>(bytes) / static_cast<double>(sample.size()), sample.size(),
            static_cast<double>(strokes) / static_cast<double>(sample.size()));
        std::filesystem::remove_all(alone);
    }
    return 0;
}
