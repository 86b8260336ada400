// The application object: every error an event handler raised is shown, then the loop goes on.
#include "platform/application.h"

#include <exception>

#include "core/errors.h"
#include "platform/message_box.h"

namespace plavendo {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The event is abandoned here; what its handler changed before the error stays.
        ShowCurrentException();
        return false;
    }
}

void ShowCurrentException() {
    const std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        std::rethrow_exception(current);
    } catch (const PlavendoError& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("予期しないエラーが発生しました。\n%1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        ShowError(QStringLiteral("原因のわからないエラーが発生しました。"));
    }
}

}  // namespace plavendo
