// Where the windows open: at their design places where the window system gives screen positions,
// over the main window as its transients where it gives none (Wayland); and which platform the
// game asks the toolkit for.
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/data.h"
#include "main_window.h"
#include "modal.h"
#include "platform/window_system.h"
#include "qt_data_folder.h"
#include "ui/complete.h"
#include "ui/hiscore.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/setting1.h"
#include "ui/setting2.h"
#include "ui/sound.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

// Somewhere none of the windows is designed to open.
constexpr QPoint kLeftAt{517, 411};

struct Opened {
    QPoint at;
    QPoint later;  // a moment after: a placement deferred by the show would have run
    QWindow* transientParent = nullptr;
};

// Opens a modal dialog with `open` and notes where it stood.
Opened OpenModal(QDialog* dialog, const std::function<void()>& open) {
    Opened seen;
    RunShown(dialog, open, [&] {
        seen.at = dialog->pos();
        QTest::qWait(30);
        seen.later = dialog->pos();
        seen.transientParent = dialog->windowHandle()->transientParent();
        dialog->done(QDialog::Rejected);
    });
    return seen;
}

}  // namespace

Q_DECLARE_METATYPE(std::function<QWidget*()>)
Q_DECLARE_METATYPE(std::function<Opened()>)

class PlacementTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void initTestCase() {
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        OpenWindows(dir_->path());
        QVERIFY(QTest::qWaitForWindowExposed(mainForm));
    }

    void platformForTheSession_data() {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("chosen");  // empty: left to the toolkit
        QTest::newRow("X alone") << QByteArray() << QByteArray("x11") << QByteArray()
                                 << QByteArray(":0") << QByteArray();
        QTest::newRow("Wayland with XWayland")
            << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
            << QByteArray("xcb");
        QTest::newRow("a Wayland session told only by its type")
            << QByteArray() << QByteArray("wayland") << QByteArray() << QByteArray(":1")
            << QByteArray("xcb");
        QTest::newRow("a compositor without a session type")
            << QByteArray() << QByteArray() << QByteArray("wayland-1") << QByteArray(":1")
            << QByteArray("xcb");
        QTest::newRow("Wayland alone")
            << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray()
            << QByteArray("wayland");
        QTest::newRow("the player asks for Wayland")
            << QByteArray("wayland") << QByteArray("wayland") << QByteArray("wayland-0")
            << QByteArray(":0") << QByteArray();
        QTest::newRow("the player asks for X")
            << QByteArray("xcb") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray()
            << QByteArray();
        QTest::newRow("no display at all")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }

    void platformForTheSession() {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, chosen);
        const std::optional<QByteArray> got = ChoosePlatform({qpa, session, wayland, x11});
        QCOMPARE(got.value_or(QByteArray()), chosen);
        QCOMPARE(got.has_value(), !chosen.isEmpty());
    }

    void screenPositionsByPlatform() {
        QVERIFY(GivesScreenPositions(u"xcb"));
        QVERIFY(GivesScreenPositions(u"offscreen"));
        QVERIFY(!GivesScreenPositions(u"wayland"));
        QVERIFY(!GivesScreenPositions(u"wayland-egl"));
        QVERIFY(GivesScreenPositions());  // these tests run offscreen
        {
            const TScreenPositionsOverride wayland(false);
            QVERIFY(!GivesScreenPositions());
        }
        QVERIFY(GivesScreenPositions());
    }

    // Each window that has a design place, opened where the window system gives positions and
    // where it gives none. Without positions it is not moved at all, now or a moment later, and
    // stands over the main window as its transient.
    void windowsOpenAtTheirPlaceOrOverTheMainWindow_data() {
        QTest::addColumn<bool>("positions");
        QTest::addColumn<std::function<QWidget*()>>("window");
        QTest::addColumn<std::function<Opened()>>("open");
        QTest::addColumn<QPoint>("place");
        struct Row {
            const char* name;
            std::function<QWidget*()> window;
            std::function<Opened()> open;
            QPoint place;
        };
        const Row rows[] = {
            {"result",
             [] { return CompleteForm.get(); },
             [] { return OpenModal(CompleteForm.get(), [] { CompleteForm->Execute(1000); }); },
             {351, 235}},
            {"high score",
             [] { return HiScoreForm.get(); },
             [] { return OpenModal(HiScoreForm.get(), [] { HiScoreForm->Execute(); }); },
             {333, 253}},
            {"settings",
             [] { return setting1Form.get(); },
             [] { return OpenModal(setting1Form.get(), [] { setting1Form->Execute(); }); },
             {692, 275}},
            {"game settings",
             [] { return Setting2Form.get(); },
             [] { return OpenModal(Setting2Form.get(), [] { Setting2Form->Execute(); }); },
             {385, 237}},
            {"sound files",
             [] { return soundForm.get(); },
             [] { return OpenModal(soundForm.get(), [] { soundForm->Execute(); }); },
             {359, 254}},
            {"picture",
             [] { return imageForm.get(); },
             [] {
                 Opened seen;
                 imageForm->ShowPicture();
                 seen.at = imageForm->pos();
                 QTest::qWait(30);
                 seen.later = imageForm->pos();
                 seen.transientParent = imageForm->windowHandle()->transientParent();
                 imageForm->close();
                 return seen;
             },
             {356, 33}},
        };
        for (const bool positions : {true, false}) {
            for (const Row& r : rows) {
                QTest::addRow("%s, %s", r.name, positions ? "X11" : "Wayland")
                    << positions << r.window << r.open << r.place;
            }
        }
    }

    void windowsOpenAtTheirPlaceOrOverTheMainWindow() {
        QFETCH(bool, positions);
        QFETCH(std::function<QWidget*()>, window);
        QFETCH(std::function<Opened()>, open);
        QFETCH(QPoint, place);
        const TScreenPositionsOverride platform(positions);
        // Made anew: the picture window takes its design place only at its first showing.
        imageForm.Reset([] { return new TimageForm(mainForm); });
        window()->move(kLeftAt);
        const Opened seen = open();
        const QPoint expected = positions ? place : kLeftAt;
        QCOMPARE(seen.at, expected);
        QCOMPARE(seen.later, expected);
        QCOMPARE(seen.transientParent, mainForm->windowHandle());
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
