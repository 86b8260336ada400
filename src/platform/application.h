// The application object: its handler shows every error an event raised and goes on.
#pragma once

#include <QApplication>
#include <memory>

namespace plavendo {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The application object of the program, given only the program's name: Qt would otherwise take
// options of its own (-style, -reverse, -platform, ...) off the command line and act on them.
// Where the toolkit can open no display at all, it says so on stderr in the program's words and
// ends the program with exit code 1 (Qt's own reaction is an abort).
// programName may be null (a program started with an empty argument list).
std::unique_ptr<Application> OpenApplication(char* programName);

// Shows the error of the exception being handled in the error box.
void ShowCurrentException();

}  // namespace plavendo
