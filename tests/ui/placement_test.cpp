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

// A 3 × 3 game finished in five steps and a second; no record judged.
GameResult AResult() {
    GameResult r;
    r.size = {3, 3};
    r.steps = 5;
    r.elapsedMs = 1000;
    return r;
}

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

// A window without caption buttons as it stands once shown: its frame, the game's own caption
// if any, its size and where its OK (or 設定) button sits.
struct Framed {
    bool frameless = false;
    QRect caption;  // empty: none
    QString captionTitle;
    QSize size;
    int buttonY = 0;
};

Framed Measure(QWidget* window, QWidget* button) {
    Framed f;
    f.frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
    if (OwnCaption* c = FindOwnCaption(window)) {
        f.caption = c->geometry();
        f.captionTitle = c->window()->windowTitle();
    }
    f.size = window->size();
    f.buttonY = button ? button->y() : 0;
    return f;
}

// Makes the window anew (under the window system the caller chose), opens it as the game does
// and measures it while it is shown.
using MakeAndMeasure = std::function<Framed()>;

template <class Form>
MakeAndMeasure Modal(std::function<void(Form*)> execute, QPushButton* Form::*button) {
    return [execute, button] {
        auto* form = new Form(mainForm);
        Framed f;
        RunShown(
            form, [&] { execute(form); },
            [&] {
                f = Measure(form, form->*button);
                form->done(QDialog::Rejected);
            });
        delete form;
        return f;
    };
}

}  // namespace

Q_DECLARE_METATYPE(MakeAndMeasure)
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
            const ScreenPositionsOverride wayland(false);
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
             [] { return OpenModal(CompleteForm.get(), [] { CompleteForm->Execute(AResult()); }); },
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
        const ScreenPositionsOverride platform(positions);
        // Made anew: the picture window takes its design place only at its first showing.
        imageForm.Reset([] { return new TimageForm(mainForm); });
        window()->move(kLeftAt);
        const Opened seen = open();
        const QPoint expected = positions ? place : kLeftAt;
        QCOMPARE(seen.at, expected);
        QCOMPARE(seen.later, expected);
        QCOMPARE(seen.transientParent, mainForm->windowHandle());
    }

    // The windows that have no caption buttons on X11 get none under Wayland either, where the
    // toolkit's frame would draw all three: they go unframed, under a caption of the game's own
    // with their title, and what they hold moves down by it. On X11 nothing of it.
    void windowsWithoutButtonsKeepNoneUnderWayland_data() {
        QTest::addColumn<MakeAndMeasure>("open");
        QTest::newRow("result") << Modal<TCompleteForm>(
            [](TCompleteForm* f) { f->Execute(AResult()); }, &TCompleteForm::Button1);
        QTest::newRow("high score")
            << Modal<THiScoreForm>([](THiScoreForm* f) { f->Execute(); }, &THiScoreForm::Button1);
        QTest::newRow("sound files")
            << Modal<TsoundForm>([](TsoundForm* f) { f->Execute(); }, &TsoundForm::saveBtn);
        QTest::newRow("picture") << MakeAndMeasure([] {
            auto* form = new TimageForm(mainForm);
            form->ShowPicture();
            const Framed f = Measure(form, nullptr);
            delete form;
            return f;
        });
    }

    void windowsWithoutButtonsKeepNoneUnderWayland() {
        QFETCH(MakeAndMeasure, open);
        Framed x11, wayland;
        {
            const ScreenPositionsOverride platform(true);
            x11 = open();
        }
        {
            const ScreenPositionsOverride platform(false);
            wayland = open();
        }
        QVERIFY(!x11.frameless);
        QVERIFY(x11.caption.isNull());
        QVERIFY(wayland.frameless);
        QCOMPARE(wayland.caption, QRect(0, 0, wayland.size.width(), kOwnCaptionHeight));
        QVERIFY(!wayland.captionTitle.isEmpty());
        QCOMPARE(wayland.size, x11.size + QSize(0, kOwnCaptionHeight));
        QCOMPARE(wayland.buttonY, x11.buttonY + (x11.buttonY ? kOwnCaptionHeight : 0));
    }

    // A press on the caption hands the move to the window system; the window is not closed.
    void theOwnCaptionDoesNotCloseThePicture() {
        const ScreenPositionsOverride platform(false);
        auto* form = new TimageForm(mainForm);
        form->ShowPicture();
        OwnCaption* caption = FindOwnCaption(form);
        QVERIFY(caption);
        QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(form->isVisible());
        delete form;
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
