// Start-up: the data folder, the generator, the stored data, the seven windows, the message loop.
#pragma once

namespace plavendo {

// Creates the seven windows in their fixed order, mainForm first, and connects them.
void CreateForms();

// The one place where the windows meet: what each dialog reports reaches the main window and
// the sound controller here.
void ConnectForms();

// The whole program; returns its exit code.
int RunPlavendo(int argc, char** argv);

}  // namespace plavendo
