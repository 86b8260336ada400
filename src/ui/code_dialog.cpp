// 問題コードで開始: the line, the reason a code is refused, OK and キャンセル.
#include "ui/code_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/puzzle_code.h"
#include "platform/translations.h"
#include "ui/translated.h"

namespace plavendo {

CodeDialog::CodeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("codeDialog"));
    SetTranslatedText(this, this, QT_TR_NOOP("問題コードで開始"));
    setModal(true);

    auto* prompt = new QLabel(this);
    SetTranslatedText(prompt, this, QT_TR_NOOP("問題コードを貼り付けるか入力してください:"));
    codeEdit = new QLineEdit(this);
    // Room for a 10 × 10 code grouped for reading, yet no text so long that reading it stalls.
    codeEdit->setMaxLength(4 * kLongestPuzzleCode);
    codeEdit->setMinimumWidth(360);
    prompt->setBuddy(codeEdit);
    messageLabel = new QLabel(this);
    messageLabel->setWordWrap(true);
    messageLabel->setStyleSheet(QStringLiteral("color: #c00000"));
    messageLabel->hide();

    // The captions are set here: the toolkit's own would follow its translations, not the game.
    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    SetTranslatedText(cancelButton, this, QT_TR_NOOP("キャンセル"));
    // Enter in the line is OK: a pasted code is one key from its game.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &CodeDialog::okButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A reason shown stays only until the player changes the code it was about.
    connect(codeEdit, &QLineEdit::textEdited, this, [this] {
        messageLabel->hide();
        codeEdit->setAccessibleDescription(QString());
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(codeEdit);
    layout->addWidget(messageLabel);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    codeEdit->setFocus();
}

void CodeDialog::okButtonClick() {
    try {
        position_ = ReadPuzzleCode(codeEdit->text().toStdString());
    } catch (const FormatError& e) {
        // UnsolvableError is one too: every refusal of the reader has a message for the player.
        refusal_ = e.text();
        messageLabel->setText(Shown(*refusal_));
        messageLabel->show();
        // The focus comes back to the line, and a screen reader says the reason with it.
        codeEdit->setAccessibleDescription(messageLabel->text());
        codeEdit->setFocus();
        codeEdit->selectAll();
        return;
    }
    accept();
}

void CodeDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        Retranslate(this);
        if (refusal_) messageLabel->setText(Shown(*refusal_));
        if (!messageLabel->isHidden()) codeEdit->setAccessibleDescription(messageLabel->text());
    }
    QDialog::changeEvent(event);
}

std::optional<Position> AskPuzzleCode(QWidget* parent) {
    CodeDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.position();
}

}  // namespace plavendo
