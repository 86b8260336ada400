// The display and sound switches dialog: frame and background colours, slide speed, sound switches.
#pragma once

#include <QDialog>

namespace plavendo {

class Tsetting1Form : public QDialog {
    Q_OBJECT

public:
    explicit Tsetting1Form(QWidget* parent = nullptr);
    void Execute();
};

extern Tsetting1Form* setting1Form;

}  // namespace plavendo
