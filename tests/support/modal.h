// Acting on the modal windows the code under test opens, from a short timer that finds the active
// modal window. Whatever the action does, the window is closed afterwards, so that a failed check
// never leaves exec() waiting; a window that was expected and never came fails the test at the
// line that expected it, since the checks inside the action would otherwise pass by never running.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <source_location>
#include <type_traits>
#include <utility>
#include <vector>

namespace plavendo::test_support {

// What became of the window a watch waited for. A message box also leaves what it said.
struct ModalVisit {
    bool seen = false;    // it came and the action ran on it
    bool forced = false;  // the action left it open: the watch closed it so that the test goes on
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Notes that a window has been hidden, once it is watched: by the program or the test, not by
// the window system minimising it.
class HideSpy : public QObject {
public:
    HideSpy(std::shared_ptr<bool> hidden, QWidget* window)
        : QObject(window), hidden_(std::move(hidden)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) *hidden_ = true;
        return false;
    }

private:
    std::shared_ptr<bool> hidden_;
};

// Runs an action on the next (or every) shown and active modal window that matches. Shown and
// active: keys typed into a window without focus go astray.
class ModalWatch {
public:
    enum class Times { Next, Every };
    using Matches = std::function<bool(QWidget*)>;
    using Action = std::function<void(QWidget*)>;

    // How long a Next watch waits for its window before it gives up.
    static constexpr int kPollMs = 5;
    static constexpr int kPolls = 1000;

    // A window the action leaves open is closed once `grace` has passed, so that an answer which
    // takes effect a moment later (a mnemonic's animated click) still counts as the action's own.
    ModalWatch(Matches matches, Action action, Times times, std::chrono::milliseconds grace,
               std::source_location caller)
        : state_(std::make_shared<State>()), times_(times), caller_(caller) {
        State* s = state_.get();
        s->poll.setInterval(kPollMs);
        QObject::connect(
            &s->poll, &QTimer::timeout,
            [s, matches = std::move(matches), action = std::move(action), times, grace] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || !modal->isVisible() || !modal->isActiveWindow() || !matches(modal)) {
                    if (times == Times::Next && ++s->polls >= kPolls) GiveUp(*s);
                    return;
                }
                if (times == Times::Next) s->poll.stop();
                s->visit.seen = true;
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    s->visit.title = box->windowTitle();
                    s->visit.text = box->text();
                    s->visit.icon = box->icon();
                }
                // Only this showing is the watch's to close: a window the action closes may be
                // shown again before the grace is over (the one result dialog, a game later, on a
                // slow build), and that showing belongs to another watch. The spy is in place
                // before the action, which may well hide the window itself.
                auto showing = std::make_unique<Showing>();
                showing->window = modal;
                showing->spy = new HideSpy(showing->hidden, modal);
                action(modal);
                if (grace.count() == 0) {
                    if (showing->IsOpen()) Force(*s, showing->window);
                    return;
                }
                if (!showing->IsOpen()) return;
                // Owned by the state: a watch that is gone leaves no timer behind to fire in a
                // later test.
                Showing* open = showing.get();
                s->showings.push_back(std::move(showing));
                open->timer.setSingleShot(true);
                QObject::connect(&open->timer, &QTimer::timeout, [s, open] {
                    if (open->IsOpen()) Force(*s, open->window);
                });
                open->timer.start(grace);
            });
        s->poll.start();
    }

    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // A Next watch whose window never came fails the test, unless it has failed already.
    // A window still up in the showing this watch acted on is closed now, so that nothing the
    // test opened outlives it.
    ~ModalWatch() {
        state_->poll.stop();
        for (const auto& showing : state_->showings) {
            showing->timer.stop();
            if (showing->IsOpen()) Force(*state_, showing->window);
        }
        if (times_ == Times::Next && !cancelled_ && !state_->visit.seen &&
            !QTest::currentTestFailed()) {
            QTest::qFail("the modal window never came", caller_.file_name(),
                         static_cast<int>(caller_.line()));
        }
    }

    // The window is no longer expected: stop watching for it.
    void Cancel() {
        state_->poll.stop();
        cancelled_ = true;
    }

    const ModalVisit& operator*() const { return state_->visit; }
    const ModalVisit* operator->() const { return &state_->visit; }

private:
    // One showing of a window the action ran on, until its grace is over.
    struct Showing {
        QPointer<QWidget> window;
        std::shared_ptr<bool> hidden = std::make_shared<bool>(false);
        QPointer<HideSpy> spy;
        QTimer timer;
        bool IsOpen() const { return window && window->isVisible() && !*hidden; }
        ~Showing() { delete spy.data(); }
    };

    struct State {
        QTimer poll;
        int polls = 0;
        ModalVisit visit;
        std::vector<std::unique_ptr<Showing>> showings;
    };

    static void Close(QWidget* window) {
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            dialog->done(QDialog::Rejected);
        } else {
            window->close();
        }
    }

    static void Force(State& s, QWidget* window) {
        s.visit.forced = true;
        Close(window);
    }

    // The test fails for the window that never came; any other modal window still up is closed,
    // so that the test can get out of the exec() it waits in and report.
    static void GiveUp(State& s) {
        s.poll.stop();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->isModal()) Close(window);
        }
    }

    std::shared_ptr<State> state_;
    Times times_;
    bool cancelled_ = false;
    std::source_location caller_;
};

// Runs act on the next modal window of type W (any modal window by default) once it is shown
// and active. If act leaves it open, it is closed two seconds later. Keep the result for as long
// as the window may come: at its end, a window that never came fails the test.
template <class W = QWidget>
[[nodiscard]] ModalWatch OnNextModal(
    std::type_identity_t<std::function<void(W*)>> act,
    std::source_location caller = std::source_location::current()) {
    return ModalWatch([](QWidget* window) { return qobject_cast<W*>(window) != nullptr; },
                      [act = std::move(act)](QWidget* window) { act(static_cast<W*>(window)); },
                      ModalWatch::Times::Next, std::chrono::seconds(2), caller);
}

// Calls open() (which shows dialog modally) and, once the dialog is the active modal window,
// runs whileShown. The dialog is closed at once if whileShown left it open; the result says
// whether it did. A dialog that never comes fails the test at the caller's line.
inline bool RunShown(QDialog* dialog, const std::function<void()>& open,
                     const std::function<void()>& whileShown,
                     std::source_location caller = std::source_location::current()) {
    const ModalWatch watch([dialog](QWidget* window) { return window == dialog; },
                           [&whileShown](QWidget*) { whileShown(); }, ModalWatch::Times::Next,
                           std::chrono::milliseconds(0), caller);
    open();
    return watch->forced;
}

// Answers every message box that opens while it lives with the box's default button, and keeps
// what each said, in order.
class BoxAnswerer {
public:
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    QStringList titles;

    BoxAnswerer()
        : watch_([](QWidget* window) { return qobject_cast<QMessageBox*>(window) != nullptr; },
                 [this](QWidget* window) {
                     auto* box = static_cast<QMessageBox*>(window);
                     texts << box->text();
                     icons << box->icon();
                     titles << box->windowTitle();
                     if (QAbstractButton* ok = box->defaultButton()) ok->click();
                 },
                 ModalWatch::Times::Every, std::chrono::milliseconds(0),
                 std::source_location::current()) {}

private:
    ModalWatch watch_;  // last: it stops before the lists it fills are gone
};

}  // namespace plavendo::test_support
