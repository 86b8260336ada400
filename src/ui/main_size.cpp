// The main window's size and place: fitted to the board, never narrower than its menus and strip,
// kept on its screen, and fitted again once restored from maximised.
#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "core/fit.h"
#include "ui/board_view.h"
#include "ui/main.h"

namespace plavendo {

namespace {

Rect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

void TmainForm::FitToBoard(QSize board) {
    // Never narrower than the menus and the strip's labels need: a narrow board stays at the
    // left, and the room beside it takes no click.
    boardView_->setMinimumSize(std::max(board.width(), ChromeWidth()),
                               board.height() + StripHeight());
    FitToBoard();
}

int TmainForm::ChromeWidth() const {
    // The width the menu bar's items take side by side, measured as the bar lays them out; the
    // bar's own size hint is only as wide as the window it is in.
    const QStyle* style = menuBar()->style();
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, menuBar());
    int menus = 2 * (style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, menuBar()) +
                     style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, menuBar()));
    for (QAction* action : menuBar()->actions()) {
        QStyleOptionMenuItem option;
        option.initFrom(menuBar());
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        const QSize text = style
                               ->itemTextRect(menuBar()->fontMetrics(), QRect(),
                                              Qt::TextShowMnemonic, false, action->text())
                               .size();
        menus += style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, menuBar()).width() +
                 spacing;
    }
    return std::max(menus, StripWidth());
}

void TmainForm::FitToBoard() {
    // The window's minimum follows the board at once, so that a smaller board can shrink it.
    layout()->activate();
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    resize(sizeHint());
    if (size() != placedSize_) KeepOnScreen();
}

// Only after a change of size: a window the player has dragged partly off the screen is theirs
// to place, but one that grew there by itself would hide the board's edge and its own buttons.
void TmainForm::KeepOnScreen() {
    const QScreen* here = screen();
    if (!isVisible() || !here) return;
    placedSize_ = size();
    const QRect outer = frameGeometry();
    const Point to = KeepInside(FromQRect(outer), FromQRect(here->availableGeometry()));
    if (QPoint(to.x, to.y) != outer.topLeft()) move(to.x, to.y);
}

// Restored from maximised, the window fits the board again: the board may have changed size
// meanwhile. Some window managers report the state before the restored geometry; fitting
// then would put the window where the maximised one stood, so the fit waits for it.
void TmainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) ShowTexts();
    if (event->type() != QEvent::WindowStateChange) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    if (size() == maximisedSize_) {
        fitOnResize_ = true;
        return;
    }
    FitToBoard();
}

void TmainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        maximisedSize_ = size();
    } else if (fitOnResize_) {
        fitOnResize_ = false;
        FitToBoard();
    }
}

}  // namespace plavendo
