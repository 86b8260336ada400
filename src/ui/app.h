// Start-up: the data folder, the generator, the stored data, the seven windows, the message loop.
#pragma once

namespace plavendo {

// Creates the seven windows in their fixed order; mainForm first.
void CreateForms();

// The whole program; returns its exit code.
int RunPlavendo(int argc, char** argv);

}  // namespace plavendo
