// The look, keyboard and closing rules shared by the dialogs: frame, colour, font, fixed place,
// and no default or cancel button.
#pragma once

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMargins>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <type_traits>

#include "platform/fonts.h"
#include "platform/window_system.h"
#include "ui/translated.h"

namespace plavendo {

// Puts a window at its design place on the screen. Wayland gives clients no screen positions: there
// the window is left to the compositor, which opens it over the main window, its transient parent
// (every window of the game is made with the main window as its parent), instead of a place that
// would be ignored.
inline void PlaceOnScreen(QWidget* window, QPoint topLeft) {
    if (GivesScreenPositions()) window->move(topLeft);
}

// Under Wayland the toolkit's own frame draws minimise, maximise and close on every window it
// frames. A window that has none of them on X11 goes unframed there, and the game draws its
// caption instead: the title, and a press on it moves the window, as on a frame.
constexpr int kOwnCaptionHeight = 24;

class OwnCaption : public QWidget {
public:
    explicit OwnCaption(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("ownCaption"));
        window->installEventFilter(this);
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) Follow();
        if (event->type() == QEvent::WindowTitleChange) update();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter, window()->windowTitle());
    }

    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() != Qt::LeftButton) return;
        if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
    }

    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

private:
    void Follow() {
        setGeometry(0, 0, parentWidget()->width(), kOwnCaptionHeight);
        raise();
    }
};

// The caption FrameWithoutButtons gave the window, or null. By name: the class has no meta-object
// of its own, so findChild<OwnCaption*> would take any child widget for it.
inline OwnCaption* FindOwnCaption(const QWidget* window) {
    return dynamic_cast<OwnCaption*>(
        window->findChild<QWidget*>(QStringLiteral("ownCaption"), Qt::FindDirectChildrenOnly));
}

// Gives a window without caption buttons the game's own caption where the toolkit would frame
// it with buttons; call at the end of its constructor, once its children are made. They move
// down by the caption, and a fixed size grows by it.
inline void FrameWithoutButtons(QWidget* window) {
    if (GivesScreenPositions()) return;
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    // Their design places move with them: the texts' fitting starts from there.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        child->move(child->pos() + QPoint(0, kOwnCaptionHeight));
        KeepDesignPlace(child);
    }
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(window->size() + QSize(0, kOwnCaptionHeight));
    new OwnCaption(window);
}

// What the game's own caption takes off the top of the window: sizes and places set after
// FrameWithoutButtons add it.
inline int OwnCaptionHeight(const QWidget* window) {
    return FindOwnCaption(window) ? kOwnCaptionHeight : 0;
}

// Every dialog stands in the tooltip background colour.
inline void UseDialogBackground(QDialog* dialog) {
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
}

inline QFont DialogFont() {
    QFont font(QString::fromUtf8(kProportionalGothic));
    font.setPixelSize(12);
    return font;
}

// A sizeable window with system menu, minimise, maximise and close buttons, in the tooltip
// background colour, with the program's dialog font and no default push button. The caption is
// marked as MakeLabel's texts are.
inline void SetUpDialogFrame(QDialog* dialog, const char* caption) {
    dialog->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    SetTranslatedText(dialog, dialog, caption);
    UseDialogBackground(dialog);
    dialog->setFont(DialogFont());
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

// A label or button showing source (marked with QT_TR_NOOP in a member of the window's class)
// in the game's language; the window's class is the context.
inline QLabel* MakeLabel(QWidget* parent, const char* source, QRect place) {
    auto* label = new QLabel(parent);
    SetTranslatedText(label, parent->window(), source);
    label->setGeometry(place);
    return label;
}

// A check box or radio button is widened to its Japanese caption where the face needs it, and
// that is its design place in either language: the English then starts from the same place.
template <class Button>
Button* MakeButton(QWidget* parent, const char* source, QRect place) {
    auto* button = new Button(parent);
    button->setText(QString::fromUtf8(source));
    button->setGeometry(place);
    if constexpr (!std::is_same_v<Button, QPushButton>) WidenToCaption(button);
    KeepDesignPlace(button);
    SetTranslatedText(button, parent->window(), source);
    return button;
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

// Every dialog of the program takes its keys by HandleDialogKey, and follows a change of
// language: its marked texts, then what it shows of its own (LanguageChanged).
class PlainDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!HandleDialogKey(this, event)) QDialog::keyPressEvent(event);
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            Retranslate(this);
            LanguageChanged();
        }
        QDialog::changeEvent(event);
    }

    // The texts the dialog writes itself, again in the new language; an override calls its
    // base's.
    virtual void LanguageChanged() {}
};

// A dialog whose frame stands at a fixed screen place with a fixed outer size.
class FixedDialog : public PlainDialog {
public:
    FixedDialog(QWidget* parent, QPoint topLeft, QSize outer)
        : PlainDialog(parent), topLeft_(topLeft), outer_(outer) {}

protected:
    // Puts the dialog at its design place and size, now and once more when it is next shown:
    // the frame margins are known only once the window system has framed the window. Execute
    // calls it before showing; a later show (a restore after minimising) leaves the window
    // where the player put it. Under Wayland only the size is set: the toolkit draws the frame
    // itself and learns its margins once the compositor has configured the window.
    void Place() {
        placeOnShow_ = true;
        PlaceNow();
    }

    void showEvent(QShowEvent* event) override {
        PlainDialog::showEvent(event);
        if (!placeOnShow_) return;
        placeOnShow_ = false;
        QTimer::singleShot(0, this, [this] { PlaceNow(); });
    }

    // The room the texts need in the game's language (none in Japanese, the design's): call at
    // the end of the constructor; a change of language calls it again. Only the size changes: an
    // open dialog stays where it is.
    void FitToTexts() {
        grown_ = FitTexts(this);
        QMargins m;
        if (QWindow* window = windowHandle()) m = window->frameMargins();
        resize(outer_.width() + grown_.width() - m.left() - m.right(),
               outer_.height() + grown_.height() - m.top() - m.bottom());
    }

    void LanguageChanged() override {
        PlainDialog::LanguageChanged();
        FitToTexts();
    }

private:
    void PlaceNow() {
        QMargins m;
        if (QWindow* window = windowHandle()) m = window->frameMargins();
        resize(outer_.width() + grown_.width() - m.left() - m.right(),
               outer_.height() + grown_.height() - m.top() - m.bottom());
        PlaceOnScreen(this, topLeft_);
    }

    QPoint topLeft_;
    QSize outer_;
    QSize grown_{0, 0};
    bool placeOnShow_ = false;
};

// Only the dialog's own buttons close it: the window manager's close is refused, as Esc is.
class ButtonClosedDialog : public PlainDialog {
public:
    using PlainDialog::PlainDialog;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (event->spontaneous()) {
            event->ignore();
            return;
        }
        PlainDialog::closeEvent(event);
    }
};

}  // namespace plavendo
