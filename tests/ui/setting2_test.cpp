// The game selection dialog, driven while it is shown modally over a running main window.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/data.h"
#include "core/game.h"
#include "core/startup.h"
#include "dialogs.h"
#include "platform/application.h"
#include "platform/choosers.h"
#include "ui/app.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/setting2.h"

using namespace plavendo;
using namespace plavendo::test_support;
namespace fs = std::filesystem;

namespace {

// Compared with the whole recorded list of message texts, so the tests that use it prove both that
// this warning came and that no other box did.
const QString kLoadWarning = QStringLiteral("画像ファイルをロードできません");

// The forms are made in initTestCase, so this is valid only from then on. Ownership stays with
// Setting2Form; the callers just borrow the pointer.
TSetting2Form* Dialog() { return Setting2Form.get(); }

// Execute shows the dialog modally, so the tests hand this function to RunShown together with the
// actions to carry out while it is up.
void OpenDialog() { Dialog()->Execute(); }

QString Path(const fs::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

// Each test sets the global settings, opens the dialog through RunShown, clicks and types in it,
// then checks the globals, the settings file and the main window's surface. All of these are
// shared by the whole run, as are the forms; init puts back a known board before every test
// function and every data row, so a test may change the settings or delete the picture without
// repair. What init does not reset, such as the file chooser hook and numberFallback, a test has
// to restore itself.
class Setting2Test : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // A panel is the smaller of the two quotients: 200 / 4 = 50 and 160 / 4 = 40 give 40.
    fs::path picture_;  // 200 × 160: panels of 40 pixels on 4 × 4
    // Has a picture's extension but plain text inside, so the file exists and only decoding it
    // fails.
    fs::path notPicture_;

    // Worked out anew on each call because dataDir is set only in initTestCase, after this object
    // is constructed.
    fs::path SettingFile() const { return fs::path(dataDir) / kSettingFileName; }

    // Maps the names in the layout rows to widgets. The rows carry names because a failure is then
    // reported by name. An unknown name gives null, which layout() checks before using the result.
    static QWidget* Control(const QString& name) {
        TSetting2Form* d = Dialog();
        const std::pair<const char*, QWidget*> controls[] = {
            {"Label1", d->Label1},       {"Label2", d->Label2},       {"Label3", d->Label3},
            {"Label4", d->Label4},       {"Label5", d->Label5},       {"NXCombo", d->NXCombo},
            {"NYCombo", d->NYCombo},     {"SameCheck", d->SameCheck}, {"GroupBox1", d->GroupBox1},
            {"imageBtn", d->imageBtn},   {"NumBtn", d->NumBtn},       {"imageEdit", d->imageEdit},
            {"Button1", d->Button1},     {"sizeCombo", d->sizeCombo}, {"shuffleBox", d->shuffleBox},
            {"pickupBox", d->pickupBox}, {"Button2", d->Button2},     {"Button3", d->Button3},
        };
        for (const auto& [n, widget] : controls) {
            if (name == QLatin1String(n)) return widget;
        }
        return nullptr;
    }

    // A 4 × 4 picture game as the stored settings, with its panels on the main window.
    void UsePictureBoard() {
        // Written again for every test, since several of them delete the picture to prove that
        // nothing reloads it.
        QImage image(200, 160, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 40));
        QVERIFY(image.save(Path(picture_), "BMP"));
        setting.NX = 4;
        setting.NY = 4;
        setting.numPanel = false;
        setting.imageFile.AssignUtf8(picture_.string());
        setting.sizeIndex = 1;
        setting.shuffle = true;
        setting.pickup = false;
        // The panels are built from the settings just assigned, so this has to follow them. Saving
        // and repainting come after it, so that file, settings and screen all describe the same 4
        // × 4 board when a test starts.
        MakePanels();
        QVERIFY(!loadError);
        SaveSetting();
        mainForm->RepaintBoard();
        QCOMPARE(panelSize, 40);
    }

    // The board, the panel kind, the picture and the number size as stored now.
    static std::tuple<int, int, bool, std::string, int> PanelFields() {
        return {setting.NX, setting.NY, setting.numPanel, setting.imageFile.Cp932(),
                setting.sizeIndex};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Has to come before LoadSetting and LoadHiScore, so that the run works in the temporary
        // folder and not on a player's own files.
        dataDir = dir_.path().toStdString();
        picture_ = fs::path(dataDir) / "picture.bmp";
        notPicture_ = fs::path(dataDir) / "notes.bmp";
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before any test reads it.
        std::ofstream(notPicture_) << "not a picture";
        LoadSetting();
        LoadHiScore();
        CreateForms();
        // Replaces the main form's waiting with nothing, so that no test spends time on its
        // pauses.
        mainForm->sleep = [](int) {};
        mainForm->show();
    }

    void init() { UsePictureBoard(); }

    // The first four columns are the stored values, the rest what the dialog must show for them.
    // "same" is about the stored numbers, not the shown ones: -1 and 0 both show as 3, yet they
    // differ, so the box stays unchecked and NYCombo enabled.
    void opensWithControlsFromSetting_data() {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<QString>("nxShown");
        QTest::addColumn<QString>("nyShown");
        QTest::addColumn<int>("sizeShown");
        QTest::addColumn<bool>("same");
        QTest::newRow("5x5 picture") << 5 << 5 << false << 0 << "5"
                                     << "5" << 0 << true;
        QTest::newRow("3x10 numbers") << 3 << 10 << true << 2 << "3"
                                      << "10" << 2 << false;
        QTest::newRow("10x3 numbers") << 10 << 3 << true << 1 << "10"
                                      << "3" << 1 << false;
        // Values a file written elsewhere may hold show as the nearest item, never as none.
        QTest::newRow("out of range") << 2 << 12 << true << 5 << "3"
                                      << "10" << 2 << false;
        QTest::newRow("below range") << -1 << 0 << false << -4 << "3"
                                     << "3" << 0 << false;
    }

    void opensWithControlsFromSetting() {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(bool, numbers);
        QFETCH(int, sizeIndex);
        QFETCH(QString, nxShown);
        QFETCH(QString, nyShown);
        QFETCH(int, sizeShown);
        QFETCH(bool, same);

        // Opened before in the opposite state, so that every control has to change.
        setting.NX = same ? 3 : 6;
        setting.NY = same ? 4 : 6;
        setting.numPanel = !numbers;
        // The empty action leaves the dialog open, so the result of RunShown says nothing about
        // the dialog and is dropped. The same holds for the second opening.
        RunShown(Dialog(), OpenDialog, [] {});

        setting.NX = nx;
        setting.NY = ny;
        setting.numPanel = numbers;
        setting.sizeIndex = sizeIndex;
        setting.shuffle = !numbers;
        setting.pickup = numbers;
        // Enabled states are checked along with values: NYCombo is free only when the counts
        // differ, imageEdit only for pictures and sizeCombo only for numbers.
        RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            QCOMPARE(d->NXCombo->currentText(), nxShown);
            QCOMPARE(d->NYCombo->currentText(), nyShown);
            QCOMPARE(d->sizeCombo->currentIndex(), sizeShown);
            QCOMPARE(d->SameCheck->isChecked(), same);
            QCOMPARE(d->NYCombo->isEnabled(), !same);
            QCOMPARE(d->NumBtn->isChecked(), numbers);
            QCOMPARE(d->imageBtn->isChecked(), !numbers);
            QCOMPARE(d->imageEdit->isEnabled(), !numbers);
            QCOMPARE(d->sizeCombo->isEnabled(), numbers);
            QCOMPARE(d->imageEdit->text(), Path(picture_));
            QCOMPARE(d->shuffleBox->isChecked(), !numbers);
            QCOMPARE(d->pickupBox->isChecked(), numbers);
        });
    }

    void sameCountAndPanelKindFollowClicks() {
        // Equal counts make the dialog open with SameCheck on, which the first steps rely on: two
        // presses of Down take NX from 5 to 7, and NY has to follow.
        setting.NX = setting.NY = 5;
        // RunShown returns true if the dialog was still open when the actions were done. A failed
        // check inside the lambda leaves only the lambda, so the checks after it still run.
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [] {
            TSetting2Form* d = Dialog();
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QCOMPARE(d->NXCombo->currentText(), QStringLiteral("7"));
            QCOMPARE(d->NYCombo->currentText(), QStringLiteral("7"));

            QTest::mouseClick(d->SameCheck, Qt::LeftButton);  // off: NY is free, keeps 7
            QVERIFY(d->NYCombo->isEnabled());
            QCOMPARE(d->NYCombo->currentText(), QStringLiteral("7"));
            // NX goes to 8 while NY stays at 7. The two now differ, so the next click on SameCheck
            // shows which of them wins.
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QCOMPARE(d->NYCombo->currentText(), QStringLiteral("7"));

            QTest::mouseClick(d->SameCheck, Qt::LeftButton);  // on again: NY takes NX
            QVERIFY(!d->NYCombo->isEnabled());
            QCOMPARE(d->NYCombo->currentText(), QStringLiteral("8"));

            QTest::mouseClick(d->NumBtn, Qt::LeftButton);
            QVERIFY(!d->imageEdit->isEnabled());
            QVERIFY(d->sizeCombo->isEnabled());
            QTest::mouseClick(d->imageBtn, Qt::LeftButton);
            QVERIFY(d->imageEdit->isEnabled());
            QVERIFY(!d->sizeCombo->isEnabled());

            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(setting.NX, 5);  // cancelled: nothing stored
        QCOMPARE(setting.NY, 5);
    }

    // Escape must not close the dialog, and Return must neither toggle a focused check box nor
    // trigger some default button. Return on the focused Button2 does press it, which is how the
    // dialog closes here.
    void keysPressOnlyTheFocusedButton() {
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [] {
            TSetting2Form* d = Dialog();
            QCOMPARE(d->pos(), QPoint(385, 237));
            QCOMPARE(d->frameGeometry().size(), QSize(291, 307));
            // Sent to whatever has the focus, as a real key press would be, or to the dialog
            // itself if nothing has it.
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
            QVERIFY(d->isVisible());

            d->shuffleBox->setFocus();
            const bool shuffle = d->shuffleBox->isChecked();
            QTest::keyClick(d->shuffleBox, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(d->shuffleBox->isChecked(), shuffle);

            d->Button2->setFocus();
            QTest::keyClick(d->Button2, Qt::Key_Return);
        });
        QVERIFY(!leftOpen);
    }

    void applyWithoutChangeWritesAndRebuildsNothing() {
        // Taken before opening and compared at the end, to show that applying left the settings
        // file as it was.
        const FileStamp before = StampOf(SettingFile());
        BoxAnswerer boxes;
        // The picture is deleted only once the dialog is open, so the board from init is already
        // built and nothing but a rebuild by the apply button could miss the file.
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [this] {
            // Any rebuild from here on would fail to load the picture and warn.
            fs::remove(picture_);
            QTest::mouseClick(Dialog()->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList());
        QVERIFY(!loadError);
        QVERIFY(StampOf(SettingFile()) == before);
    }

    // The two check boxes need no new panels, but a change of them alone is written all the same.
    void onlyCheckBoxesChangedAreWritten_data() {
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<bool>("pickup");
        QTest::newRow("shuffle") << true << false;
        QTest::newRow("pickup") << false << true;
        QTest::newRow("both") << true << true;
    }

    // The columns say which boxes to click, not which values to expect. init leaves shuffle on and
    // pickup off, so the row "shuffle" expects shuffle to become false and pickup to stay false.
    void onlyCheckBoxesChangedAreWritten() {
        QFETCH(bool, shuffle);
        QFETCH(bool, pickup);
        // Unequal works as "toggle if clicked": with shuffle stored as true, a click gives true !=
        // true, which is false, and no click gives false != true, which is true, the old value.
        const bool newShuffle = shuffle != setting.shuffle;
        const bool newPickup = pickup != setting.pickup;
        // Starts from the bytes on disk and changes just two of them, so the final comparison also
        // proves that no other setting was touched by the write.
        std::vector<char> expected = StampOf(SettingFile()).bytes;
        expected[30] = newShuffle;  // the offsets of the two in the settings file
        expected[9] = newPickup;
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            fs::remove(picture_);  // a rebuild would fail to load the picture and warn
            if (shuffle) QTest::mouseClick(Dialog()->shuffleBox, Qt::LeftButton);
            if (pickup) QTest::mouseClick(Dialog()->pickupBox, Qt::LeftButton);
            QTest::mouseClick(Dialog()->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(setting.shuffle, newShuffle);
        QCOMPARE(setting.pickup, newPickup);
        QVERIFY(StampOf(SettingFile()).bytes == expected);
    }

    // SameCheck is on for the 4 × 4 board, so a single Up on NXCombo brings both counts to 3. The
    // panel becomes the smaller of 200 / 3 = 66 and 160 / 3 = 53, and the surface 3 × 53 = 159
    // pixels each way.
    void changedBoardIsBuiltSavedAndShown() {
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [] {
            QTest::keyClick(Dialog()->NXCombo, Qt::Key_Up);  // 3 × 3 from a 200 × 160 picture
            QTest::mouseClick(Dialog()->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(panelSize, 53);
        QCOMPARE(mainForm->Surface().size(), QSize(159, 159));
        // Reads the file itself rather than the globals, to show that the new counts were saved
        // and not just held in memory. Each count takes four bytes, so NY begins at offset 4.
        std::ifstream in(SettingFile(), std::ios::binary);
        char head[8];
        in.read(head, sizeof head);
        QCOMPARE(head[0], char(3));  // NX, little-endian
        QCOMPARE(head[4], char(3));  // NY
    }

    // The first apply stores the path, fails to load it and keeps the dialog open. Choosing
    // numbers and applying again must then succeed in the same session without a second warning.
    void badPictureWarnsThenNumbersApply() {
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            d->imageEdit->setText(Path(notPicture_));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(boxes.texts, QStringList{kLoadWarning});
            QCOMPARE(setting.imageFile.Utf8(), notPicture_.string());  // already stored

            QTest::mouseClick(d->NumBtn, Qt::LeftButton);
            QTest::mouseClick(d->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList{kLoadWarning});
        QVERIFY(setting.numPanel);
        // init stored size index 1, which gives a board of 480 pixels, so four columns leave 120
        // for each panel.
        QCOMPARE(panelSize, 480 / 4);
        // Number panels: a one-pixel black border around white, on the screen.
        const QImage& surface = mainForm->Surface();
        QCOMPARE(surface.size(), QSize(480, 480));
        // With panels of 120 pixels, column 120 is the first of the second panel and so lies on
        // its border, while (122, 2) is inside it. The mask drops the alpha byte, leaving the
        // colour alone to be compared.
        QCOMPARE(surface.pixel(120, 1) & 0xFFFFFFu, 0x000000u);
        QCOMPARE(surface.pixel(122, 2) & 0xFFFFFFu, 0xFFFFFFu);
        std::ifstream in(SettingFile(), std::ios::binary);
        // The number panel flag is the single byte after the two four-byte counts.
        in.seekg(8);
        QCOMPARE(in.get(), 1);  // numPanel written
    }

    // After a failed load, every way of leaving without a good apply puts back what the dialog
    // found, so the settings describe the panels on the screen.
    void failedLoadIsUndoneWhenLeaving_data() {
        QTest::addColumn<QString>("leave");
        QTest::newRow("apply again unchanged") << "apply";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close button") << "close";
    }

    // Two presses of Down take the count from 4 to 6, and the first apply stores 6 before the load
    // fails. However the dialog is then left, settings, panels, surface and file must be as they
    // were at the opening.
    void failedLoadIsUndoneWhenLeaving() {
        QFETCH(QString, leave);
        const auto opening = PanelFields();
        const QSize shown = mainForm->Surface().size();
        const FileStamp before = StampOf(SettingFile());
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            d->imageEdit->setText(Path(notPicture_));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(setting.NX, 6);

            // The controls have not changed since the failed attempt, so this apply closes the
            // dialog without trying the picture again. The single warning checked at the end
            // depends on that.
            if (leave == "apply") QTest::mouseClick(d->Button3, Qt::LeftButton);
            if (leave == "cancel") QTest::mouseClick(d->Button2, Qt::LeftButton);
            if (leave == "close") d->close();
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList{kLoadWarning});
        QVERIFY(PanelFields() == opening);
        QCOMPARE(panelSize, 40);
        QCOMPARE(mainForm->Surface().size(), shown);
        QVERIFY(StampOf(SettingFile()) == before);
    }

    // The stored path holds at most 255 bytes, while the edit still shows the full text. The
    // second apply must treat the two as equal; otherwise it would load and warn again instead of
    // closing and restoring the old picture path.
    void longPathIsStoredCutAndCountsAsUnchangedAfterwards() {
        // The 300 letters alone exceed the limit, so the cut falls before the extension and the
        // stored path names no existing file.
        const std::string longPath = dataDir + "/" + std::string(300, 'a') + ".bmp";
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            d->imageEdit->setText(QString::fromStdString(longPath));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(setting.imageFile.Cp932(), longPath.substr(0, 255));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList{kLoadWarning});
        QCOMPARE(setting.imageFile.Utf8(), picture_.string());
    }

    // The emoji has no code in code page 932, so the path cannot be stored. The refusal must come
    // before anything is assigned: the new count and the clicked shuffle box are not taken over
    // either, and the dialog stays open.
    void pathOutsideCodePageIsRefused() {
        const auto opening = PanelFields();
        const FileStamp before = StampOf(SettingFile());
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QTest::mouseClick(d->shuffleBox, Qt::LeftButton);
            d->imageEdit->setText(Path(picture_) + QStringLiteral("😀.bmp"));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
        });
        QVERIFY(leftOpen);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].contains(QStringLiteral("画像ファイル")));
        // The message mentions the picture file but is not the load warning, which shows that the
        // path was turned down before a load was tried.
        QVERIFY(!boxes.texts[0].contains(kLoadWarning));
        QVERIFY(PanelFields() == opening);
        QVERIFY(setting.shuffle);
        QVERIFY(StampOf(SettingFile()) == before);
    }

    // The real chooser is swapped for one that records the request and returns a prepared answer.
    // The first click must replace the edit's text with the chosen file, the second, cancelled,
    // must leave it alone. Nothing is applied, so the stored picture stays the same.
    void browseStartsWithEditTextAndTakesTheChoice() {
        const OpenFileChooser real = openFileChooser();
        OpenFileRequest asked;
        std::optional<OpenFileAnswer> answer =
            OpenFileAnswer{QStringLiteral("/nowhere/new picture.bmp"), QString()};
        // Captures asked and answer by reference, so changing answer between clicks changes the
        // reply. The hook must not outlive these locals, which is why the real chooser is put back
        // at the end of the function.
        openFileChooser() = [&](QWidget*, const OpenFileRequest& r) {
            asked = r;
            return answer;
        };
        RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            d->imageEdit->setText(QStringLiteral("typed.bmp"));
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            QCOMPARE(asked.startFile, QStringLiteral("typed.bmp"));
            QVERIFY(asked.filter.isEmpty());
            QCOMPARE(d->imageEdit->text(), answer->file);

            answer.reset();  // the player cancels the chooser
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            QCOMPARE(asked.startFile, QStringLiteral("/nowhere/new picture.bmp"));
            QCOMPARE(d->imageEdit->text(), QStringLiteral("/nowhere/new picture.bmp"));
        });
        openFileChooser() = real;
        QCOMPARE(setting.imageFile.Utf8(), picture_.string());
    }

    // A rebuild that succeeded but could not be saved: leaving without a good apply rebuilds
    // and shows the board the dialog found; applying again saves and shows the new one.
    void failedSaveAfterRebuild_data() {
        QTest::addColumn<QString>("leave");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close button") << "close";
        QTest::newRow("apply again") << "apply";
    }

    // The rebuild works but the save fails, so the 3 × 3 board is already in place, with panels of
    // 53 pixels, when the box appears. Cancelling or closing has to rebuild the old board, not
    // just reset the settings; applying again must save although the controls have not changed
    // since.
    void failedSaveAfterRebuild() {
        QFETCH(QString, leave);
        const auto opening = PanelFields();
        // A copy of its own, so that later painting on the main window cannot alter the picture it
        // is compared with.
        const QImage shown = mainForm->Surface().copy();
        fs::remove(SettingFile());
        fs::create_directory(SettingFile());  // cannot be written as a file
        // Removes the blocking directory on every way out, including a failed check, because the
        // next init has to write the settings file at this path. After a successful second apply a
        // regular file is there, and it is kept.
        struct Unblock {
            fs::path file;
            ~Unblock() {
                if (fs::is_directory(file)) fs::remove(file);
            }
        } unblock{SettingFile()};
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            QTest::keyClick(d->NXCombo, Qt::Key_Up);  // 3 × 3: panels of 53 pixels
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(boxes.texts.size(), 1);
            QCOMPARE(panelSize, 53);

            if (leave == "cancel") QTest::mouseClick(d->Button2, Qt::LeftButton);
            if (leave == "close") d->close();
            if (leave == "apply") {
                // Takes the obstacle away while the dialog is still open, so the second apply can
                // write the file.
                fs::remove(SettingFile());
                QTest::mouseClick(d->Button3, Qt::LeftButton);
            }
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts.size(), 1);
        if (leave == "apply") {
            QCOMPARE(panelSize, 53);
            QCOMPARE(mainForm->Surface().size(), QSize(159, 159));
            QCOMPARE(StampOf(SettingFile()).bytes.at(0), char(3));  // NX written
            return;
        }
        QVERIFY(PanelFields() == opening);
        QCOMPARE(panelSize, 40);
        QCOMPARE(mainForm->Surface(), shown);
    }

    // After the picture fell back to numbers at a load, the dialog shows numbers, and applying
    // stores what it shows: numbers, or the picture again once it loads.
    void afterTheFallbackApplyStoresWhatItShows_data() {
        QTest::addColumn<bool>("choosePicture");
        QTest::addColumn<int>("panelSizeAfter");
        QTest::newRow("picture again") << true << 40;
        QTest::newRow("numbers, larger") << false << 600 / 4;
    }

    // The order matters: the game is saved while the picture exists, then the picture is moved
    // away so that loading the game falls back to numbers, and it is moved back before the dialog
    // opens so that choosing it again can succeed.
    void afterTheFallbackApplyStoresWhatItShows() {
        QFETCH(bool, choosePicture);
        QFETCH(int, panelSizeAfter);
        SavedGame saved{setting.NX, setting.NY, {}, {4, 4}, 0};
        ResetBoard(saved.board, setting.NX, setting.NY);
        SaveGame(saved);
        fs::rename(picture_, picture_.string() + ".away");  // a drive not yet mounted
        BoxAnswerer boxes;
        mainForm->loadMenuClick();
        QCOMPARE(boxes.texts, QStringList{kLoadWarning});
        mainForm->giveUpmenuClick();
        fs::rename(picture_.string() + ".away", picture_);
        // Number panels at size index 1: 480 / 4 = 120, not the 40 of the picture.
        QCOMPARE(panelSize, 480 / 4);

        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            QVERIFY(d->NumBtn->isChecked());
            QVERIFY(!d->imageEdit->isEnabled());
            if (choosePicture) {
                QTest::mouseClick(d->imageBtn, Qt::LeftButton);
            } else {
                // Moves from the middle size to the large one, so the board grows from 480 to 600
                // pixels and a panel from 120 to 150.
                QTest::keyClick(d->sizeCombo, Qt::Key_Down);
            }
            QTest::mouseClick(d->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList{kLoadWarning});
        QCOMPARE(panelSize, panelSizeAfter);
        QCOMPARE(setting.numPanel, !choosePicture);
        QCOMPARE(StampOf(SettingFile()).bytes.at(8), char(!choosePicture));
        // init does not touch this flag, so left set it would carry over into the tests that
        // follow.
        numberFallback = false;  // as at a new start
    }

    // The position and size given are those at which the dialog first opens, the same as in
    // keysPressOnlyTheFocusedButton.
    void restoredAfterMinimiseStaysWhereThePlayerLeftIt() {
        CheckRestoreKeepsPlayersPlace(Dialog(), OpenDialog, QPoint(385, 237), QSize(291, 307));
    }

    // The picture chooser has no filter: Qt's own dialog lists every file of the folder, one
    // without a dot in its name too.
    void pictureChooserListsEveryFile() {
        const fs::path plain = fs::path(dataDir) / "README";
        std::ofstream(plain) << "no dot in the name";
        QStringList listed;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            // Has to be set up before the click, because the click does not return until the
            // chooser has closed.
            auto chooser = OnNextModal<QFileDialog>([&](QFileDialog* d) {
                // Qt's file dialog fills its list in the background, so the test waits for a file
                // known to be there. It does not wait for README, whose absence would then be
                // reported below with the names that were listed.
                QTRY_VERIFY(ListedNames(d).contains("picture.bmp"));
                listed = ListedNames(d);
                ConfirmName(d, QStringLiteral("README"));
            });
            QTest::mouseClick(Dialog()->Button1, Qt::LeftButton);
            // Without this a chooser that never opened would pass unnoticed here, since the checks
            // in the callback would simply not have run.
            QVERIFY(chooser->seen);
            QCOMPARE(Dialog()->imageEdit->text(), Path(fs::absolute(plain)));
            QTest::mouseClick(Dialog()->Button2, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QVERIFY2(listed.contains("README"), qPrintable(listed.join(' ')));
        fs::remove(plain);
    }

    // The caption of a combo box is its items, joined by "|".
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label1") << "Label1" << QRect(24, 18, 101, 12) << "横方向のパネル数：";
        QTest::newRow("Label2") << "Label2" << QRect(24, 42, 101, 12) << "縦方向のパネル数：";
        QTest::newRow("Label3") << "Label3" << QRect(24, 72, 77, 12) << "パネルのタイプ";
        QTest::newRow("Label4") << "Label4" << QRect(24, 104, 71, 12) << "画像ファイル：";
        QTest::newRow("Label5") << "Label5" << QRect(24, 152, 108, 12) << "数字パネルの大きさ：";
        QTest::newRow("NXCombo") << "NXCombo" << QRect(128, 16, 41, 20) << "3|4|5|6|7|8|9|10";
        QTest::newRow("NYCombo") << "NYCombo" << QRect(128, 40, 41, 20) << "3|4|5|6|7|8|9|10";
        QTest::newRow("SameCheck") << "SameCheck" << QRect(176, 40, 73, 17) << "縦横同数";
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(112, 60, 137, 33) << "";
        QTest::newRow("imageBtn") << "imageBtn" << QRect(8, 12, 49, 17) << "画像";
        QTest::newRow("NumBtn") << "NumBtn" << QRect(72, 12, 57, 17) << "数字";
        QTest::newRow("imageEdit") << "imageEdit" << QRect(24, 120, 241, 20) << "";
        QTest::newRow("Button1") << "Button1" << QRect(224, 102, 41, 17) << "参照";
        QTest::newRow("sizeCombo") << "sizeCombo" << QRect(136, 148, 57, 20) << "小|中|大";
        QTest::newRow("shuffleBox")
            << "shuffleBox" << QRect(32, 176, 137, 17) << "シャッフリングを見せる";
        QTest::newRow("pickupBox")
            << "pickupBox" << QRect(32, 200, 169, 17) << "ランダムにピースを取り除く";
        QTest::newRow("Button2") << "Button2" << QRect(48, 232, 75, 25) << "キャンセル";
        QTest::newRow("Button3") << "Button3" << QRect(168, 232, 75, 25) << "設定";
    }

    // The parent is checked first because a place means nothing without knowing what it is
    // relative to.
    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        TSetting2Form* d = Dialog();
        QWidget* widget = Control(name);
        QVERIFY(widget != nullptr);
        const bool inGroup = widget == d->imageBtn || widget == d->NumBtn;
        QCOMPARE(widget->parentWidget(), inGroup ? static_cast<QWidget*>(d->GroupBox1) : d);
        CheckPlace(widget, place);
        // QAbstractButton covers push buttons, radio buttons and check boxes alike. The line edit
        // matches none of these branches, so its empty caption is not compared.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QCOMPARE(button->text(), caption);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), caption);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            QCOMPARE(group->title(), caption);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
            QCOMPARE(items.join('|'), caption);
        }
        // A default or auto-default button would react to Return pressed in another control, which
        // keysPressOnlyTheFocusedButton rules out.
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->isDefault());
        }
    }

    void frameAndTabOrder() {
        TSetting2Form* d = Dialog();
        CheckSettingsFrame(d, QStringLiteral("ゲームの設定"));
        // A failed check inside the helper returns only from the helper, so the failure has to be
        // passed on here.
        if (QTest::currentTestFailed()) return;

        // After the apply button the order comes round again.
        const QList<QWidget*> order{d->SameCheck, d->imageBtn,   d->NumBtn,    d->imageEdit,
                                    d->Button1,   d->Button2,    d->NXCombo,   d->NYCombo,
                                    d->sizeCombo, d->shuffleBox, d->pickupBox, d->Button3,
                                    d->SameCheck};
        // Twelve controls take the focus; the thirteenth entry is the first one again, which
        // proves that the chain closes.
        QCOMPARE(TabOrder(d, d->SameCheck, 13), order);
    }
};

int main(int argc, char** argv) {
    // Has to exist before any widget is made, and as the first local it is also destroyed last,
    // after the test object.
    Application app(argc, argv);
    Setting2Test test;
    // The result is the number of failed tests, so the process exits with zero only if all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "setting2_test.moc"
