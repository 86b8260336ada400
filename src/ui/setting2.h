// The game selection dialog: board size, panel kind, picture, number size, shuffle and pick-up.
#pragma once

#include <QDialog>

namespace plavendo {

class TSetting2Form : public QDialog {
    Q_OBJECT

public:
    explicit TSetting2Form(QWidget* parent = nullptr);
    void Execute();
};

extern TSetting2Form* Setting2Form;

}  // namespace plavendo
