// Start-up: the data folder, the generator, the stored data, the windows, the message loop.
#pragma once

namespace plavendo {

// Creates the main window and gives each dialog the factory that makes it at its first use.
// The one place where the windows meet: what each dialog reports reaches the main window and
// the sound controller here.
void CreateForms();

// The whole program; returns its exit code.
int RunPlavendo(int argc, char** argv);

}  // namespace plavendo
