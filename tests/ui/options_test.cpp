// The added options: Plavendo.ini missing, broken, unwritable and shared by two copies, the saved
// game's clock, and the 追加設定 dialog, down to the presses it changes on the board.
#include <unistd.h>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/best_times.h"
#include "core/game.h"
#include "core/options.h"
#include "core/startup.h"
#include "main_window.h"
#include "modal.h"
#include "platform/ini_file.h"
#include "qt_data_folder.h"
#include "ui/options.h"

using namespace plavendo;
using namespace plavendo::test_support;
namespace fs = std::filesystem;

namespace {

QString IniPath() { return QString::fromStdString(DataFile(kIniFileName).string()); }

void WriteIni(const QByteArray& text) {
    QFile f(IniPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QByteArray IniBytes() {
    QFile f(IniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's status as a reader finds it (the toolkit reads only at the first access).
QSettings::Status IniStatus() {
    QSettings ini(IniPath(), QSettings::IniFormat);
    ini.allKeys();
    return ini.status();
}

QString Stored(const QString& key) {
    return QSettings(IniPath(), QSettings::IniFormat).value(key).toString();
}

const std::array<std::uint8_t, 3> kSavedBytes{7, 8, 9};

// Runs the current row of the current test function in a copy of this program as an unprivileged
// user; true when it passed, with what it printed.
std::pair<bool, QByteArray> RunRowAsUnprivilegedUser() {
    const QString row =
        QStringLiteral("%1(%2)").arg(QString::fromLatin1(QTest::currentTestFunction()),
                                     QString::fromLatin1(QTest::currentDataTag()));
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(
        {QStringLiteral("%1:%2").arg(QString::fromLatin1(QTest::currentTestFunction()),
                                     QString::fromLatin1(QTest::currentDataTag()))});
    child.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    });
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    if (!child.waitForFinished(60000)) return {false, "the unprivileged copy did not finish"};
    const QByteArray output = child.readAll();
    // Passed, not skipped: the copy must have run the row itself.
    return {child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                output.contains("PASS   : OptionsTest::" + row.toUtf8()),
            output};
}

bool SameOptions(const Options& a, const Options& b) {
    return a.showClock == b.showClock && a.fitPicture == b.fitPicture &&
           a.arrowsMoveGap == b.arrowsMoveGap && a.lineSlides == b.lineSlides;
}

}  // namespace

class OptionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void init() {
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        options = {};
        bestTimes = {};
        ForgetIniWriteFailure();
    }

    void cleanup() {
        // A folder made read-only must be removable again.
        fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::add);
    }

    void missingFileGivesDefaultsAndIsCreatedAtTheFirstChange() {
        options = {false, false, true};
        bestTimes.at(4, 4) = 5;
        LoadIni();
        QVERIFY(SameOptions(options, Options{}));
        QCOMPARE(bestTimes.entries, BestTimes{}.entries);
        QVERIFY(!QFile::exists(IniPath()));  // reading creates nothing

        options.arrowsMoveGap = true;
        SaveOptions();
        QCOMPARE(Stored("Options/showClock"), QStringLiteral("true"));
        QCOMPARE(Stored("Options/fitPicture"), QStringLiteral("true"));
        QCOMPARE(Stored("Options/arrowsMoveGap"), QStringLiteral("true"));
        QCOMPARE(RecordBestTime(4, 3, 83200, false), TimeResult::First);
        QVERIFY2(IniBytes().contains("[BestTime]\n4x3=83200\n"), IniBytes().constData());

        options = {};
        bestTimes = {};
        LoadIni();
        QVERIFY(options.arrowsMoveGap);
        QCOMPARE(bestTimes.at(4, 3), std::int64_t{83200});
    }

    // What cannot be read keeps its default; what can is used; the file is not touched until
    // the next change.
    void brokenValuesGiveTheirDefaultsAndTheFileStays_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("formatError");
        QTest::addColumn<bool>("fitPicture");
        QTest::addColumn<qint64>("best4x3");
        QTest::newRow("wrong types and ranges")
            << QByteArray(
                   "[Options]\nshowClock=maybe\nfitPicture=false\narrowsMoveGap=2\nlineSlides=no\n"
                   "[BestTime]\n4x3=83200\n5x5=-3\n6x6=abc\n7x7=1,2\n3x11=9\n8x8=0\n")
            << false << false << qint64(83200);
        QTest::newRow("a line that is no key")
            << QByteArray("[Options]\nshowClock\nfitPicture=false\n[BestTime]\n4x3=83200\n") << true
            << false << qint64(83200);
        QTest::newRow("not text at all")
            << QByteArray("\xff\xfe\x00\x01[Options]\x00", 12) << true << true << qint64(0);
        // 100 hours is the longest time kept; beyond it no time could be shown or beaten.
        QTest::newRow("times beyond the clock")
            << QByteArray(
                   "[BestTime]\n4x3=360000000\n3x3=360000001\n"
                   "10x10=9223372036854775807\n5x5=9223372036854775808\n")
            << false << true << qint64(360000000);
    }

    void brokenValuesGiveTheirDefaultsAndTheFileStays() {
        QFETCH(QByteArray, text);
        QFETCH(bool, formatError);
        QFETCH(bool, fitPicture);
        QFETCH(qint64, best4x3);
        WriteIni(text);
        QCOMPARE(IniStatus() == QSettings::FormatError, formatError);
        options = {false, true, true, false};
        LoadIni();
        QCOMPARE(options.showClock, true);
        QCOMPARE(options.fitPicture, fitPicture);
        QCOMPARE(options.arrowsMoveGap, false);
        QCOMPARE(options.lineSlides, true);
        QCOMPARE(bestTimes.at(4, 3), best4x3);
        BestTimes expected;
        expected.at(4, 3) = best4x3;
        QCOMPARE(bestTimes.entries, expected.entries);
        QCOMPARE(IniBytes(), text);

        // The next change writes a file that reads back whole.
        BoxAnswerer boxes;
        QCOMPARE(RecordBestTime(5, 5, 4000, false), TimeResult::First);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(IniStatus(), QSettings::NoError);
        bestTimes = {};
        LoadIni();
        QCOMPARE(bestTimes.at(5, 5), std::int64_t{4000});
        QCOMPARE(bestTimes.at(4, 3), best4x3);
    }

    // The game goes on with the values in memory; the player hears of it once in the run.
    void unwritableFileKeepsTheValuesInMemoryAndSaysSoOnce_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("a folder where the file should be") << 0;
        QTest::newRow("a read-only file") << 1;
        QTest::newRow("a read-only folder") << 2;
    }

    void unwritableFileKeepsTheValuesInMemoryAndSaysSoOnce() {
        QFETCH(int, kind);
        // Permissions do not bind the superuser: the row runs again in a copy of this test
        // program that has given them up.
        if (kind > 0 && ::geteuid() == 0) {
            const auto [ok, output] = RunRowAsUnprivilegedUser();
            QVERIFY2(ok, output.constData());
            return;
        }
        const fs::path file = DataFile(kIniFileName);
        if (kind == 0) fs::create_directory(file);
        if (kind == 1) {
            WriteIni("[Options]\nshowClock=true\n");
            fs::permissions(file, fs::perms::owner_read);
        }
        if (kind == 2) fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec);
        LoadIni();

        BoxAnswerer boxes;
        options.showClock = false;
        SaveOptions();
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.titles[0], QStringLiteral("警告"));
        QVERIFY2(boxes.texts[0].contains(QStringLiteral("書き込めません")),
                 qPrintable(boxes.texts[0]));
        QVERIFY(boxes.texts[0].contains(QStringLiteral("Plavendo.ini")));
        QVERIFY(!options.showClock);

        QCOMPARE(RecordBestTime(4, 3, 9000, false), TimeResult::First);
        QCOMPARE(RecordBestTime(4, 3, 9500, false), TimeResult::Worse);  // judged in memory
        QCOMPARE(bestTimes.at(4, 3), std::int64_t{9000});
        const std::array<std::uint8_t, 3> game{1, 2, 3};
        SaveGameExtras({65000, true}, game);
        QCOMPARE(SavedGameExtras(game), (GameExtras{65000, true}));
        QTest::qWait(20);
        QCOMPARE(boxes.texts.size(), 1);  // once, not at every change
        if (kind == 0) QVERIFY(fs::is_directory(file));
    }

    // A file far larger than ours is broken: never handed to the toolkit, read as the defaults,
    // and left as it is; a change is kept in memory, and the player told once.
    void oversizedFileIsNeverRead_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("1 MiB, the most a file may hold") << (qint64(1) << 20) << true;
        QTest::newRow("a byte more") << (qint64(1) << 20) + 1 << false;
        QTest::newRow("64 GiB, sparse") << (qint64(64) << 30) << false;
    }

    void oversizedFileIsNeverRead() {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        const QByteArray keys =
            "[Options]\nshowClock=false\n[BestTime]\n4x3=5000\n"
            "[SavedGame]\nelapsedMs=7000\nfingerprint=" +
            QByteArray::fromStdString(GameFingerprint(kSavedBytes)) + "\n";
        {
            QFile f(IniPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(keys);
            // Blank lines where the toolkit reads it, a hole where it must not.
            if (read) f.write(QByteArray(size - keys.size(), '\n'));
            QVERIFY(f.resize(size));
        }
        QStringList told;
        const auto realTell = iniWriteFailed;
        iniWriteFailed = [&told](const QString& text) { told << text; };
        const auto restore = qScopeGuard([&] { iniWriteFailed = realTell; });

        LoadIni();
        QCOMPARE(options.showClock, !read);
        QCOMPARE(bestTimes.at(4, 3), std::int64_t{read ? 5000 : 0});
        QCOMPARE(SavedGameExtras(kSavedBytes).elapsedMs, std::int64_t{read ? 7000 : 0});
        if (read) return;

        options.showClock = false;
        SaveOptions();
        QCOMPARE(RecordBestTime(4, 3, 9000, false), TimeResult::First);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("書き込めません")), qPrintable(told[0]));
        QCOMPARE(QFileInfo(IniPath()).size(), size);
        QFile f(IniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(keys.size()), keys);
        QCOMPARE(bestTimes.at(4, 3), std::int64_t{9000});
    }

    // The saved game's clock, as a hand may have edited it: beyond 100 hours, or below 0, it is
    // broken and starts at 0:00.
    void savedClockOutsideItsRangeStartsAtZero_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<qint64>("resumed");
        QTest::newRow("100 hours") << QByteArray("360000000") << qint64(360000000);
        QTest::newRow("a millisecond more") << QByteArray("360000001") << qint64(0);
        QTest::newRow("near the largest 64-bit value")
            << QByteArray("9223372036854775000") << qint64(0);
        QTest::newRow("153722867280912 minutes") << QByteArray("9223372036854770000") << qint64(0);
        QTest::newRow("negative") << QByteArray("-1") << qint64(0);
    }

    void savedClockOutsideItsRangeStartsAtZero() {
        QFETCH(QByteArray, stored);
        QFETCH(qint64, resumed);
        WriteIni("[SavedGame]\nelapsedMs=" + stored +
                 "\nfingerprint=" + QByteArray::fromStdString(GameFingerprint(kSavedBytes)) + "\n");
        QCOMPARE(SavedGameExtras(kSavedBytes).elapsedMs, resumed);
    }

    // The warning waits for the player; another copy must be able to write meanwhile.
    void writeFailureIsToldWithTheLockReleased() {
        fs::create_directory(DataFile(kIniFileName));  // a write that fails, even for root
        QList<bool> lockFree;
        const auto realTell = iniWriteFailed;
        iniWriteFailed = [&lockFree](const QString&) {
            QLockFile other(IniPath() + QStringLiteral(".guard"));
            lockFree << other.tryLock(0);
        };
        const auto restore = qScopeGuard([&] { iniWriteFailed = realTell; });
        SaveOptions();
        QCOMPARE(lockFree, QList<bool>{true});
    }

    // A best time another copy wrote meanwhile is never lost, and it counts for this game.
    void aBestTimeOfTheOtherCopyCounts() {
        QCOMPARE(RecordBestTime(4, 3, 90000, false), TimeResult::First);
        // The other copy, started before this one's game, writes behind its back.
        QSettings other(IniPath(), QSettings::IniFormat);
        other.setValue("BestTime/4x3", 70000);
        other.setValue("BestTime/6x6", 30000);
        other.sync();
        QTest::qWait(20);  // a later time stamp, whatever the file system's resolution
        QCOMPARE(RecordBestTime(4, 3, 75000, false), TimeResult::Worse);
        QCOMPARE(Stored("BestTime/4x3"), QStringLiteral("70000"));
        QCOMPARE(Stored("BestTime/6x6"), QStringLiteral("30000"));
        QCOMPARE(bestTimes.at(4, 3), std::int64_t{70000});
        QCOMPARE(bestTimes.at(6, 6), std::int64_t{30000});
        QCOMPARE(RecordBestTime(4, 3, 69000, false), TimeResult::Better);
        QCOMPARE(Stored("BestTime/4x3"), QStringLiteral("69000"));
    }

    // Two copies writing at once, each re-reading under the lock: nothing either kept is lost.
    void twoCopiesWritingAtOnceLoseNothing() {
        // A write that fails here would fail the test, not wait in a message box.
        QStringList failures;
        const auto realTell = iniWriteFailed;
        iniWriteFailed = [&failures](const QString& text) { failures << text; };
        const auto restore = qScopeGuard([&] { iniWriteFailed = realTell; });
        QProcess a, b;
        const QString folder = QString::fromStdString(dataDir);
        a.start(PLAVENDO_INI_WRITER, {folder, "4", "3", "50000", "60"});
        b.start(PLAVENDO_INI_WRITER, {folder, "5", "3", "40000", "60"});
        // All three race for one size as well; the slowest times come last from this one.
        QProcess c;
        c.start(PLAVENDO_INI_WRITER, {folder, "4", "3", "30000", "60"});
        for (int i = 0; i < 60; ++i) RecordBestTime(4, 3, 80000 - i, false);
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QVERIFY(c.waitForFinished(60000));
        QCOMPARE(c.exitCode(), 0);
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QCOMPARE(failures, QStringList());
        LoadIni();
        QCOMPARE(bestTimes.at(4, 3), std::int64_t{30000 - 59});
        QCOMPARE(bestTimes.at(5, 3), std::int64_t{40000 - 59});
        QCOMPARE(bestTimes.at(4, 10), std::int64_t{30000});
        QCOMPARE(bestTimes.at(5, 10), std::int64_t{40000});
    }

    void savedClockBelongsToTheBytesItWasSavedWith() {
        const std::array<std::uint8_t, 4> saved{1, 2, 3, 4}, other{1, 2, 3, 5};
        QCOMPARE(SavedGameExtras(saved), GameExtras{});
        SaveGameExtras({123456, true}, saved);
        ForgetIniWriteFailure();  // nothing of this run in memory: the file alone answers
        QCOMPARE(SavedGameExtras(saved), (GameExtras{123456, true}));
        QCOMPARE(SavedGameExtras(other), GameExtras{});
        QCOMPARE(Stored("SavedGame/assisted"), QStringLiteral("true"));
        QCOMPARE(Stored("SavedGame/elapsedMs"), QStringLiteral("123456"));
        QCOMPARE(Stored("SavedGame/fingerprint"), QString::fromStdString(GameFingerprint(saved)));
        QCOMPARE(GameFingerprint(saved),
                 std::string("9f64a747e1b97f131fabb6b447296c9b6f0201e79fb3c5356e6c77e89b6a806a"));

        // Today's puzzle keeps its date through a save; a date on a game not begun from a code,
        // or a text that is no date, marks nothing.
        SaveGameExtras({5000, false, true, "2026-12-18"}, saved);
        ForgetIniWriteFailure();
        QCOMPARE(SavedGameExtras(saved), (GameExtras{5000, false, true, "2026-12-18"}));
        for (const GameExtras& odd : {GameExtras{5000, false, false, "2026-12-18"},
                                      GameExtras{5000, false, true, "2026-13-01"}}) {
            SaveGameExtras(odd, saved);
            ForgetIniWriteFailure();
            QCOMPARE(SavedGameExtras(saved).daily, std::string());
        }
    }

    void dialogOkStoresAndCancelChangesNothing() {
        TOptionsForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("追加設定"));
        QCOMPARE(form.clockCheck->text(), QStringLiteral("時計を表示する"));
        QCOMPARE(form.fitCheck->text(), QStringLiteral("大きな画像を画面に合わせる"));
        QCOMPARE(form.panelMovesRadio->text(), QStringLiteral("矢印の向きにパネルが動く"));
        QCOMPARE(form.gapMovesRadio->text(), QStringLiteral("矢印の向きに空きマスが動く"));
        QCOMPARE(form.lineSlidesCheck->text(), QStringLiteral("離れたパネルもまとめて動かす"));
        QCOMPARE(form.okButton->text(), QStringLiteral("OK"));
        QCOMPARE(form.cancelButton->text(), QStringLiteral("キャンセル"));
        int changes = 0;
        form.optionsChanged = [&changes](const Options&) { ++changes; };

        // Cancel, and Esc, after changing every control: nothing changes, nothing is written.
        for (const bool esc : {false, true}) {
            bool loaded = false;
            const bool forced = RunShown(
                &form, [&form] { form.Execute(); },
                [&] {
                    loaded = form.clockCheck->isChecked() && form.fitCheck->isChecked() &&
                             form.panelMovesRadio->isChecked() &&
                             !form.gapMovesRadio->isChecked() && form.lineSlidesCheck->isChecked();
                    form.clockCheck->click();
                    form.fitCheck->click();
                    form.gapMovesRadio->click();
                    form.lineSlidesCheck->click();
                    if (esc)
                        QTest::keyClick(&form, Qt::Key_Escape);
                    else
                        form.cancelButton->click();
                });
            QVERIFY(!forced);
            QVERIFY(loaded);
            QVERIFY(SameOptions(options, Options{}));
            QVERIFY(!QFile::exists(IniPath()));
            QCOMPARE(changes, 0);
        }

        const bool forced = RunShown(
            &form, [&form] { form.Execute(); },
            [&form] {
                form.clockCheck->click();
                form.fitCheck->click();
                form.gapMovesRadio->click();
                form.lineSlidesCheck->click();
                form.okButton->click();
            });
        QVERIFY(!forced);
        QVERIFY(SameOptions(options, Options{false, false, true, false}));
        QCOMPARE(changes, 1);
        QCOMPARE(Stored("Options/showClock"), QStringLiteral("false"));
        QCOMPARE(Stored("Options/fitPicture"), QStringLiteral("false"));
        QCOMPARE(Stored("Options/arrowsMoveGap"), QStringLiteral("true"));
        QCOMPARE(Stored("Options/lineSlides"), QStringLiteral("false"));

        // Opened again, it shows what is stored.
        bool shows = false;
        RunShown(
            &form, [&form] { form.Execute(); },
            [&] {
                shows = !form.clockCheck->isChecked() && !form.fitCheck->isChecked() &&
                        form.gapMovesRadio->isChecked() && !form.lineSlidesCheck->isChecked();
                form.cancelButton->click();
            });
        QVERIFY(shows);
    }

    // The box as the player uses it: 設定 → 追加設定…, the box set, OK, then a press on the
    // board two cells from the empty cell. Off, that panel is no neighbour and nothing moves;
    // on again, the two panels between slide as one line.
    void lineSlidesOffInTheDialogBringsBackSingleMoves() {
        if (!mainForm) OpenWindows(QString::fromStdString(dataDir));
        const auto endGame = qScopeGuard([] {
            if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        });
        setting.NX = setting.NY = 4;
        setting.BGMOn = setting.soundOn = false;
        MakePanels();
        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        Position solved{{}, {4, 4}, game.size()};
        ResetBoard(solved.board, 4, 4);
        game.BeginAt(solved);
        game.BeginPlay();

        const auto setLineSlides = [](bool on) {
            const auto dialog = OnNextModal([on](QWidget* w) {
                auto* form = qobject_cast<TOptionsForm*>(w);
                QVERIFY(form);
                QCOMPARE(form->lineSlidesCheck->isChecked(), !on);
                form->lineSlidesCheck->click();
                form->okButton->click();
            });
            mainForm->optionsMenu->trigger();
            QVERIFY(dialog->seen);
            QCOMPARE(options.lineSlides, on);
        };

        setLineSlides(false);
        const Board before = game.board();
        Click(2, 4);
        QVERIFY(game.board() == before);
        QCOMPARE(game.steps(), 0);
        Click(3, 4);  // a neighbour still moves alone
        QCOMPARE(game.steps(), 1);
        QCOMPARE(game.emptyPos(), (TCellHome{3, 4}));

        setLineSlides(true);
        Click(1, 4);
        QCOMPARE(game.steps(), 3);
        QCOMPARE(game.emptyPos(), (TCellHome{1, 4}));
        QCOMPARE(game.board().at(4, 2), (TCellHome{1, 4}));
        QCOMPARE(game.board().at(4, 3), (TCellHome{2, 4}));
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 3"));
    }
};

QTEST_MAIN(OptionsTest)
#include "options_test.moc"
