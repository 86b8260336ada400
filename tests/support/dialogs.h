// Driving the settings dialogs in window tests: their places and tab orders as the player meets
// them, Qt's own file dialog, and the files a dialog leaves written.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "modal.h"

namespace plavendo::test_support {

// The frame the two settings dialogs share: their caption, a sizeable window with system menu,
// minimise, maximise and close buttons, the tooltip colour and the dialog font. Check
// QTest::currentTestFailed() after it.
inline void CheckSettingsFrame(QDialog* d, const QString& caption) {
    QCOMPARE(d->windowTitle(), caption);
    const Qt::WindowFlags flags = d->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(d->minimumSize() != d->maximumSize());  // sizeable
    QCOMPARE(d->palette().color(QPalette::Window), d->palette().color(QPalette::ToolTipBase));
    QCOMPARE(d->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(d->font().pixelSize(), 12);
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

}  // namespace plavendo::test_support
