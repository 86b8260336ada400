// The application object: every error an event handler raised is shown, then the loop goes on.
#include "platform/application.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <vector>

#include "core/errors.h"
#include "platform/message_box.h"
#include "platform/window_system.h"

namespace plavendo {

namespace {

constexpr const char* kNoDisplay =
    "Plavendo: 画面(ディスプレイ)に接続できません。"
    "DISPLAY(または WAYLAND_DISPLAY)の設定を確かめてください。\n";

// Qt's messages while it opens the display, kept until it is known whether it could: the player
// who has no display reads one line in the program's words, not the toolkit's diagnostics.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
std::mutex heldLock;
std::vector<HeldMessage> held;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Opening the display is all the constructor does that can fail this way. Nothing has
        // been read or written yet, so the program can end here.
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

std::unique_ptr<TApplication> OpenApplication(char* programName) {
    // Qt keeps a reference to the count and the list for the application's lifetime.
    static char fallbackName[] = "plavendo";
    static int argc = 1;
    static char* argv[] = {programName ? programName : fallbackName, nullptr};

    ApplyPlatformChoice();
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto app = std::make_unique<TApplication>(argc, argv);
    qInstallMessageHandler(previous);

    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage& m : messages) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    return app;
}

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
        ShowError(QStringLiteral("予期しないエラーが発生しました。\n%1")
                      .arg(QString::fromUtf8(e.what())));
    } catch (...) {
        ShowError(QStringLiteral("原因のわからないエラーが発生しました。"));
    }
}

}  // namespace plavendo
