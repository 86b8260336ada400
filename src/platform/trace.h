// Opt-in timestamps for the whole-program benchmarks: PLAVENDO_TRACE=FILE logs named events.
#pragma once

#include <cstdio>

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
// The first call writes "first-paint"; later calls write nothing, so a hook in a paint handler
// adds no I/O to the shuffle's twenty thousand paints.
void TraceFirstPaint();

}  // namespace plavendo
