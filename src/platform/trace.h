// Opt-in timestamps for the whole-program benchmarks: PLAVENDO_TRACE=FILE logs named events.
#pragma once

#include <cstdio>
#include <exception>

namespace plavendo {

// Null unless PLAVENDO_TRACE named a file that could be opened; then each hook writes a line.
extern std::FILE* traceFile;

// Reads PLAVENDO_TRACE once, at start-up.
void OpenTrace();
// One line: microseconds of the monotonic clock (the clock of CLOCK_MONOTONIC on Linux, so a
// harness outside the process can line its own times up with these), a blank, the event.
void TraceWrite(const char* event);

// With tracing off a hook costs one load and one branch.
inline void Trace(const char* event) {
    if (traceFile) TraceWrite(event);
}
// A traced phase: writes `begin` when it opens and `end` (unless null) when its scope is left
// normally; an exception, or Drop, leaves the end out, so that a phase that did not finish is
// never reported as finished. Costs what Trace costs with tracing off.
class TraceSpan {
public:
    TraceSpan(const char* begin, const char* end)
        : end_(end), exceptions_(std::uncaught_exceptions()) {
        Trace(begin);
    }
    ~TraceSpan() {
        if (end_ && std::uncaught_exceptions() == exceptions_) Trace(end_);
    }
    TraceSpan(const TraceSpan&) = delete;
    TraceSpan& operator=(const TraceSpan&) = delete;
    void Drop() { end_ = nullptr; }

private:
    const char* end_;
    int exceptions_;
};

// The first call writes "first-paint"; later calls write nothing, so a hook in a paint handler
// adds no I/O to the shuffle's twenty thousand paints.
void TraceFirstPaint();

}  // namespace plavendo
