// The result dialog at the end of a game; it also records the score.
#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace plavendo {

class TCompleteForm : public QDialog {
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

protected:
    // Only Button1 closes: Esc and the window manager's close are refused.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

extern TCompleteForm* CompleteForm;

}  // namespace plavendo
