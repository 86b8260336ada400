// The display and sound switches dialog, driven while it is shown modally over a running game.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "core/data.h"
#include "core/game.h"
#include "core/startup.h"
#include "dialogs.h"
#include "platform/application.h"
#include "platform/choosers.h"
#include "platform/colors.h"
#include "scoped_env.h"
#include "sound_files.h"
#include "ui/app.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/setting1.h"
#include "ui/sound.h"

using namespace plavendo;
using namespace plavendo::test_support;
namespace fs = std::filesystem;

namespace {

// Drives the settings dialog with mouse and key events and checks what an apply or a cancel leaves
// behind. A case first sets the shared `setting`, and starts a game where it needs one. RunShown
// then opens the dialog through OpenDialog and runs the case's steps while it is shown. Afterwards
// the case compares the values in memory, the bytes of the settings file, `soundState` and, for
// colours, the pixels of the main form. The forms are created once and shared by all cases, so
// each case relies on init and cleanup to bring settings, music and game back to a known state.
Tsetting1Form* Dialog() { return setting1Form.get(); }

void OpenDialog() { Dialog()->Execute(); }

// The mask drops the alpha byte, so the result compares directly with Rgb, which drops it too.
QRgb Pixel(int x, int y) { return mainForm->Surface().pixel(x, y) & 0xFFFFFFu; }

// Setting colours hold red in the lowest byte, QRgb holds it in the third: 0x0000FF is red and
// comes out here as 0xFF0000.
QRgb Rgb(std::uint32_t colorValue) { return ToQColor(colorValue).rgb() & 0xFFFFFFu; }

// Fields of the settings file at their offsets.
std::uint32_t FileU32(const fs::path& file, int offset) {
    // A missing or short file leaves the unread bytes zero, so the result is then 0 or partial
    // rather than an error.
    std::ifstream in(file, std::ios::binary);
    in.seekg(offset);
    unsigned char b[4] = {};
    in.read(reinterpret_cast<char*>(b), 4);
    // Puts the bytes together lowest first: FF 00 00 00 gives 0x0000FF. The top byte is cast
    // before its shift because a byte of 0x80 or more, shifted by 24 as an int, would reach the
    // sign bit.
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// A widget as drawn, whether or not it is shown (a hidden one grabs with an alpha channel).
QImage Look(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int FileByte(const fs::path& file, int offset) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(offset);
    // Gives 0 to 255, or -1 when the file is missing or ends before the offset, so an absent byte
    // cannot pass for a stored 0.
    return in.get();
}

}  // namespace

// Qt Test runs init and cleanup around every case and around every row of a _data function. A
// failed QVERIFY or QCOMPARE returns only from the function it stands in; inside a lambda given to
// RunShown it ends the steps, and the checks after RunShown still run.
class Setting1Test : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Written once in initTestCase; init points the music setting at it again before each case,
    // since some cases switch to a missing file.
    fs::path music_;
    // The chooser installed at the start. Cases replace it with lambdas that may capture their
    // locals by reference, so cleanup must put this one back before another case could call them.
    ColorChooser realChooser_;

    fs::path SettingFile() const { return fs::path(dataDir) / kSettingFileName; }

    // Finds a control by the name used in the layout rows. The pointers are read from the dialog
    // at each call, so the rows themselves need only text; an unknown name gives null, which
    // layout checks before using the widget.
    static QWidget* Control(const QString& name) {
        Tsetting1Form* d = Dialog();
        const std::pair<const char*, QWidget*> controls[] = {
            {"Label4", d->Label4},
            {"speedBar", d->speedBar},
            {"Label5", d->Label5},
            {"Label1", d->Label1},
            {"lineColorPanel", d->lineColorPanel},
            {"Label3", d->Label3},
            {"BGColorPanel", d->BGColorPanel},
            {"BGMChk", d->BGMChk},
            {"SoundChk", d->SoundChk},
            {"Button1", d->Button1},
            {"Button2", d->Button2},
        };
        for (const auto& [n, widget] : controls) {
            if (name == QLatin1String(n)) return widget;
        }
        return nullptr;
    }

    // A 3 × 3 number game whose panels at (1, 1) and (2, 1) have swapped places and whose empty
    // cell is (3, 3): two framed panels, the rest at home.
    void StartGame(bool withMusic) {
        // Must be set before BeginPlay: play starts the music according to this switch, and
        // musicSwitch relies on `soundState` being ssBGM right after StartGame(true).
        setting.BGMOn = withMusic;
        Position p{{}, {3, 3}, {setting.NX, setting.NY}};
        ResetBoard(p.board, setting.NX, setting.NY);
        // The board is indexed by row, then column, so at(1, 1) and at(1, 2) are the cells (1, 1)
        // and (2, 1) in x, y order.
        std::swap(p.board.at(1, 1), p.board.at(1, 2));
        game.BeginAt(p);
        game.BeginPlay();
        // On failure this returns only from StartGame; the case is marked failed but its remaining
        // lines still run.
        QCOMPARE(game.gameState(), gsPlaying);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Comes before the loads and CreateForms, so that settings and records are those of the
        // temporary folder.
        dataDir = dir_.path().toStdString();
        music_ = fs::path(dataDir) / "music.wav";
        WriteWav(QString::fromStdString(music_.string()), 1.0);
        LoadSetting();
        LoadHiScore();
        CreateForms();
        // Replaces the form's wait with nothing, so the cases do not spend real time in it.
        mainForm->sleep = [](int) {};
        realChooser_ = colorChooser();
        // A 3 × 3 board of 160-pixel number panels is what the pixel positions and the panelSize
        // checks below count on. init does not set these again, so a case that changes them has to
        // restore them itself.
        setting.NX = setting.NY = 3;
        setting.numPanel = true;
        setting.sizeIndex = 1;  // panels of 160 pixels
        setting.shuffle = false;
        setting.pickup = false;
        MakePanels();
        mainForm->RepaintBoard();
        mainForm->show();
    }

    void init() {
        setting.BGColor = 0x008000;
        setting.lineColor = 0x000000;
        setting.speed = 2;
        setting.BGMOn = false;
        setting.soundOn = false;
        setting.BGMFile.AssignUtf8(music_.string());
        // Makes the file agree with memory before each case. A later change of the file's stamp or
        // bytes then comes from the case itself.
        SaveSetting();
    }

    void cleanup() {
        BoxAnswerer boxes;  // a failed check may leave the player with nothing open to stop
        if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        colorChooser() = realChooser_;
    }

    // Runs before anything opens the sound device in this process. On a machine without one,
    // switching the music on during a game tells the player once, as information, and the apply
    // goes on: the music runs silently, the file is written and the dialog closes.
    void musicOnWithoutDeviceSaysSoAndApplies() {
        // Naming a driver that does not exist makes the device fail on any machine. Qt Test runs
        // cases in the order of their declaration by default, so this one has to stay the first.
        const ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
        StartGame(false);
        // Collects the texts, icons and titles of the message boxes that appear during the steps;
        // it is created before the dialog opens so that none is missed.
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [] {
            QTest::mouseClick(Dialog()->BGMChk, Qt::LeftButton);
            QTest::mouseClick(Dialog()->Button2, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(QStringLiteral("音声デバイスを使えません")),
                 qPrintable(boxes.texts[0]));
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Information});
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("情報")});
        QCOMPARE(int(soundState), int(ssBGM));
        // Offsets used in these cases: 8 panel kind, 16 background colour, 20 line colour, 24
        // speed, 28 music switch, 29 sound switch.
        QCOMPARE(FileByte(SettingFile(), 28), 1);
    }

    void chosenColoursShowOnTheBoardAfterApply() {
        StartGame(false);
        std::deque<QColor> starts;
        // One answer per click, taken in order: red for the line colour, then blue for the
        // background. The two clicks below use up both.
        std::deque<QColor> answers{QColor(255, 0, 0), QColor(0, 0, 255)};
        colorChooser() = [&](QWidget*, QColor start) {
            starts.push_back(start);
            const QColor answer = answers.front();
            answers.pop_front();
            return std::optional<QColor>(answer);
        };
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            Tsetting1Form* d = Dialog();
            QTest::mouseClick(d->lineColorPanel, Qt::LeftButton);
            // QColor(255, 0, 0) is held as 0x0000FF and blue as 0xFF0000, because red sits in the
            // lowest byte.
            QCOMPARE(d->lineColorPanel->colorRef(), 0x0000FFu);
            QTest::mouseClick(d->BGColorPanel, Qt::LeftButton);
            QCOMPARE(d->BGColorPanel->colorRef(), 0xFF0000u);
            QCOMPARE(setting.lineColor, 0x000000u);  // only the swatches so far
            QCOMPARE(setting.BGColor, 0x008000u);
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        // The chooser is opened at each swatch's present colour: black for the line and 0x008000,
        // which is green 128, for the background.
        QCOMPARE(starts, (std::deque<QColor>{QColor(0, 0, 0), QColor(0, 128, 0)}));
        QCOMPARE(setting.lineColor, 0x0000FFu);
        QCOMPARE(setting.BGColor, 0xFF0000u);
        QCOMPARE(FileU32(SettingFile(), 16), 0xFF0000u);
        QCOMPARE(FileU32(SettingFile(), 20), 0x0000FFu);

        // With s = 160 the four points are (1, 80), (240, 1), (1, 240) and (400, 400). The first
        // two lie one pixel inside a panel's edge, where the frame is drawn; the third lies
        // equally near the edge of a panel at home, which has no frame and shows white.
        const int s = panelSize;
        QCOMPARE(Pixel(1, s / 2), Rgb(0x0000FF));      // frame of the panel in (1, 1)
        QCOMPARE(Pixel(s + s / 2, 1), Rgb(0x0000FF));  // frame of the panel in (2, 1)
        QCOMPARE(Pixel(1, s + s / 2), qRgb(255, 255, 255) & 0xFFFFFFu);  // (1, 2) is home
        QCOMPARE(Pixel(2 * s + s / 2, 2 * s + s / 2), Rgb(0xFF0000));    // the empty cell
    }

    void cancelStoresNothing() {
        const FileStamp before = StampOf(SettingFile());
        std::optional<QColor> answer = QColor(255, 0, 0);
        // Captures `answer` by reference, so resetting it below turns the next click into a
        // cancelled chooser.
        colorChooser() = [&](QWidget*, QColor) { return answer; };
        bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            Tsetting1Form* d = Dialog();
            QTest::mouseClick(d->lineColorPanel, Qt::LeftButton);
            answer.reset();  // the player cancels the chooser: the swatch keeps its colour
            QTest::mouseClick(d->BGColorPanel, Qt::LeftButton);
            QCOMPARE(d->BGColorPanel->colorRef(), 0x008000u);
            d->speedBar->setValue(6);
            QTest::mouseClick(d->BGMChk, Qt::LeftButton);
            // Button1 is the cancel button and Button2 the one that applies, as their captions in
            // layout_data show.
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(setting.lineColor, 0x000000u);
        QCOMPARE(setting.speed, 2);
        QVERIFY(!setting.BGMOn);
        QVERIFY(StampOf(SettingFile()) == before);

        // The next opening shows the stored values again; the close button cancels too.
        leftOpen = RunShown(Dialog(), OpenDialog, [] {
            Tsetting1Form* d = Dialog();
            QCOMPARE(d->lineColorPanel->colorRef(), 0x000000u);
            QCOMPARE(d->speedBar->value(), 2);
            QVERIFY(!d->BGMChk->isChecked());
            // The key goes to the control with the focus, as a real key press would; Escape must
            // leave the dialog open, so the close button is what ends this opening.
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
            QVERIFY(d->isVisible());
            QCOMPARE(d->pos(), QPoint(692, 275));
            QCOMPARE(d->frameGeometry().size(), QSize(274, 164));
            d->close();
        });
        QVERIFY(!leftOpen);
        QCOMPARE(setting.lineColor, 0x000000u);
        QVERIFY(StampOf(SettingFile()) == before);
    }

    void speedShowsAtNearerEndAndIsStored_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("below") << 0 << 1;
        // Values outside the bar's range of 1 to 7 show at the nearer end: -5 shows as 1 and 1000
        // as 7.
        QTest::newRow("far below") << -5 << 1;
        QTest::newRow("slowest") << 1 << 1;
        QTest::newRow("middle") << 4 << 4;
        QTest::newRow("fastest") << 7 << 7;
        QTest::newRow("above") << 8 << 7;
        QTest::newRow("far above") << 1000 << 7;
    }

    void speedShowsAtNearerEndAndIsStored() {
        QFETCH(int, stored);
        QFETCH(int, shown);
        // Changed in memory only; the file still holds the 2 written by init. The bar is not
        // touched before applying, so a stored 8 is brought to 7 by the opening and the apply
        // alone.
        setting.speed = stored;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            QCOMPARE(Dialog()->speedBar->value(), shown);
            QTest::mouseClick(Dialog()->Button2, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(setting.speed, shown);
        QCOMPARE(FileU32(SettingFile(), 24), static_cast<std::uint32_t>(shown));
    }

    void musicSwitch_data() {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        // The music file is gone once the game has started: only a new start of it would fail.
        QTest::addColumn<bool>("fileGone");
        QTest::addColumn<int>("state");
        QTest::newRow("on during a game") << true << false << true << false << int(ssBGM);
        QTest::newRow("off during a game") << true << true << false << false << int(ssIdle);
        // The file is missing, so a restart would fail and show a box; the state staying ssBGM
        // with no box proves that the running music was left alone.
        QTest::newRow("kept on: not restarted") << true << true << true << true << int(ssBGM);
        // The missing file does no harm here because no game is running, so the apply stores the
        // switch without starting anything.
        QTest::newRow("on while idle: not started")
            << false << false << true << true << int(ssIdle);
        QTest::newRow("on, music unplayable") << true << false << true << true << int(ssIdle);
    }

    void musicSwitch() {
        QFETCH(bool, playing);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QFETCH(bool, fileGone);
        QFETCH(int, state);
        if (playing) {
            // Starts while the music file still exists; the missing name is set only afterwards,
            // so a start with the music on succeeds.
            StartGame(before);
            QCOMPARE(int(soundState), before ? int(ssBGM) : int(ssIdle));
        }
        // Needed for the rows without a game, where StartGame has not set the switch.
        setting.BGMOn = before;
        if (fileGone) setting.BGMFile.AssignUtf8(dataDir + "/missing.wav");
        const FileStamp file = StampOf(SettingFile());
        // True for the last row only: a game is running, the music goes from off to on, and its
        // file is missing. "kept on" has the same missing file but `before` is true, so nothing
        // new is started.
        const bool fails = playing && after && !before && fileGone;

        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            Tsetting1Form* d = Dialog();
            if (after != before) QTest::mouseClick(d->BGMChk, Qt::LeftButton);
            // init leaves the sound switch off, so this click turns it on in every row and gives
            // each good apply a change to store at offset 29.
            QTest::mouseClick(d->SoundChk, Qt::LeftButton);
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        QCOMPARE(int(soundState), state);
        QCOMPARE(setting.BGMOn, after);
        QVERIFY(setting.soundOn);
        if (!fails) {
            QVERIFY(!leftOpen);
            QCOMPARE(boxes.texts, QStringList());
            QCOMPARE(FileByte(SettingFile(), 28), int(after));
            QCOMPARE(FileByte(SettingFile(), 29), 1);
        } else {
            // The error box has shown; the values are in memory but the file keeps the old ones.
            QVERIFY(leftOpen);
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY(StampOf(SettingFile()) == file);
        }
    }

    // After the music failed to start, leaving without a good apply puts back what the dialog
    // found; applying again tries the music again.
    void failedMusicStart_data() {
        QTest::addColumn<QString>("leave");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close button") << "close";
        QTest::newRow("apply again with a good file") << "apply";
    }

    void failedMusicStart() {
        QFETCH(QString, leave);
        StartGame(false);
        // Changed in memory only, so that switching the music on fails while the file keeps the
        // good name.
        setting.BGMFile.AssignUtf8(dataDir + "/missing.wav");
        const FileStamp before = StampOf(SettingFile());
        colorChooser() = [](QWidget*, QColor) { return std::optional<QColor>(QColor(255, 0, 0)); };
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            Tsetting1Form* d = Dialog();
            QTest::mouseClick(d->lineColorPanel, Qt::LeftButton);
            d->speedBar->setValue(6);
            QTest::mouseClick(d->SoundChk, Qt::LeftButton);
            QTest::mouseClick(d->BGMChk, Qt::LeftButton);
            QTest::mouseClick(d->Button2, Qt::LeftButton);
            // The failed start keeps the dialog open, which is what allows the three ways of
            // leaving tried below.
            QVERIFY(d->isVisible());
            QCOMPARE(boxes.texts.size(), 1);
            QCOMPARE(setting.speed, 6);  // held in memory, not written

            if (leave == "cancel") QTest::mouseClick(d->Button1, Qt::LeftButton);
            if (leave == "close") d->close();
            if (leave == "apply") {
                // Makes the file good again while the dialog is still open. The second click on
                // Button2 has to try the music once more, although the switch in memory may
                // already be on from the failed apply.
                setting.BGMFile.AssignUtf8(music_.string());
                QTest::mouseClick(d->Button2, Qt::LeftButton);
            }
        });
        QVERIFY(!leftOpen);
        // Still the one box of the failed start: neither leaving nor the good apply adds another.
        QCOMPARE(boxes.texts.size(), 1);
        if (leave == "apply") {
            QCOMPARE(int(soundState), int(ssBGM));
            QVERIFY(soundForm->MediaPlayer1->IsPlaying());
            // The speed and the line colour were chosen before the failed apply and are stored by
            // the second one, so the failure did not lose them.
            QCOMPARE(FileByte(SettingFile(), 28), 1);
            QCOMPARE(FileU32(SettingFile(), 24), 6u);
            QCOMPARE(FileU32(SettingFile(), 20), 0x0000FFu);
            return;
        }
        // The failed apply had already put the new values in memory, as the speed of 6 showed;
        // leaving must bring all of them back to those set by init, with the file untouched.
        QCOMPARE(int(soundState), int(ssIdle));
        QCOMPARE(setting.lineColor, 0x000000u);
        QCOMPARE(setting.BGColor, 0x008000u);
        QCOMPARE(setting.speed, 2);
        QVERIFY(!setting.soundOn);
        QVERIFY(!setting.BGMOn);
        QVERIFY(StampOf(SettingFile()) == before);
    }

    // An apply whose music started but whose save failed: cancelling puts the switch back, and
    // the music with it.
    void cancelAfterAFailedSaveSwitchesTheMusicBack() {
        StartGame(false);
        fs::remove(SettingFile());
        fs::create_directory(SettingFile());  // cannot be written as a file
        // Removes the blocking directory however the case ends, including a return from a failed
        // check. If it stayed, SaveSetting in the next init could not write the file.
        struct Unblock {
            fs::path file;
            ~Unblock() { fs::remove(file); }
        } unblock{SettingFile()};
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            Tsetting1Form* d = Dialog();
            QTest::mouseClick(d->BGMChk, Qt::LeftButton);
            QTest::mouseClick(d->Button2, Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(boxes.texts.size(), 1);
            // The music is started before the file is written, so it is already playing when the
            // save fails; cancelling therefore has to stop it as well as reset the switch.
            QCOMPARE(int(soundState), int(ssBGM));
            QTest::mouseClick(d->Button2, Qt::LeftButton);  // again: the music is not restarted
            QCOMPARE(boxes.texts.size(), 2);
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QVERIFY(!setting.BGMOn);
        QCOMPARE(int(soundState), int(ssIdle));
        QVERIFY(!soundForm->MediaPlayer1->IsPlaying());
    }

    // After the picture fell back to numbers at a load, the display dialog and the sound dialog
    // store the player's own panel kind and picture; the panels stay numbers for the run.
    void fallbackToNumbersIsNotStored_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("display") << "display";
        QTest::newRow("sound files") << "sound";
    }

    void fallbackToNumbersIsNotStored() {
        QFETCH(QString, dialog);
        // The folder is never created, so loading this picture fails and the panels fall back to
        // numbers.
        const fs::path picture = fs::path(dataDir) / "not-mounted" / "picture.bmp";
        setting.numPanel = false;
        setting.imageFile.AssignUtf8(picture.string());
        // Stores the picture choice first, so the file holds the player's own setting before the
        // load falls back.
        SaveSetting();
        SavedGame saved{setting.NX, setting.NY, {}, {3, 3}, 0};
        ResetBoard(saved.board, setting.NX, setting.NY);
        SaveGame(saved);
        BoxAnswerer boxes;
        mainForm->loadMenuClick();
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("画像ファイルをロードできません")});
        QCOMPARE(game.gameState(), gsPlaying);
        QCOMPARE(panelSize, 160);  // number panels

        // The cast gives both branches one type; the two forms are different classes with QDialog
        // as their common base.
        QDialog* shown = dialog == "display" ? static_cast<QDialog*>(Dialog()) : soundForm.get();
        const bool leftOpen = RunShown(
            shown, [&] { dialog == "display" ? Dialog()->Execute() : soundForm->Execute(); },
            [&] {
                if (dialog == "display")
                    QTest::mouseClick(Dialog()->Button2, Qt::LeftButton);
                else
                    QTest::mouseClick(soundForm->saveBtn, Qt::LeftButton);
            });
        QVERIFY(!leftOpen);
        QCOMPARE(FileByte(SettingFile(), 8), 0);
        // Reads the file back into memory, so the next checks judge what was written and not what
        // memory happened to keep.
        LoadSetting();
        QVERIFY(!setting.numPanel);
        QCOMPARE(setting.imageFile.Utf8(), picture.string());
        // The reloaded setting asks for a picture, yet the panels keep the size of number panels
        // because the fallback lasts for the run.
        QCOMPARE(panelSize, 160);

        // Ends the game before the panels are rebuilt. init restores neither the fallback nor the
        // panel kind, so they are put back here for the cases that follow.
        mainForm->giveUpmenuClick();
        numberFallback = false;   // as at a new start
        setting.numPanel = true;  // as the other cases of this test expect
        MakePanels();
        mainForm->RepaintBoard();
    }

    // A trough click and PageUp/PageDown move the bar one position, and the thumb looks as it
    // does with no page at all.
    void speedBarStepsOnePositionByPage() {
        setting.speed = 4;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [] {
            QScrollBar* bar = Dialog()->speedBar;
            // The bar to compare with: same place and range but a page of 0. As a child added to a
            // dialog already open it stays hidden, and Look can draw it all the same.
            QScrollBar plain(Qt::Horizontal, Dialog());
            plain.setGeometry(bar->geometry());
            plain.setRange(bar->minimum(), bar->maximum());
            plain.setPageStep(0);
            Dialog()->BGMChk->setFocus();  // a focused thumb is drawn with its focus mark
            // Each style of its own: the thumb's least length hides the page in some of them.
            for (const QString& name : QStyleFactory::keys()) {
                // setStyle does not take ownership, so the style lives only for this pass of the
                // loop. Both bars must return to the application's style before the pass ends, or
                // they would point to a deleted one.
                std::unique_ptr<QStyle> style(QStyleFactory::create(name));
                bar->setStyle(style.get());
                plain.setStyle(style.get());
                // Both ends and the middle of the range, since the thumb's position depends on the
                // value.
                for (int value : {1, 4, 7}) {
                    bar->setValue(value);
                    plain.setValue(value);
                    QVERIFY2(Look(bar) == Look(&plain), qPrintable(name));
                }
                bar->setStyle(QApplication::style());
                plain.setStyle(QApplication::style());
            }

            bar->setValue(4);
            const int middle = bar->height() / 2;
            // Twenty pixels in from an end lies on the trough beside the thumb. The clicks take
            // the value from 4 to 5, then twice down to 3; the keys below take it to 4 and back to
            // 2.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 20, middle));
            QCOMPARE(bar->value(), 5);
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, middle));
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, middle));
            QCOMPARE(bar->value(), 3);

            bar->setFocus();
            QTest::keyClick(bar, Qt::Key_PageDown);
            QCOMPARE(bar->value(), 4);
            QTest::keyClick(bar, Qt::Key_PageUp);
            QTest::keyClick(bar, Qt::Key_PageUp);
            QCOMPARE(bar->value(), 2);
            QTest::mouseClick(Dialog()->Button2, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        // The speed was set to 4 before opening, so 2 can only come from the bar through the
        // apply.
        QCOMPARE(setting.speed, 2);
    }

    void restoredAfterMinimiseStaysWhereThePlayerLeftIt() {
        CheckRestoreKeepsPlayersPlace(Dialog(), OpenDialog, QPoint(692, 275), QSize(274, 164));
    }

    // Place and caption of each control. The caption is compared for buttons, check boxes and
    // labels only, so the empty text of the bar is not checked.
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label4") << "Label4" << QRect(24, 8, 54, 12) << "移動速度：";
        QTest::newRow("speedBar") << "speedBar" << QRect(88, 6, 137, 16) << "";
        QTest::newRow("Label5") << "Label5" << QRect(232, 8, 12, 12) << "速";
        QTest::newRow("Label1") << "Label1" << QRect(36, 32, 42, 12) << "枠線色：";
        QTest::newRow("lineColorPanel") << "lineColorPanel" << QRect(88, 30, 17, 17) << "";
        QTest::newRow("Label3") << "Label3" << QRect(132, 32, 42, 12) << "背景色：";
        QTest::newRow("BGColorPanel") << "BGColorPanel" << QRect(184, 30, 17, 17) << "";
        QTest::newRow("BGMChk") << "BGMChk" << QRect(48, 64, 65, 17) << "BGM On";
        QTest::newRow("SoundChk") << "SoundChk" << QRect(144, 64, 73, 17) << "効果音On";
        QTest::newRow("Button1") << "Button1" << QRect(48, 96, 75, 25) << "キャンセル";
        QTest::newRow("Button2") << "Button2" << QRect(144, 96, 75, 25) << "設定";
    }

    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        QWidget* widget = Control(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->parentWidget(), Dialog());
        CheckPlace(widget, place);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QCOMPARE(button->text(), caption);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), caption);
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // Qt makes push buttons in a dialog autoDefault unless told otherwise, and Enter could
            // then press one of them; both flags have to be off.
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->isDefault());
        }
        if (widget == Dialog()->speedBar) {
            QCOMPARE(Dialog()->speedBar->orientation(), Qt::Horizontal);
            // The ends that speedShowsAtNearerEndAndIsStored expects out-of-range values to be
            // brought to.
            QCOMPARE(Dialog()->speedBar->minimum(), 1);
            QCOMPARE(Dialog()->speedBar->maximum(), 7);
        }
    }

    void frameAndTabOrder() {
        Tsetting1Form* d = Dialog();
        CheckSettingsFrame(d, QStringLiteral("設定"));
        // A check that fails inside the helper returns only from the helper, so the case has to
        // stop here by itself.
        if (QTest::currentTestFailed()) return;

        // The swatches take no focus; after the bar the order comes round again.
        QCOMPARE(TabOrder(d, d->BGMChk, 6), QList<QWidget*>({d->BGMChk, d->SoundChk, d->Button1,
                                                             d->Button2, d->speedBar, d->BGMChk}));
    }
};

// Written out in place of QTEST_MAIN because the forms run under the program's own Application
// class. It must exist before qExec, since initTestCase creates widgets.
int main(int argc, char** argv) {
    Application app(argc, argv);
    Setting1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "setting1_test.moc"
