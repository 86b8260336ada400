// The other copy of the program, as far as Plavendo.ini goes: records best times in a data
// folder, as a finished game does, so that a test can run two copies at once.
//
// usage: ini_writer FOLDER NX NY FIRST_MS COUNT
//   records COUNT times for NX × NY, from FIRST_MS down by 1 ms each, and one time for
//   3 × 3 + NX - 3 rows (a size of its own), then exits; 1 when a write failed.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/startup.h"
#include "platform/ini_file.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 6) return 2;
    plavendo::dataDir = argv[1];
    const int nx = std::atoi(argv[2]), ny = std::atoi(argv[3]);
    const long long first = std::atoll(argv[4]);
    const int count = std::atoi(argv[5]);
    bool failed = false;
    plavendo::iniWriteFailed = [&failed](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        failed = true;
    };
    for (int i = 0; i < count; ++i) plavendo::RecordBestTime(nx, ny, first - i, false);
    plavendo::RecordBestTime(nx, 10, first, false);
    return failed ? 1 : 0;
}
