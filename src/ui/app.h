// Start-up: the data folder, the generator, the stored data, the windows, the message loop.
#pragma once

namespace plavendo {

// Creates the main window and the solver's assistant, connects them, the sound and the result
// dialog to the game's reports, and gives each dialog the factory that makes it at its first use
// with what it reports wired to the main window and the sound controller.
void CreateForms();

// The whole program; returns its exit code.
int RunPlavendo(int argc, char** argv);

}  // namespace plavendo
