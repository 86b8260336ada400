// Opt-in timestamps for the whole-program benchmarks.
#include "platform/trace.h"

#include <chrono>
#include <cstdlib>

namespace plavendo {

std::FILE* traceFile = nullptr;

namespace {
bool firstPaintSeen = false;
}

void OpenTrace() {
    const char* path = std::getenv("PLAVENDO_TRACE");
    if (path == nullptr || *path == '\0' || traceFile != nullptr) return;
    traceFile = std::fopen(path, "w");
    // Line-buffered: a benchmark ends the program with a signal and still finds every line.
    if (traceFile) std::setvbuf(traceFile, nullptr, _IOLBF, 4096);
}

void TraceWrite(const char* event) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const long long us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    std::fprintf(traceFile, "%lld %s\n", us, event);
}

void TraceFirstPaint() {
    if (!traceFile || firstPaintSeen) return;
    firstPaintSeen = true;
    TraceWrite("first-paint");
}

}  // namespace plavendo
