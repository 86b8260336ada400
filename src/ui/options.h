// The 追加設定 dialog: the choices that go beyond the settings file, kept in Plavendo.ini.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "core/options.h"
#include "ui/lazy_form.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace plavendo {

// In the toolkit's standard look, unlike the dialogs of the settings file: OK keeps the choices,
// キャンセル (or Esc) leaves everything as it was.
class TOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TOptionsForm(QWidget* parent = nullptr);
    // Loads the controls from options and shows the dialog modally.
    void Execute();

    QCheckBox* clockCheck = nullptr;
    QCheckBox* fitCheck = nullptr;
    QRadioButton* panelMovesRadio = nullptr;
    QRadioButton* gapMovesRadio = nullptr;
    QCheckBox* lineSlidesCheck = nullptr;
    QCheckBox* hoverCheck = nullptr;           // "ポインタでなぞって動かす"
    QCheckBox* firstMoveClockCheck = nullptr;  // "最初の一手から時間を計る"
    QRadioButton* japaneseRadio = nullptr;
    QRadioButton* englishRadio = nullptr;
    // 数字の色, in the order of NumberColors.
    std::array<QRadioButton*, 4> numberColorsRadios{};
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // After OK has stored the choices: what they were before, for the windows to follow.
    std::function<void(const Options& before)> optionsChanged;

public slots:
    void okButtonClick();

protected:
    void changeEvent(QEvent* event) override;
};

// Made at its first use (CreateForms gives the factory).
extern LazyForm<TOptionsForm> optionsForm;

}  // namespace plavendo
