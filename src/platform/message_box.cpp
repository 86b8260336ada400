// The program's message boxes: a question answered only by OK, a notice, a warning and an error.
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace plavendo {

namespace {

// A parentless box would otherwise open where the window system or the active window puts it.
class CenteredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!where) return;
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
};

void ShowNotice(QMessageBox::Icon icon, const QString& title, const QString& text) {
    CenteredBox box(icon, title, text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace

bool AskOkNo(const QString& question) {
    CenteredBox box(QMessageBox::Information,
                    QCoreApplication::translate("plavendo::MessageBox", "情報"), question);
    // Both in one role: the style's button layout then keeps the order they are added in,
    // whatever desktop the player runs (a No role would move left of or right of OK).
    QPushButton* no = box.addButton(
        QCoreApplication::translate("plavendo::MessageBox", "いいえ(&N)"), QMessageBox::ActionRole);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    no->setFocus();
    box.exec();
    return box.clickedButton() == ok;
}

void ShowInformation(const QString& text) {
    ShowNotice(QMessageBox::Information,
               QCoreApplication::translate("plavendo::MessageBox", "情報"), text);
}

void ShowWarning(const QString& text) {
    ShowNotice(QMessageBox::Warning, QCoreApplication::translate("plavendo::MessageBox", "警告"),
               text);
}

void ShowError(const QString& text) {
    ShowNotice(QMessageBox::Critical, QCoreApplication::translate("plavendo::MessageBox", "エラー"),
               text);
}

}  // namespace plavendo
