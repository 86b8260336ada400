// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C in a terminal) end the program from its event
// loop: promptly, with exit code 0, and never in the middle of a file write.
#pragma once

namespace plavendo {

// Installs the handlers; call once the application object exists. Where the system has no such
// signals it does nothing.
void InstallQuitSignals();

// Whether such a signal has arrived. The phases that block the event loop (the start pause, the
// shown shuffle, a slide) cut themselves short on it, so the program ends within moments.
bool QuitRequested();

// Sleeps for ms milliseconds, or less when such a signal arrives meanwhile; ms <= 0 only yields.
void SleepUnlessQuitting(int ms);

}  // namespace plavendo
