// Driving modal settings dialogs in window tests: open one, act while it is shown, answer the
// message boxes it raises, and never leave a modal window waiting.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <source_location>
#include <vector>

namespace plavendo::testing {

// Answers every message box that opens while it lives and keeps the texts in order.
class BoxAnswerer {
public:
    BoxAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            texts << box->text();
            icons << box->icon();
            titles << box->windowTitle();
            if (QAbstractButton* ok = box->defaultButton()) ok->click();
            if (box->isVisible()) box->done(0);
        });
        timer_.start();
    }
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    QStringList titles;

private:
    QTimer timer_;
};

// Calls open() (which shows dialog modally) and, once the dialog is the active modal window,
// runs whileShown. The dialog is closed afterwards if whileShown left it open; the result says
// whether it did. A dialog that never becomes the active modal window fails the test at the
// caller's line: the checks of whileShown would otherwise pass by never running.
inline bool RunShown(QDialog* dialog, const std::function<void()>& open,
                     const std::function<void()>& whileShown,
                     std::source_location caller = std::source_location::current()) {
    bool shown = false;
    bool leftOpen = false;
    QPointer<QDialog> guarded = dialog;
    QTimer poll;
    poll.setInterval(5);
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != dialog) {
            if (++tries < 1000) return;
            poll.stop();
            if (guarded && guarded->isVisible()) guarded->done(QDialog::Rejected);
            return;
        }
        poll.stop();
        shown = true;
        whileShown();
        leftOpen = guarded && guarded->isVisible();
        if (leftOpen) guarded->done(QDialog::Rejected);
    });
    poll.start();
    open();
    if (!shown) {
        QTest::qFail("the dialog never became the active modal window", caller.file_name(),
                     static_cast<int>(caller.line()));
    }
    return leftOpen;
}

// Opens the dialog, moves and resizes it as a player would, minimises and restores it: it stays
// where the player left it. The next opening puts it back at its design place and outer size.
inline void CheckRestoreKeepsPlayersPlace(QDialog* dialog, const std::function<void()>& open,
                                          QPoint place, QSize outer) {
    for (int opening = 1; opening <= 2; ++opening) {
        const bool leftOpen = RunShown(dialog, open, [&] {
            QTRY_COMPARE(dialog->pos(), place);
            QCOMPARE(dialog->frameGeometry().size(), outer);
            dialog->move(place + QPoint(40, 30));
            dialog->resize(dialog->size() + QSize(20, 10));
            QTest::qWait(20);
            const QRect left = dialog->geometry();
            QCOMPARE(dialog->pos(), place + QPoint(40, 30));

            dialog->showMinimized();
            QTRY_VERIFY(dialog->isMinimized());
            dialog->showNormal();
            QTRY_VERIFY(!dialog->isMinimized());
            QTest::qWait(20);  // a placement deferred by the show would have run by now
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->geometry(), left);
            dialog->done(QDialog::Accepted);
        });
        QVERIFY(!leftOpen);
    }
}

// Runs act on the next modal window of type W once it is shown and active. If act leaves it open, it is
// closed two seconds later, so that a failed check never leaves exec() waiting. The flag says
// whether act ran; a window that does not come within five seconds is no longer waited for.
template <class W>
std::shared_ptr<bool> OnNextModal(std::function<void(W*)> act) {
    auto ran = std::make_shared<bool>(false);
    auto waited = std::make_shared<int>(0);
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ran, waited, act] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        // Active too: keys typed into a window without focus go astray.
        if (!window || !window->isVisible() || !window->isActiveWindow()) {
            if (++*waited > 500) poll->deleteLater();
            return;
        }
        poll->deleteLater();
        *ran = true;
        QPointer<W> guard(window);
        act(window);
        QTimer::singleShot(2000, qApp, [guard] {
            if (guard && guard->isVisible()) guard->reject();
        });
    });
    poll->start(10);
    return ran;
}

// The names a file dialog lists in the folder it shows, after its entry's filter.
inline QStringList ListedNames(QFileDialog* dialog) {
    QStringList names;
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (view == nullptr) return names;
    const QModelIndex folder = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(folder); ++row) {
        names << view->model()->index(row, 0, folder).data().toString();
    }
    return names;
}

// Types a name into a file dialog's name field and confirms it, as the player would.
inline void ConfirmName(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit != nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A control at its design place and size. A check box or radio button may be wider than
// designed, exactly as wide as its caption needs in the face that stands in for the design's.
inline void CheckPlace(QWidget* widget, QRect place) {
    QCOMPARE(widget->pos(), place.topLeft());
    QCOMPARE(widget->height(), place.height());
    const bool widens = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    const int width = widens ? std::max(place.width(), widget->sizeHint().width()) : place.width();
    QCOMPARE(widget->width(), width);
}

// The first `count` controls of the dialog's tab order from `first` on: those that take focus
// at all. (Qt keeps only one radio button of a group a Tab stop at a time, so the tab order
// is read from the focus chain, not from where Tab lands.)
inline QList<QWidget*> TabOrder(QWidget* dialog, QWidget* first, int count) {
    QList<QWidget*> stops{first};
    QWidget* at = first;
    for (int step = 0; stops.size() < count && step < 1000; ++step) {
        at = at->nextInFocusChain();
        if (at->focusPolicy() != Qt::NoFocus && dialog->isAncestorOf(at)) stops << at;
    }
    return stops;
}

struct FileStamp {
    std::vector<char> bytes;
    std::filesystem::file_time_type written;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

inline FileStamp StampOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::vector<char>(std::istreambuf_iterator<char>(in), {}),
            std::filesystem::last_write_time(file)};
}

}  // namespace plavendo::testing
