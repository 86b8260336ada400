// The result dialog at the end of a game; it also records the score.
#pragma once

#include "ui/dialog_frame.h"

class QLabel;
class QPushButton;

namespace plavendo {

class TCompleteForm : public TButtonClosedDialog {
    Q_OBJECT

public:
    explicit TCompleteForm(QWidget* parent = nullptr);
    void Execute();

    QLabel* Label1 = nullptr;
    QLabel* courceLabel = nullptr;
    QLabel* recordLabel = nullptr;
    QLabel* msgLabel = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();
};

extern TCompleteForm* CompleteForm;

}  // namespace plavendo
