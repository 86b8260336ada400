// The look and keyboard rules shared by the settings dialogs: frame, colour, font, fixed place,
// and no default or cancel button.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QFont>
#include <QKeyEvent>
#include <QMargins>
#include <QPalette>
#include <QPushButton>
#include <QWindow>

namespace plavendo {

// A sizeable window with system menu, minimise, maximise and close buttons, in the tooltip
// background colour, with the program's dialog font and no default push button.
inline void SetUpDialogFrame(QDialog* dialog, const QString& caption) {
    dialog->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(caption);
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    dialog->setFont(font);
}

// Qt makes every push button of a dialog an auto-default one, which lets Enter press a button
// that has no focus; here Enter presses only the focused button.
inline void ClearDefaultButtons(QDialog* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

// The design widths were measured with the Windows faces; a substitute face may need a few
// pixels more, and a caption cut short is worse than a box a little wider than designed.
inline void WidenToCaption(QAbstractButton* button) {
    const int needed = button->sizeHint().width();
    if (needed > button->width()) button->resize(needed, button->height());
}

// Places the frame's top-left at topLeft and makes the outer size outer. The frame margins are
// known only once the window system has framed the window, so this runs again after showing.
inline void PlaceDialog(QDialog* dialog, QPoint topLeft, QSize outer) {
    QMargins m;
    if (QWindow* window = dialog->windowHandle()) m = window->frameMargins();
    dialog->resize(outer.width() - m.left() - m.right(), outer.height() - m.top() - m.bottom());
    dialog->move(topLeft);
}

// Enter presses the focused push button, Esc does nothing; true when the key was taken.
inline bool HandleDialogKey(QDialog* dialog, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return true;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (auto* button = qobject_cast<QPushButton*>(dialog->focusWidget());
            button && button->isEnabled()) {
            button->click();
        }
        event->accept();
        return true;
    default:
        return false;
    }
}

}  // namespace plavendo
