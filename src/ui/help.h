// The ヘルプ menu's two windows: how to play, and the version with the licence and credits.
// Ours rather than the Parts', so they close the way desktop dialogs do: OK, Enter or Esc.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QScrollArea;

namespace plavendo {

class HelpDialog : public QDialog {
    Q_OBJECT

public:
    // caption is marked with the class as its context; page writes the page, as rich text, in
    // the game's language, and again at each change of language.
    HelpDialog(QWidget* parent, const char* caption, QString (*page)());

    QLabel* textLabel = nullptr;
    QScrollArea* pageArea = nullptr;  // holds the page, scrolling where the screen is too short
    QDialogButtonBox* buttons = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The arrows, Page Up and Down, Home and End scroll a page taller than the screen.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitWidthToLanguage();
    void FitToScreen();
    // What the dialog takes beside its page: the title bar, the OK button, the margins.
    static constexpr int kChromeHeight = 140;

    QString (*page_)();
};

// The pages, as rich text in the game's language; the version and the data folder are the
// running program's.
QString HowToPlayHtml();
QString AboutHtml();

// Each shows its page modally and returns when the player closes it.
void ShowHowToPlay(QWidget* parent);
void ShowAbout(QWidget* parent);

}  // namespace plavendo
