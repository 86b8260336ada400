// The game selection dialog: board size, panel kind, picture, number size, shuffle and pick-up.
#pragma once

#include <functional>

#include "core/data.h"
#include "ui/dialog_frame.h"
#include "ui/lazy_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plavendo {

class TSetting2Form : public FixedDialog {
    Q_OBJECT

public:
    explicit TSetting2Form(QWidget* parent = nullptr);
    // Loads the controls from setting and shows the dialog modally.
    void Execute();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* NXCombo = nullptr;
    QComboBox* NYCombo = nullptr;
    QCheckBox* SameCheck = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* imageBtn = nullptr;
    QRadioButton* NumBtn = nullptr;
    QLineEdit* imageEdit = nullptr;
    QPushButton* Button1 = nullptr;
    QComboBox* sizeCombo = nullptr;
    QCheckBox* shuffleBox = nullptr;
    QCheckBox* pickupBox = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

public slots:
    void SameCheckClick();
    void NXComboChange();
    void imageBtnClick();
    void Button1Click();  // browse for the picture
    void Button2Click();  // cancel
    void Button3Click();  // apply

    // The close button and the system menu close like cancel.
    void reject() override;

public:
    // Called when the panels were rebuilt and the board must be drawn again; wired once at
    // start-up. A plain callback, as the display dialog's are: errors must not cross a signal.
    std::function<void()> boardChanged;

private:
    void LoadControls();
    // After a failed picture load or a failed save, puts back what the dialog found when it
    // opened, so that setting describes the panels on the screen again.
    void RestoreOpening(bool panelFieldsOnly);

    TGameSetting opening_;          // setting as Execute found it
    bool openingFallback_ = false;  // numberFallback as Execute found it
    bool stored_ = false;           // an apply stored the controls but the dialog stayed open
    bool loadFailed_ = false;       // a picture load failed since Execute
    bool rebuilt_ = false;          // panels were rebuilt since Execute but not yet saved
};

// Made at its first use (CreateForms gives the factory).
extern LazyForm<TSetting2Form> Setting2Form;

}  // namespace plavendo
