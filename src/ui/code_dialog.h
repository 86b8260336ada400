// 問題コードで開始: one line to paste a puzzle code into. It reads the code and hands the position
// back; starting the game is the caller's.
#pragma once

#include <QDialog>
#include <optional>

#include "core/board.h"
#include "core/text.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace plavendo {

// In the toolkit's standard look, as 追加設定 is. OK reads the code: a code that names no board
// the game can play keeps the dialog open with the reason under the line, and nothing changes.
class CodeDialog : public QDialog {
    Q_OBJECT

public:
    explicit CodeDialog(QWidget* parent = nullptr);

    // The position of the code accepted, or nothing after キャンセル.
    const std::optional<Position>& position() const { return position_; }

    QLineEdit* codeEdit = nullptr;
    QLabel* messageLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void okButtonClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::optional<Position> position_;
    // Why the last code was refused, for the label under the line in the game's language.
    std::optional<Text> refusal_;
};

// Opens the dialog modally over parent; the position of the code the player gave, or nothing.
std::optional<Position> AskPuzzleCode(QWidget* parent);

}  // namespace plavendo
