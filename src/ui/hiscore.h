// The list of the best step count of every board size completed so far.
#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace plavendo {

class THiScoreForm : public QDialog {
    Q_OBJECT

public:
    explicit THiScoreForm(QWidget* parent = nullptr);
    void Execute();

    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();

protected:
    // Only Button1 closes: Esc and the window manager's close are refused.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

extern THiScoreForm* HiScoreForm;

}  // namespace plavendo
