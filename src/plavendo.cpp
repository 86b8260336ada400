// The program's entry.
#include "ui/app.h"

int main(int argc, char** argv) { return plavendo::RunPlavendo(argc, argv); }
