// The platform layer under the windows: the question box, the error handler, the choosers, fonts.
#include <QColorDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "core/errors.h"
#include "modal.h"
#include "platform/application.h"
#include "platform/choosers.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/message_box.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

// Matches the whole label, mnemonic ampersand included, so the No button is found as "いいえ(&N)" and
// not as "いいえ". Gives null when no button has the label, or when the one that has it is not a
// QPushButton.
QPushButton* ButtonLabelled(QMessageBox* box, const QString& label) {
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == label) return qobject_cast<QPushButton*>(b);
    }
    return nullptr;
}

// Keys go where the player's keys go: to the focused control of the active window.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus is looked up anew for each key, so a Tab sent first decides which button a
    // following Enter presses.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// An object whose handler of one posted event raises what `raise` raises.
class Thrower : public QObject {
public:
    // Left empty, the event is counted and accepted without raising anything.
    std::function<void()> raise;
    // Counted before the raise, so a delivery that throws counts as well.
    int handled = 0;

    bool event(QEvent* e) override {
        // Only the posted User event is special; everything else the object receives keeps its
        // normal handling.
        if (e->type() != QEvent::User) return QObject::event(e);
        ++handled;
        if (raise) raise();
        return true;
    }
};

}  // namespace

// The dialogs under test block their caller until they are closed. Each test therefore arms
// OnNextModal first, then makes the blocking call; the armed lambda acts on the dialog while it is
// open, and the checks on what it noted follow once the call has returned.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    // Run by Qt Test once before the other tests; windowsFacesReachInstalledFonts depends on these
    // substitutions being in place.
    void initTestCase() { InstallFontSubstitutions(); }

    void askOkNoLooksAsThePlayerExpects();
    void askOkNoAnswers_data();
    void askOkNoAnswers();
    void noticesHaveTheirIconAndOneOk_data();
    void noticesHaveTheirIconAndOneOk();

    void handlerShowsTheErrorAndTheLoopGoesOn_data();
    void handlerShowsTheErrorAndTheLoopGoesOn();

    void fileChooserKeepsANameThatDoesNotExist();
    void colorChooserStartsAtTheColourAndCancels();

    void windowsFacesReachInstalledFonts_data();
    void windowsFacesReachInstalledFonts();

    void storedColoursReachTheScreen_data();
    void storedColoursReachTheScreen();
    void everyNamedSystemColourIsAPaletteColour();
};

void PlatformTest::askOkNoLooksAsThePlayerExpects() {
    // Filled in by the lambda while the box is open, and judged only after AskOkNo has returned.
    QRect noRect, okRect, boxRect;
    QWidget* focused = nullptr;
    QAbstractButton *no = nullptr, *ok = nullptr, *escape = nullptr;
    QPushButton* byDefault = nullptr;
    qsizetype buttonCount = 0;
    const auto answer = OnNextModal<QMessageBox>([&](QMessageBox* box) {
        buttonCount = box->buttons().size();
        no = ButtonLabelled(box, QStringLiteral("いいえ(&N)"));
        ok = ButtonLabelled(box, QStringLiteral("OK"));
        // Both buttons are mapped into the box's coordinates, so their rectangles can be compared
        // whatever widgets lie between them and the box.
        if (no) noRect = QRect(no->mapTo(box, QPoint(0, 0)), no->size());
        if (ok) okRect = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
        // Screen coordinates with the window frame included, as the centring check below needs.
        boxRect = box->frameGeometry();
        focused = QApplication::focusWidget();
        escape = box->escapeButton();
        byDefault = box->defaultButton();
        // Closes the box without pressing either button; this test looks at the box only and
        // ignores the answer.
        box->done(QDialog::Rejected);
    });
    // An active window in a corner: the box is centred on the screen, not on that window.
    QWidget corner;
    corner.setGeometry(0, 0, 200, 150);
    corner.show();
    corner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&corner));
    AskOkNo(QStringLiteral("ゲーム中です。終了していいですか？"));

    QVERIFY(answer->seen);
    QCOMPARE(answer->title, QStringLiteral("情報"));
    QCOMPARE(answer->text, QStringLiteral("ゲーム中です。終了していいですか？"));
    QCOMPARE(answer->icon, QMessageBox::Information);
    QCOMPARE(buttonCount, qsizetype(2));
    QVERIFY(no && ok);
    // QRect::right() is the last column inside the rectangle, so the strict comparison also rules
    // out overlap: a button at x 10 with width 80 ends at 89, and OK may start at 90 at the
    // earliest.
    QVERIFY2(noRect.right() < okRect.left(), "いいえ must be left of OK");
    QCOMPARE(noRect.top(), okRect.top());
    // Focus, Esc and the default button must all rest on No, so that a key pressed without thought
    // never ends the game.
    QCOMPARE(focused, static_cast<QWidget*>(no));
    QCOMPARE(escape, no);
    QCOMPARE(static_cast<QAbstractButton*>(byDefault), no);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centres are rounded to whole pixels. Being off by one pixel both across and down gives 1 + 1
    // = 2 and still passes.
    QVERIFY2((boxRect.center() - screenCentre).manhattanLength() <= 2, "centred on the screen");
}

// Whatever leaves the box without choosing OK must answer false; the two rows that reach OK, by
// mouse and by keyboard, are the only true ones.
void PlatformTest::askOkNoAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Enter") << "enter" << false;
    QTest::newRow("keypad Enter") << "keypad enter" << false;
    QTest::newRow("Space") << "space" << false;
    QTest::newRow("Esc") << "esc" << false;
    QTest::newRow("Alt+N") << "alt+n" << false;
    QTest::newRow("closing the box") << "close" << false;
    QTest::newRow("clicking OK") << "click ok" << true;
    QTest::newRow("Tab to OK, then Enter") << "tab enter" << true;
}

void PlatformTest::askOkNoAnswers() {
    QFETCH(QString, how);
    QFETCH(bool, expected);
    const auto answer = OnNextModal<QMessageBox>([how](QMessageBox* box) {
        if (how == "enter") Press(Qt::Key_Return);
        if (how == "keypad enter") Press(Qt::Key_Enter, Qt::KeypadModifier);
        if (how == "space") Press(Qt::Key_Space);
        if (how == "esc") Press(Qt::Key_Escape);
        if (how == "alt+n") Press(Qt::Key_N, Qt::AltModifier);
        if (how == "close") box->close();
        if (how == "click ok") QTest::mouseClick(ButtonLabelled(box, "OK"), Qt::LeftButton);
        // The focus starts on No, so one Tab is enough to bring it to OK before Enter.
        if (how == "tab enter") {
            Press(Qt::Key_Tab);
            Press(Qt::Key_Return);
        }
    });
    const bool result = AskOkNo(QStringLiteral("ゲームを保存して終了しますか？"));
    QVERIFY(answer->seen);
    // Checked before the result: a box that ignored the key and had to be closed by the helper
    // could also give false, and would pass for a No.
    QVERIFY2(!answer->forced, "the answer did not close the box");
    QCOMPARE(result, expected);
}

void PlatformTest::noticesHaveTheirIconAndOneOk_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("warning") << false << "警告" << int(QMessageBox::Warning);
    QTest::newRow("error") << true << "エラー" << int(QMessageBox::Critical);
}

void PlatformTest::noticesHaveTheirIconAndOneOk() {
    QFETCH(bool, error);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QStringList labels;
    const auto answer = OnNextModal<QMessageBox>([&labels](QMessageBox* box) {
        // The labels are collected before the key, while the box and its buttons still exist.
        for (QAbstractButton* b : box->buttons()) labels << b->text();
        Press(Qt::Key_Escape);  // a box with only OK gives way to Esc as well
    });
    const QString text = QStringLiteral("画像ファイルをロードできません");
    error ? ShowError(text) : ShowWarning(text);
    QVERIFY(answer->seen);
    QVERIFY(!answer->forced);
    QCOMPARE(answer->title, title);
    QCOMPARE(answer->text, text);
    QCOMPARE(int(answer->icon), icon);
    QCOMPARE(labels, QStringList{QStringLiteral("OK")});
}

void PlatformTest::handlerShowsTheErrorAndTheLoopGoesOn_data() {
    QTest::addColumn<QString>("raised");
    QTest::addColumn<QString>("shown");
    // True where the message must be the given text alone, false where the text need only occur
    // within a longer sentence.
    QTest::addColumn<bool>("exact");
    QTest::newRow("error of the program") << "io"
                                          << "game.dat を書き込めません。" << true;
    QTest::newRow("other standard exception") << "std"
                                              << "vector::at" << false;
    QTest::newRow("not an exception class") << "int"
                                            << "エラー" << false;
}

void PlatformTest::handlerShowsTheErrorAndTheLoopGoesOn() {
    QFETCH(QString, raised);
    QFETCH(QString, shown);
    QFETCH(bool, exact);
    const std::function<void()> raise = [raised] {
        if (raised == "io") throw IoError("game.dat を書き込めません。");
        if (raised == "std") throw std::out_of_range("vector::at");
        // Reached for "int": a thrown number has no what() to show, so the handler has to find
        // words of its own.
        throw 42;
    };
    // main() creates this class instead of a plain QApplication; the error handling tested here
    // relies on it.
    QVERIFY(dynamic_cast<Application*>(qApp));

    Thrower thrower;
    thrower.raise = raise;
    const auto answer = OnNextModal<QMessageBox>([](QMessageBox*) { Press(Qt::Key_Return); });
    // Posting only queues the event. It is delivered, and the exception raised, from the event
    // loop that the waiting macro below runs, by which time the answer to the box is armed. The
    // queue owns the event and deletes it.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_VERIFY_WITH_TIMEOUT(answer->seen, 5000);
    // The box must be gone before its record is judged and the next event is posted.
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!answer->forced);
    QCOMPARE(answer->title, QStringLiteral("エラー"));
    QCOMPARE(answer->icon, QMessageBox::Critical);
    if (exact) {
        QCOMPARE(answer->text, shown);
    } else {
        QVERIFY2(answer->text.contains(shown), qPrintable(answer->text));
        QVERIFY2(answer->text != shown, "the player gets a sentence, not only the bare what()");
    }

    // The loop goes on: the next event is delivered and handled as usual.
    thrower.raise = nullptr;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // One delivery that threw plus one that did not makes 2; a loop broken by the exception would
    // stay at 1.
    QTRY_COMPARE(thrower.handled, 2);
}

void PlatformTest::fileChooserKeepsANameThatDoesNotExist() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is new and empty, so neither start.wav nor the name typed later exists. The
    // filter asked for is MIDI although the name ends in .wav, which shows that the request's
    // filter decides and not the extension.
    const OpenFileRequest request{dir.filePath("start.wav"),
                                  QStringLiteral("WAV (*.wav);;MIDI (*.mid);;すべて (*.*)"),
                                  QStringLiteral("MIDI (*.mid)")};
    QString startDir, startName, startFilter;
    const auto chosen = OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
        startDir = dialog->directory().absolutePath();
        startFilter = dialog->selectedNameFilter();
        // The object name that Qt's own file dialog gives its name field; a native dialog would
        // have no such child.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        startName = name->text();
        name->setFocus();
        // With the old name selected, typing replaces start.wav instead of adding to it.
        name->selectAll();
        QTest::keyClicks(name, "new.mid");
        QTest::keyClick(name, Qt::Key_Return);
    });
    // openFileChooser() yields the function to call; the null is the parent window.
    const std::optional<OpenFileAnswer> result = openFileChooser()(nullptr, request);
    QVERIFY(chosen->seen);
    QVERIFY(!chosen->forced);
    QCOMPARE(startDir, QDir(dir.path()).absolutePath());
    QCOMPARE(startName, QStringLiteral("start.wav"));
    QCOMPARE(startFilter, QStringLiteral("MIDI (*.mid)"));
    QVERIFY(result.has_value());
    // Both sides are made absolute, so the comparison does not depend on how the dialog spells the
    // path.
    QCOMPARE(QFileInfo(result->file).absoluteFilePath(),
             QFileInfo(dir.filePath("new.mid")).absoluteFilePath());
    QCOMPARE(result->selectedFilter, QStringLiteral("MIDI (*.mid)"));

    const auto cancelled = OnNextModal<QFileDialog>([](QFileDialog*) { Press(Qt::Key_Escape); });
    // Cancelling gives an empty optional, not an answer with an empty file name.
    QVERIFY(!openFileChooser()(nullptr, request).has_value());
    QVERIFY(cancelled->seen);
    QVERIFY(!cancelled->forced);
}

void PlatformTest::colorChooserStartsAtTheColourAndCancels() {
    const QColor start(0x12, 0x80, 0xC0);
    QColor shownAtStart;
    const auto accepted = OnNextModal<QColorDialog>([&](QColorDialog* dialog) {
        shownAtStart = dialog->currentColor();
        // Differs from the start colour, so a chooser that merely handed back what it was given
        // would fail.
        dialog->setCurrentColor(Qt::red);
        dialog->accept();
    });
    const std::optional<QColor> result = colorChooser()(nullptr, start);
    QVERIFY(accepted->seen);
    QCOMPARE(shownAtStart, start);
    QVERIFY(result.has_value());
    // Compared as 8-bit RGB, because QColor's own equality also looks at the colour model the
    // value is stored in.
    QCOMPARE(result->rgb(), QColor(Qt::red).rgb());

    const auto cancelled = OnNextModal<QColorDialog>([](QColorDialog*) { Press(Qt::Key_Escape); });
    QVERIFY(!colorChooser()(nullptr, start).has_value());
    QVERIFY(cancelled->seen);
    QVERIFY(!cancelled->forced);
}

void PlatformTest::windowsFacesReachInstalledFonts_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("weight");
    // The acceptable families in order of preference; the first is the one required in the end.
    QTest::addColumn<QStringList>("accepted");
    QTest::newRow("proportional gothic")
        << "ＭＳ Ｐゴシック" << int(QFont::Normal) << QStringList{"IPAPGothic", "IPAexGothic"};
    QTest::newRow("fixed-pitch gothic")
        << "ＭＳ ゴシック" << int(QFont::Normal) << QStringList{"IPAGothic", "IPAexGothic"};
    QTest::newRow("heavy gothic") << "HGｺﾞｼｯｸE" << int(QFont::Black)
                                  << QStringList{"IPAexGothic", "IPAPGothic"};
}

void PlatformTest::windowsFacesReachInstalledFonts() {
    QFETCH(QString, face);
    QFETCH(int, weight);
    QFETCH(QStringList, accepted);
    QFont font(face);
    font.setPixelSize(12);
    font.setWeight(QFont::Weight(weight));
    // QFontInfo tells which font was really matched, whereas QFont::family() would just repeat the
    // face asked for.
    const QString family = QFontInfo(font).family();
    // Comes before the stricter check so that a face resolved to something quite different is
    // reported by name.
    QVERIFY2(accepted.contains(family), qPrintable(face + " resolved to " + family));
    // The one that must be there first, so that a later order change shows up here.
    QCOMPARE(family, accepted.first());
}

namespace {

// A palette in which every group and role has a colour of its own, none of them a colour
// that the low three bytes of a system colour value (0x80000000 + index) would give.
QPalette DistinctPalette() {
    QPalette pal;
    for (int g : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            // Green tells the group and red the role: Active, Disabled and Inactive are 0, 1 and
            // 2, giving 100, 150 and 200, so the disabled Button (role 1) is (10, 150, 10). Low
            // bytes of a system colour such as 0x8000000F would give (15, 0, 0), whose green of 0
            // occurs nowhere here. Red stays within 255 up to role 25.
            pal.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r),
                         QColor(10 * r, 100 + 50 * g, 7 * r + 3));
        }
    }
    return pal;
}

}  // namespace

void PlatformTest::storedColoursReachTheScreen_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("expected");
    // The test builds the same palette again when it runs; the formula is fixed, so the colours
    // expected here match those it sets.
    const QPalette pal = DistinctPalette();
    const auto role = [&pal](QPalette::ColorRole r, QPalette::ColorGroup g = QPalette::Active) {
        return pal.color(g, r);
    };
    QTest::newRow("plain green") << 0x008000u << QColor(0, 0x80, 0);
    // Red is in the lowest byte: 0x56 is red, 0x34 green and 0x12 blue.
    QTest::newRow("plain 0x00BBGGRR") << 0x00123456u << QColor(0x56, 0x34, 0x12);
    // The high byte 0x01 changes nothing; the result is the same as in the row above.
    QTest::newRow("palette-index form") << 0x01123456u << QColor(0x56, 0x34, 0x12);
    QTest::newRow("other high byte") << 0x40FF0000u << QColor(0, 0, 0xFF);
    // 0x1F is 31, one past the last named index, 30. The value then counts as a plain colour, and
    // its low byte becomes the red.
    QTest::newRow("past the named indices") << 0x8000001Fu << QColor(0x1F, 0, 0);
    QTest::newRow("scroll bar") << 0x80000000u << role(QPalette::Button);
    QTest::newRow("active caption") << 0x80000002u << role(QPalette::Highlight);
    QTest::newRow("menu") << 0x80000004u << role(QPalette::Window);
    QTest::newRow("window") << 0x80000005u << role(QPalette::Base);
    QTest::newRow("window text") << 0x80000008u << role(QPalette::WindowText);
    QTest::newRow("highlight") << 0x8000000Du << role(QPalette::Highlight);
    QTest::newRow("highlight text") << 0x8000000Eu << role(QPalette::HighlightedText);
    QTest::newRow("button face") << 0x8000000Fu << role(QPalette::Button);
    QTest::newRow("button shadow") << 0x80000010u << role(QPalette::Dark);
    // The one row taken from the Disabled group: grey text is the text colour of a disabled
    // control.
    QTest::newRow("grey text") << 0x80000011u << role(QPalette::Text, QPalette::Disabled);
    QTest::newRow("button text") << 0x80000012u << role(QPalette::ButtonText);
    QTest::newRow("button highlight") << 0x80000014u << role(QPalette::Light);
    QTest::newRow("3D dark shadow") << 0x80000015u << role(QPalette::Shadow);
    QTest::newRow("3D light") << 0x80000016u << role(QPalette::Midlight);
    QTest::newRow("info text") << 0x80000017u << role(QPalette::ToolTipText);
    QTest::newRow("info background") << 0x80000018u << role(QPalette::ToolTipBase);
    QTest::newRow("hot light") << 0x8000001Au << role(QPalette::Link);
    QTest::newRow("menu bar") << 0x8000001Eu << role(QPalette::Window);
}

void PlatformTest::storedColoursReachTheScreen() {
    QFETCH(quint32, value);
    QFETCH(QColor, expected);
    const QPalette saved = QApplication::palette();
    const QPalette pal = DistinctPalette();
    QApplication::setPalette(pal);
    // Has to run while the distinct palette is installed, since system colours are looked up in
    // the application's palette.
    const QColor drawn = ToQColor(value);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the altered palette to the tests that follow.
    QApplication::setPalette(saved);
    QCOMPARE(drawn, expected);
}

// Complements the table above, which pins chosen indices to exact roles: here every index from 0
// to 30 need only reach some palette colour, so those without a row are covered too.
void PlatformTest::everyNamedSystemColourIsAPaletteColour() {
    const QPalette saved = QApplication::palette();
    const QPalette pal = DistinctPalette();
    QApplication::setPalette(pal);
    // Every named index lands on a colour of the palette, none on its low bytes.
    QStringList strays;
    for (std::uint32_t index = 0; index <= 30; ++index) {
        const QColor c = ToQColor(0x80000000u + index);
        bool found = false;
        // Inactive is left out, so a colour found only in that group counts as a stray.
        for (int g : {QPalette::Active, QPalette::Disabled})
            for (int r = 0; r < QPalette::NColorRoles; ++r)
                found = found || pal.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)) == c;
        // Collected instead of failing at the first, so that one run names all the indices that
        // miss.
        if (!found) strays << QString::number(index);
    }
    QApplication::setPalette(saved);
    QCOMPARE(strays, QStringList());
}

// Written out in place of QTEST_MAIN, which would create a plain QApplication and not the
// Application that the error handler test needs. It exists before the test object and outlives it.
int main(int argc, char** argv) {
    Application app(argc, argv);
    PlatformTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "platform_test.moc"
