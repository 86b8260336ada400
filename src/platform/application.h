// The application object: its handler shows every error an event raised and goes on.
#pragma once

#include <QApplication>

namespace plavendo {

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the error of the exception being handled in the error box.
void ShowCurrentException();

}  // namespace plavendo
