// The application object: every error an event handler raised is shown, then the loop goes on.
#include "platform/application.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/catalogue.h"
#include "core/errors.h"
#include "platform/message_box.h"
#include "platform/translations.h"
#include "platform/window_system.h"

namespace plavendo {

namespace {

// Told before any setting is read, so in the language the environment asks for, as the answers
// to --help are.
std::string NoDisplayMessage() {
    return Tr("plavendo::Application",
              "Plavendo: 画面(ディスプレイ)に接続できません。"
              "DISPLAY(または WAYLAND_DISPLAY)の設定を確かめてください。\n")
        .Shown(CommandLineTranslator());
}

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

// What the libraries below Qt write straight to stderr while the display is opened (libwayland
// complains of XDG_RUNTIME_DIR before Qt falls back or gives up) goes to a scratch file, and is
// passed on only once the display is open.
class HeldStderr {
public:
    HeldStderr() {
#ifndef _WIN32
        std::fflush(stderr);
        scratch_ = std::tmpfile();
        saved_ = scratch_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ < 0 || ::dup2(::fileno(scratch_), STDERR_FILENO) < 0) Restore();
#endif
    }
    ~HeldStderr() { Release(); }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    // stderr as it was; what was held is dropped.
    void Restore() {
#ifndef _WIN32
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
#endif
    }

    // stderr as it was, with what was held written to it.
    void Release() {
#ifndef _WIN32
        if (saved_ < 0 && !scratch_) return;
        Restore();
        if (scratch_) {
            std::rewind(scratch_);
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, scratch_)) > 0)
                std::fwrite(buffer, 1, n, stderr);
            std::fflush(stderr);
            std::fclose(scratch_);
            scratch_ = nullptr;
        }
#endif
    }

private:
    std::FILE* scratch_ = nullptr;
    int saved_ = -1;
};

HeldStderr* heldStderr = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Opening the display is all the constructor does that can fail this way. Nothing has
        // been read or written yet, so the program can end here.
        if (heldStderr) heldStderr->Restore();
        std::fputs(NoDisplayMessage().c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

std::unique_ptr<Application> OpenApplication(char* programName) {
    // Qt keeps a reference to the count and the list for the application's lifetime.
    static char fallbackName[] = "plavendo";
    static int argc = 1;
    static char* argv[] = {programName ? programName : fallbackName, nullptr};

    ApplyPlatformChoice();
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    std::unique_ptr<Application> app;
    {
        HeldStderr stderrHeld;
        heldStderr = &stderrHeld;
        app = std::make_unique<Application>(argc, argv);
        heldStderr = nullptr;
    }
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

bool Application::notify(QObject* receiver, QEvent* event) {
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
        ShowError(Shown(e.text()));
    } catch (const std::exception& e) {
        ShowError(QCoreApplication::translate("plavendo::Application",
                                              "予期しないエラーが発生しました。\n%1")
                      .arg(QString::fromUtf8(e.what())));
    } catch (...) {
        ShowError(QCoreApplication::translate("plavendo::Application",
                                              "原因のわからないエラーが発生しました。"));
    }
}

}  // namespace plavendo
