// The ヘルプ menu's two windows: how to play, and the version with the licence and credits.
// Ours rather than the Parts', so they close the way desktop dialogs do: OK, Enter or Esc.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;

namespace plavendo {

class HelpDialog : public QDialog {
    Q_OBJECT

public:
    HelpDialog(QWidget* parent, const QString& caption, const QString& html);

    QLabel* textLabel = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

// The pages, as rich text; the version and the data folder are the running program's.
QString HowToPlayHtml();
QString AboutHtml();

// Each shows its page modally and returns when the player closes it.
void ShowHowToPlay(QWidget* parent);
void ShowAbout(QWidget* parent);

}  // namespace plavendo
