// A copy of the game's history store in a process of its own, for the store's tests: another
// copy writing at the same time, a writer killed mid-transaction, a user who may not write.
//   history_writer FOLDER COUNT TAG [HOLD]
// opens the store in FOLDER, prints "warning: ..." for what Open or Add tell, adds COUNT rows
// whose start_code is TAG and whose steps count 0, 1, ..., printing "committed N" after each,
// then "rows N" for the 4 x 4 rows it reads back. With HOLD, the row of that number stops inside
// its transaction after printing "holding", until the process is killed.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/history_store.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: history_writer FOLDER COUNT TAG [HOLD]\n");
        return 2;
    }
    const int count = std::atoi(argv[2]);
    const std::string tag = argv[3];
    const int hold = argc > 4 ? std::atoi(argv[4]) : -1;
    plavendo::HistoryStore store;
    if (const auto warning = store.Open(argv[1]))
        std::printf("warning: %s\n", warning->Shown().c_str());
    store.beforeCommit = [hold](const plavendo::GameRecord& r) {
        if (r.steps != hold) return;
        std::printf("holding\n");
        std::fflush(stdout);
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    };
    for (int i = 0; i < count; ++i) {
        plavendo::GameRecord r;
        r.finishedAt = "2026-12-16T12:00:00.000Z";
        r.size = {4, 4};
        r.steps = i;
        r.timeMs = 1000 + i;
        r.startCode = tag;
        r.moves = "110";
        if (const auto warning = store.Add(r))
            std::printf("warning: %s\n", warning->Shown().c_str());
        std::printf("committed %d\n", i);
        std::fflush(stdout);
    }
    std::printf("rows %zu\n", store.ForSize({4, 4}).size());
    return 0;
}
