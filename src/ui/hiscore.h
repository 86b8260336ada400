// The list of the best step count of every board size completed so far.
#pragma once

#include "ui/dialog_frame.h"
#include "ui/lazy_form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace plavendo {

class THiScoreForm : public ButtonClosedDialog {
    Q_OBJECT

public:
    explicit THiScoreForm(QWidget* parent = nullptr);
    void Execute();

    QLabel* Label1 = nullptr;
    QLabel* timeHeader = nullptr;  // "ベストタイム", over the column after the step record
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();

protected:
    void LanguageChanged() override;

private:
    void AlignTimeHeader();
    void NameRows();
};

// Made at its first use (CreateForms gives the factory).
extern LazyForm<THiScoreForm> HiScoreForm;

}  // namespace plavendo
