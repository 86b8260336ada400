// The sound controller and the sound file dialog: every state change, the game's looping music,
// the tests, browsing, applying and cancelling, and what a file that cannot be played leaves.
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "core/data.h"
#include "core/errors.h"
#include "core/game.h"
#include "core/startup.h"
#include "dialogs.h"
#include "platform/choosers.h"
#include "scoped_env.h"
#include "sound_files.h"
#include "ui/main.h"
#include "ui/sound.h"

using namespace plavendo;
using namespace plavendo::test_support;
namespace fs = std::filesystem;

// Drives one TsoundForm through its buttons and methods and checks the shared soundState, the
// captions, the edit boxes, the media player and the stored settings. initTestCase writes the
// media files once into a temporary directory that also serves as dataDir; init then gives each
// test, and each data row, default settings, an idle state and a new form, which cleanup takes
// down. Qt runs the tests in the order they are declared, and firstTestWithoutDeviceSaysSoAndPlays
// depends on standing first. The metatype declared here lets a TSoundState be a column in the data
// tables.
Q_DECLARE_METATYPE(plavendo::TSoundState)

class SoundTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Set once in initTestCase. No file is ever written at missing_, so opening it must fail. The
    // three-second files are for tests that press further buttons and need the sound still
    // running; the short ones are for tests that wait for the end.
    QString music_, otherMusic_, longMusic_, effect_, shortMid_, missing_;
    // Owns the form. The global soundForm only borrows this pointer, so it has to be set after the
    // form is made and cleared before it goes.
    std::unique_ptr<TsoundForm> form_;

    // The name is read as UTF-8 because some tests use Japanese characters or an emoji in a file
    // name.
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    static QString Stored(const ShortString& s) { return QString::fromStdString(s.Utf8()); }
    // Built from dataDir at each call, so it points into the temporary directory only once
    // initTestCase has set dataDir.
    fs::path SettingFile() const { return fs::path(dataDir) / kSettingFileName; }

    // Finds a button by its object name, which lets data rows name the button to press. An unknown
    // name ends the whole run through qFatal, so callers use the result without a null check.
    QPushButton* Button(const QString& name) const {
        auto* button = form_->findChild<QPushButton*>(name);
        if (button == nullptr) qFatal("no button %s", qPrintable(name));
        return button;
    }

    // Starts the game's music from idle, as a game start does.
    void StartGameMusic(const QString& file) {
        // PlayBGM takes its file from the settings, not from the edit box, so the path must be
        // stored first. If the file cannot be opened, the MediaError passes through to the caller,
        // and the failed start row counts on that.
        setting.BGMFile.AssignUtf8(file.toStdString());
        form_->PlayBGM();
    }

private slots:
    void initTestCase() {
        // QSignalSpy keeps signal arguments as QVariants, so the argument type of Notified must be
        // known to the metatype system before a spy can record it.
        qRegisterMetaType<MediaResult>();
        QVERIFY(dir_.isValid());
        // Settings are read and written below dataDir, so this keeps the tests away from a
        // player's real settings file. It must come before the first use of SettingFile.
        dataDir = dir_.path().toStdString();
        music_ = Path("music.wav");
        otherMusic_ = Path("other.wav");
        longMusic_ = Path("long.wav");
        effect_ = Path("effect.wav");
        shortMid_ = Path("short.mid");
        missing_ = Path("missing.wav");
        // At 22050 frames a second, 0.2 seconds gives 4410 frames, or 8820 bytes of samples after
        // the 44-byte header.
        WriteWav(music_, 0.2);
        WriteWav(otherMusic_, 3.0);
        WriteWav(longMusic_, 3.0);
        WriteWav(effect_, 0.3);
        // 0.2 seconds at 960 ticks a second gives 192 ticks, which Delta writes as the two bytes
        // 0x81 0x40.
        WriteMidi(shortMid_, 0.2);
    }

    void init() {
        // A settings file left by an earlier test would spoil the checks on whether this one wrote
        // any. Removing a file that does not exist is no error.
        fs::remove(SettingFile());
        // Runs before the assignments below, so the test's own files and switches stand whatever
        // the defaults are.
        SetDefaults();
        setting.BGMFile.AssignUtf8(music_.toStdString());
        setting.soundFile.AssignUtf8(effect_.toStdString());
        setting.BGMOn = setting.soundOn = true;
        // The state is a global that outlives the form, and some tests end while a sound is still
        // playing, so it is set back by hand.
        soundState = ssIdle;
        form_ = std::make_unique<TsoundForm>();
        soundForm = form_.get();
    }

    // The game is given up while the form still exists, in case a test left one in play. soundForm
    // is cleared before the form is destroyed, so the global never points at a dead object.
    void cleanup() {
        game.GiveUp();
        soundForm = nullptr;
        form_.reset();
    }

    // Runs before anything opens the sound device in this process. On a machine without one,
    // the first test button tells the player once, as information, and the test plays silently.
    void firstTestWithoutDeviceSaysSoAndPlays() {
        // SDL chooses its audio driver by this variable. The name matches no driver, so opening
        // the device fails even on a machine that has one.
        const ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
        form_->BGMEdit->setText(music_);
        // Has to exist before the click, since a message box is modal and would otherwise hold up
        // the test.
        BoxAnswerer boxes;
        // The handler is called directly instead of through click(), because Qt does not support
        // exceptions thrown across a signal. The catch turns a MediaError into a readable failure.
        try {
            form_->BGMtestBtnClick();
        } catch (const MediaError& e) {
            QFAIL(qPrintable(QStringLiteral("the test was abandoned: ") + e.what()));
        }
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(QStringLiteral("音声デバイスを使えません")),
                 qPrintable(boxes.texts[0]));
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Information});
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("情報")});
        QCOMPARE(soundState, ssTestBGM);
        QCOMPARE(form_->BGMtestBtn->text(), QStringLiteral("STOP"));
        QVERIFY(form_->MediaPlayer1->IsPlaying());
        // Waiting runs the event loop, which lets the end of the 0.2-second file bring the state
        // back to idle.
        QTRY_COMPARE_WITH_TIMEOUT(soundState, ssIdle, 3000);  // ends by itself, as with sound

        form_->soundEdit->setText(effect_);
        form_->soundTestBtnClick();  // told once a run only
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(soundState, ssTestSE);
    }

    // Each row gives a widget's object name, its geometry inside the form and its caption. The
    // empty captions of the two edit boxes are placeholders: layout compares captions for buttons
    // and labels only.
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label1") << "Label1" << QRect(16, 8, 31, 12) << "BGM：";
        QTest::newRow("BGMEdit") << "BGMEdit" << QRect(48, 6, 265, 20) << "";
        QTest::newRow("BGMFileBtn") << "BGMFileBtn" << QRect(224, 32, 41, 17) << "参照";
        QTest::newRow("BGMtestBtn") << "BGMtestBtn" << QRect(272, 32, 41, 17) << "テスト";
        QTest::newRow("Label2") << "Label2" << QRect(6, 56, 42, 12) << "効果音：";
        QTest::newRow("soundEdit") << "soundEdit" << QRect(48, 54, 265, 20) << "";
        QTest::newRow("soundFileBtn") << "soundFileBtn" << QRect(224, 80, 41, 17) << "参照";
        QTest::newRow("soundTestBtn") << "soundTestBtn" << QRect(272, 80, 41, 17) << "テスト";
        QTest::newRow("CancelBtn") << "CancelBtn" << QRect(72, 104, 75, 25) << "キャンセル";
        QTest::newRow("saveBtn") << "saveBtn" << QRect(184, 104, 75, 25) << "設定";
    }

    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        auto* widget = form_->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), place);
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), caption);
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an
            // edit box would then press one of them. keys() checks the same rule from the
            // keyboard.
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->isDefault());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), caption);
        }
    }

    void frame() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("サウンドファイルの設定"));
        QCOMPARE(form_->size(), QSize(324, 135));
        // Equal minimum and maximum sizes mean that the player cannot resize the dialog.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        const Qt::WindowFlags flags = form_->windowFlags();
        // With CustomizeWindowHint set, Qt leaves out its default title bar hints, so the system
        // menu and the close button stay away unless asked for.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(form_->palette().color(QPalette::Window),
                 form_->palette().color(QPalette::ToolTipBase));
        QCOMPARE(form_->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(form_->font().pixelSize(), 12);

        // The expected Tab order. BGMEdit stands at both ends, so the walk also shows that the
        // chain closes on itself after the eight controls.
        const QStringList order = {"BGMEdit",      "BGMFileBtn",   "BGMtestBtn",
                                   "saveBtn",      "CancelBtn",    "soundEdit",
                                   "soundFileBtn", "soundTestBtn", "BGMEdit"};
        QWidget* at = form_->BGMEdit;
        for (int i = 1; i < order.size(); ++i) {
            // The focus chain holds every widget of the window, labels included, so those that
            // take no focus are stepped over before the names are compared.
            at = at->nextInFocusChain();
            while (at->focusPolicy() == Qt::NoFocus) at = at->nextInFocusChain();
            QCOMPARE(at->objectName(), order[i]);
        }
    }

    void executeLoadsTheStoredFilesAtItsPlace() {
        // Text that Execute must replace; if it loaded nothing, this would still be in the box
        // when the dialog is shown.
        form_->BGMEdit->setText("left from before");
        QString shownMusic, shownEffect;
        QPoint shownAt;
        RunShown(
            form_.get(), [this] { form_->Execute(); },
            [&] {
                // Values are copied out and compared after the dialog has closed. A QCOMPARE that
                // failed in here would return from the lambda before the Cancel click and leave
                // the dialog open.
                shownMusic = form_->BGMEdit->text();
                shownEffect = form_->soundEdit->text();
                shownAt = form_->pos();
                Button("CancelBtn")->click();
            });
        QCOMPARE(shownMusic, music_);
        QCOMPARE(shownEffect, effect_);
        QCOMPARE(shownAt, QPoint(359, 254));
        QVERIFY(!form_->isVisible());
    }

    // Esc does not close the dialog and Enter presses only the focused button.
    void keys() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->BGMEdit->setFocus();
        QTest::keyClick(form_->BGMEdit, Qt::Key_Escape);
        // In a QDialog, Return in an edit box presses the default button if there is one. A dialog
        // still visible and a state still idle show that neither key reached a button.
        QTest::keyClick(form_->BGMEdit, Qt::Key_Return);
        QVERIFY(form_->isVisible());
        QCOMPARE(soundState, ssIdle);

        // Three seconds long, so the test is still playing when Return on CancelBtn has to stop
        // it.
        form_->soundEdit->setText(longMusic_);
        form_->soundTestBtn->setFocus();
        QTest::keyClick(form_->soundTestBtn, Qt::Key_Return);
        QCOMPARE(soundState, ssTestSE);
        form_->CancelBtn->setFocus();
        QTest::keyClick(form_->CancelBtn, Qt::Key_Return);
        QVERIFY(!form_->isVisible());
        QCOMPARE(soundState, ssIdle);
    }

    // Each test button: start, stop by a second press, start again and end by itself.
    void testButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<TSoundState>("testing");
        QTest::newRow("music") << "BGMtestBtn" << ssTestBGM;
        QTest::newRow("effect") << "soundTestBtn" << ssTestSE;
    }

    void testButton() {
        QFETCH(QString, button);
        QFETCH(TSoundState, testing);
        form_->BGMEdit->setText(music_);
        form_->soundEdit->setText(effect_);
        QPushButton* test = Button(button);

        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(soundState, testing);
        QCOMPARE(test->text(), QStringLiteral("STOP"));
        QVERIFY(form_->MediaPlayer1->IsPlaying());

        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(soundState, ssIdle);
        QCOMPARE(test->text(), QStringLiteral("テスト"));
        QVERIFY(!form_->MediaPlayer1->IsPlaying());

        // The third press shows that a stopped test can be started again. This time nothing stops
        // it, and the end of the file must restore both the state and the caption.
        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(soundState, testing);
        QTRY_COMPARE_WITH_TIMEOUT(soundState, ssIdle, 3000);
        QCOMPARE(test->text(), QStringLiteral("テスト"));
    }

    // While one test or the game's music plays, neither test button does anything.
    void testButtonsWaitTheirTurn_data() {
        QTest::addColumn<QString>("running");  // what plays: a test button, or the game's music
        QTest::addColumn<TSoundState>("state");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("music test during the effect test")
            << "soundTestBtn" << ssTestSE << "BGMtestBtn";
        QTest::newRow("effect test during the music test")
            << "BGMtestBtn" << ssTestBGM << "soundTestBtn";
        QTest::newRow("music test during a game") << "game" << ssBGM << "BGMtestBtn";
        QTest::newRow("effect test during a game") << "game" << ssBGM << "soundTestBtn";
    }

    void testButtonsWaitTheirTurn() {
        QFETCH(QString, running);
        QFETCH(TSoundState, state);
        QFETCH(QString, pressed);
        // Both files last three seconds, so the first sound is still running at the second press.
        // They differ, so an effect test that wrongly replaced the music would show in FileName.
        form_->BGMEdit->setText(longMusic_);
        form_->soundEdit->setText(otherMusic_);
        if (running == "game") {
            StartGameMusic(longMusic_);
        } else {
            Button(running)->click();
        }
        const QString playing = form_->MediaPlayer1->FileName;
        QCOMPARE(soundState, state);

        Button(pressed)->click();
        QCOMPARE(soundState, state);
        QCOMPARE(Button(pressed)->text(), QStringLiteral("テスト"));
        QCOMPARE(form_->MediaPlayer1->FileName, playing);
        QVERIFY(form_->MediaPlayer1->IsPlaying());
    }

    // The game's music starts over at each end until the game stops it, for WAV and MIDI alike.
    void gameMusicLoopsUntilStopped_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("wav") << music_;
        QTest::newRow("mid") << shortMid_;
    }

    void gameMusicLoopsUntilStopped() {
        QFETCH(QString, file);
        // Attached before the music starts, so that no end is missed. The first argument of each
        // Notified signal is the MediaResult of that pass.
        QSignalSpy ends(form_->MediaPlayer1, &MediaPlayer::Notified);
        StartGameMusic(file);
        QCOMPARE(soundState, ssBGM);
        // Three ends of a 0.2-second file take about 0.6 seconds; the limit leaves room for a slow
        // machine.
        QTRY_VERIFY_WITH_TIMEOUT(ends.count() >= 3, 5000);
        for (const QList<QVariant>& args : ends) {
            QCOMPARE(args.at(0).value<MediaResult>(), MediaResult::Successful);
        }
        QVERIFY(form_->MediaPlayer1->IsPlaying());

        form_->StopBGM();
        QCOMPARE(soundState, ssIdle);
        QVERIFY(!form_->MediaPlayer1->IsPlaying());
        // The count is taken before the event loop runs again. The abort is expected to arrive
        // during the wait below, which is why the later check adds one; a notice sent from inside
        // StopBGM would already be counted here.
        const qsizetype stoppedAt = ends.count();
        QTest::qWait(500);  // longer than two passes: a loop that went on would show here
        QVERIFY(!form_->MediaPlayer1->IsPlaying());
        QCOMPARE(ends.count(), stoppedAt + 1);  // only the abort of the stopped pass
        QCOMPARE(ends.last().at(0).value<MediaResult>(), MediaResult::Aborted);
    }

    void stopBGMActsOnlyOnTheGameMusic() {
        form_->StopBGM();  // idle with nothing open: nothing to stop, nothing raised
        QCOMPARE(soundState, ssIdle);

        form_->BGMEdit->setText(longMusic_);
        form_->BGMtestBtn->click();
        // The music test and the game's music share MediaPlayer1, so only soundState tells them
        // apart. StopBGM must leave a player alone that is busy with a test.
        form_->StopBGM();
        QCOMPARE(soundState, ssTestBGM);
        QVERIFY(form_->MediaPlayer1->IsPlaying());
    }

    void cancelStopsTheTestAndKeepsTheStoredFiles_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("music test") << "BGMtestBtn";
        QTest::newRow("effect test") << "soundTestBtn";
    }

    void cancelStopsTheTestAndKeepsTheStoredFiles() {
        QFETCH(QString, button);
        RunShown(
            form_.get(), [this] { form_->Execute(); },
            [&] {
                form_->BGMEdit->setText(longMusic_);
                form_->soundEdit->setText(otherMusic_);
                Button(button)->click();
                QVERIFY(form_->MediaPlayer1->IsPlaying());
                Button("CancelBtn")->click();
            });
        QVERIFY(!form_->isVisible());
        QCOMPARE(soundState, ssIdle);
        QCOMPARE(Button(button)->text(), QStringLiteral("テスト"));
        QVERIFY(!form_->MediaPlayer1->IsPlaying());
        QCOMPARE(Stored(setting.BGMFile), music_);
        QCOMPARE(Stored(setting.soundFile), effect_);
        // init removed the file, so its absence shows that cancelling wrote nothing.
        QVERIFY(!fs::exists(SettingFile()));
    }

    void applyStopsTheTestStoresAndWrites() {
        RunShown(
            form_.get(), [this] { form_->Execute(); },
            [&] {
                form_->BGMEdit->setText(shortMid_);
                form_->soundEdit->setText(otherMusic_);
                form_->BGMtestBtn->click();
                form_->saveBtn->click();
            });
        QVERIFY(!form_->isVisible());
        QCOMPARE(soundState, ssIdle);
        QCOMPARE(form_->BGMtestBtn->text(), QStringLiteral("テスト"));
        QVERIFY(!form_->MediaPlayer1->IsPlaying());

        // The values in memory are overwritten first, so the comparisons below can pass only if
        // saveBtn wrote the paths to the file and LoadSetting read them back.
        setting.BGMFile.AssignUtf8("");
        setting.soundFile.AssignUtf8("");
        LoadSetting();
        QCOMPARE(Stored(setting.BGMFile), shortMid_);
        QCOMPARE(Stored(setting.soundFile), otherMusic_);
    }

    void applyDuringAGameSwitchesTheMusic() {
        StartGameMusic(longMusic_);
        form_->BGMEdit->setText(otherMusic_);
        form_->soundEdit->setText(effect_);
        // Since the state is ssBGM, applying must move the running music to the new file at once,
        // not only store the path.
        form_->saveBtnClick();
        QCOMPARE(soundState, ssBGM);
        QCOMPARE(form_->MediaPlayer1->FileName, otherMusic_);
        QVERIFY(form_->MediaPlayer1->IsPlaying());
        QCOMPARE(Stored(setting.BGMFile), otherMusic_);
    }

    // The new path is stored and written first; the music is gone and the state idle, so the
    // game's end can still stop the music without an error.
    void applyDuringAGameWithAMissingFile() {
        StartGameMusic(longMusic_);
        // Shown first, so that the later visibility check means something: a failed apply has to
        // keep the dialog open.
        form_->show();
        form_->BGMEdit->setText(missing_);
        form_->soundEdit->setText(effect_);
        QVERIFY_THROWS_EXCEPTION(MediaError, form_->saveBtnClick());
        QCOMPARE(soundState, ssIdle);
        QVERIFY(!form_->MediaPlayer1->IsPlaying());
        QVERIFY(form_->isVisible());
        QCOMPARE(Stored(setting.BGMFile), missing_);
        QVERIFY(fs::exists(SettingFile()));
        form_->StopBGM();
        // StartGameMusic began only the music and no game. With the state idle and no game in
        // play, this apply has no reason to open the missing file, so it raises nothing and closes
        // the dialog.
        form_->saveBtnClick();  // a further apply with the same file is no game music to restart
        QCOMPARE(soundState, ssIdle);
        QVERIFY(!form_->isVisible());
    }

    // During a game with the music on, an apply plays the file just chosen, also when the game
    // has been without its music since an earlier failure to open one.
    void applyDuringAGameWithoutItsMusic_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("musicOn");
        QTest::addColumn<TSoundState>("state");
        QTest::newRow("after an apply that failed") << "failed apply" << true << ssBGM;
        QTest::newRow("after a start that failed") << "failed start" << true << ssBGM;
        QTest::newRow("music switched off") << "off" << false << ssIdle;
    }

    void applyDuringAGameWithoutItsMusic() {
        QFETCH(QString, before);
        QFETCH(bool, musicOn);
        QFETCH(TSoundState, state);
        // A game in play: the dialog asks the game, which has no window here to tell.
        Position p{{}, {3, 3}, {3, 3}};
        ResetBoard(p.board, 3, 3);
        // BeginAt sets the position and BeginPlay puts the game in play. That is what sets this
        // test apart from the one before: from an idle state, an apply starts music only when a
        // game is in play and BGMOn is set.
        game.BeginAt(p);
        game.BeginPlay();
        setting.BGMOn = musicOn;
        form_->show();
        // Both failures lead to the same point, a game in play with the state idle and no music.
        // The off row gets there without starting anything.
        if (before == "failed apply") {
            StartGameMusic(longMusic_);
            form_->BGMEdit->setText(missing_);
            QVERIFY_THROWS_EXCEPTION(MediaError, form_->saveBtnClick());
            QVERIFY(form_->isVisible());
        } else if (before == "failed start") {
            QVERIFY_THROWS_EXCEPTION(MediaError, StartGameMusic(missing_));
        }
        QCOMPARE(soundState, ssIdle);

        form_->BGMEdit->setText(otherMusic_);
        form_->saveBtnClick();
        QVERIFY(!form_->isVisible());
        QCOMPARE(soundState, state);
        // musicOn doubles as the expected result: with the music switched off, the apply stores
        // the files and closes but leaves the player silent.
        QCOMPARE(form_->MediaPlayer1->IsPlaying(), musicOn);
        if (musicOn) QCOMPARE(form_->MediaPlayer1->FileName, otherMusic_);
    }

    // A file that cannot be opened raises and leaves the state and the captions as they were.
    void missingFile_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("game music") << "PlayBGM";
        QTest::newRow("music test") << "BGMtestBtn";
        QTest::newRow("effect test") << "soundTestBtn";
        QTest::newRow("effect") << "PlaySE";
    }

    void missingFile() {
        QFETCH(QString, action);
        // PlayBGM and PlaySE read the settings while the test buttons read the edit boxes, so the
        // missing path goes into both and one body serves all four rows.
        setting.BGMFile.AssignUtf8(missing_.toStdString());
        setting.soundFile.AssignUtf8(missing_.toStdString());
        form_->BGMEdit->setText(missing_);
        form_->soundEdit->setText(missing_);
        try {
            if (action == "PlayBGM") form_->PlayBGM();
            if (action == "PlaySE") form_->PlaySE();
            if (action == "BGMtestBtn") form_->BGMtestBtnClick();
            if (action == "soundTestBtn") form_->soundTestBtnClick();
            // By default QFAIL returns from the test instead of throwing, so the catch below does
            // not swallow it.
            QFAIL("a missing file should raise");
        } catch (const MediaError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("missing.wav"), e.what());
        }
        QCOMPARE(soundState, ssIdle);
        QCOMPARE(form_->BGMtestBtn->text(), QStringLiteral("テスト"));
        QCOMPARE(form_->soundTestBtn->text(), QStringLiteral("テスト"));
        form_->StopBGM();  // idle: nothing to stop
    }

    void effectHonoursItsSwitchAndKeepsTheState() {
        setting.soundOn = false;
        setting.soundFile.AssignUtf8(missing_.toStdString());
        form_->PlaySE();  // off: not even opened, so a missing file is no error
        QVERIFY(!form_->MediaPlayer1->IsOpen());

        setting.soundOn = true;
        setting.soundFile.AssignUtf8(effect_.toStdString());
        QSignalSpy ends(form_->MediaPlayer1, &MediaPlayer::Notified);
        form_->PlaySE();
        // An effect has no state of its own: it plays while soundState stays idle, unlike the
        // effect test with its ssTestSE.
        QCOMPARE(soundState, ssIdle);
        QCOMPARE(form_->MediaPlayer1->FileName, effect_);
        QVERIFY(form_->MediaPlayer1->IsPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!form_->MediaPlayer1->IsPlaying(), 3000);
        // Each pass of the game's music reports its end through Notified, but an effect must not,
        // or its end could be taken for the end of a pass or a test.
        QCOMPARE(ends.count(), 0);  // played once, with no end reported
    }

    void storeFilesRefusesAPathOutsideCodePage932() {
        form_->BGMEdit->setText(otherMusic_);
        form_->soundEdit->setText(Path("🎺.wav"));
        QVERIFY_THROWS_EXCEPTION(EncodingError, form_->StoreFiles());
        // The music path was valid and yet is not stored either: both paths must convert before
        // one of them is assigned, so a refusal leaves the pair unchanged.
        QCOMPARE(Stored(setting.BGMFile), music_);
        QCOMPARE(Stored(setting.soundFile), effect_);

        form_->soundEdit->setText(Path("ファンファーレ.wav"));
        form_->StoreFiles();
        QCOMPARE(Stored(setting.BGMFile), otherMusic_);
        QCOMPARE(Stored(setting.soundFile), Path("ファンファーレ.wav"));
    }

    // Browsing starts from the stored file, not the edit box, and offers WAV first; the file
    // chosen goes into the edit box, a cancel changes nothing. The dialog reopens on the entry
    // the player confirmed with, whatever the chosen file's name.
    void browse() {
        QList<OpenFileRequest> asked;
        std::optional<OpenFileAnswer> answer;
        const OpenFileChooser saved = openFileChooser();
        openFileChooser() = [&](QWidget*, const OpenFileRequest& r) {
            asked.append(r);
            return answer;
        };
        form_->BGMEdit->setText("typed but not stored");
        // The entry and the suffix disagree on purpose, here and in the later answer, so a dialog
        // that chose its entry by the file's suffix would fail.
        answer = OpenFileAnswer{Path("chosen.mid"), QStringLiteral("すべて (*)")};
        form_->BGMFileBtn->click();
        answer.reset();
        form_->soundFileBtn->click();
        answer = OpenFileAnswer{Path("chosen.wav"), QStringLiteral("MIDファイル (*.mid)")};
        form_->soundFileBtn->click();
        form_->BGMFileBtn->click();
        // Put back before the comparisons. A failed QCOMPARE returns at once, and the global would
        // then keep a lambda that refers to dead locals.
        openFileChooser() = saved;

        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[0].startFile, music_);
        QCOMPARE(asked[0].filter,
                 QStringLiteral("WAVファイル (*.wav);;MIDファイル (*.mid);;すべて (*)"));
        QCOMPARE(asked[0].selectedFilter, QStringLiteral("WAVファイル (*.wav)"));
        QCOMPARE(asked[1].startFile, effect_);
        // The remembered entry is shared: it was confirmed through the music button and is offered
        // by the effect button.
        QCOMPARE(asked[1].selectedFilter, QStringLiteral("すべて (*)"));  // as last confirmed
        QCOMPARE(asked[2].selectedFilter, QStringLiteral("すべて (*)"));  // a cancel keeps it
        QCOMPARE(asked[3].selectedFilter, QStringLiteral("MIDファイル (*.mid)"));
        // The first click put chosen.mid here and the fourth replaced it with chosen.wav. The
        // stored path is still music_, because browsing fills only the edit box.
        QCOMPARE(form_->BGMEdit->text(), Path("chosen.wav"));
        QCOMPARE(form_->soundEdit->text(), Path("chosen.wav"));
        QCOMPARE(Stored(setting.BGMFile), music_);
    }

    // Qt's own file dialog: "すべて" lists a file without a dot in its name, and the dialog
    // reopens on the entry the player confirmed with, not on the one the file's suffix suggests.
    void realFileDialogListsEveryFileAndKeepsTheEntry() {
        const QString plain = Path("README");
        WriteBytes(plain, "no dot in the name");
        QString firstEntry, secondEntry;
        QStringList underWav, underAll;
        // Set up before the click, because click() does not return until the modal dialog has
        // closed.
        auto first = OnNextModal<QFileDialog>([&](QFileDialog* d) {
            firstEntry = d->selectedNameFilter();
            // Qt's file dialog fills its list in the background, so the names are read only once
            // an expected file has appeared.
            QTRY_VERIFY(ListedNames(d).contains("music.wav"));
            underWav = ListedNames(d);
            auto* entries = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(entries != nullptr);
            entries->setFocus();
            // A real key press makes the combo box emit its activated signal, as a player's choice
            // does; setting the index from code would not.
            QTest::keyClick(entries, Qt::Key_End);  // the last entry, as the player picks it
            QTRY_VERIFY(ListedNames(d).contains("short.mid"));
            underAll = ListedNames(d);
            ConfirmName(d, QStringLiteral("music.wav"));
        });
        form_->BGMFileBtn->click();
        // Shows that the handler ran. Without this, an empty underWav would pass the README check
        // below.
        QVERIFY(first->seen);
        QCOMPARE(firstEntry, QStringLiteral("WAVファイル (*.wav)"));
        QVERIFY(!underWav.contains("README"));
        QVERIFY2(underAll.contains("README"), qPrintable(underAll.join(' ')));
        QCOMPARE(QFileInfo(form_->BGMEdit->text()).absoluteFilePath(),
                 QFileInfo(music_).absoluteFilePath());

        auto second = OnNextModal<QFileDialog>([&](QFileDialog* d) {
            secondEntry = d->selectedNameFilter();
            d->reject();
        });
        form_->soundFileBtn->click();
        QVERIFY(second->seen);
        // music.wav was confirmed under the last entry. Its suffix would suggest the WAV entry, so
        // this tells the remembered choice from a guess by suffix.
        QCOMPARE(secondEntry, QStringLiteral("すべて (*)"));
    }
};

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
