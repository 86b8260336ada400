// The game selection dialog: board size, panel kind, picture, number size, shuffle and pick-up.
#pragma once

#include <functional>
#include <optional>

#include "core/data.h"
#include "ui/dialog_frame.h"
#include "ui/image.h"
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

public:
    // Called when the panels were rebuilt and the board must be drawn again; wired once at
    // start-up. A plain callback, as the display dialog's are: errors must not cross a signal.
    std::function<void()> boardChanged;

    // What the last apply stored, which the next apply's change test compares with. It reaches
    // setting once its panels are built and the settings written; until then setting and the
    // board stay as they were.
    const TGameSetting& Stored() const { return applied_; }

private:
    void LoadControls();
    // Makes next the settings, and the panels built for it (if any) the board's, writing the
    // settings first when anything that lasts has changed; then closes. A write that fails
    // raises with nothing changed, and the dialog stays open. kindChosen: the panel kind the
    // board shows is now the player's choice, not a fallback.
    void Commit(const TGameSetting& next, bool kindChosen);

    TGameSetting applied_;
    // Panels built for applied_ that are not the board's yet because the settings could not
    // be written: applying again unchanged writes and shows them.
    std::optional<PanelSet> unsaved_;
};

// Made at its first use (CreateForms gives the factory).
extern LazyForm<TSetting2Form> Setting2Form;

}  // namespace plavendo
