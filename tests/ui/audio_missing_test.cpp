// The media player on a machine without the audio libraries: the first open says so once, and
// every play goes on in silence. A process of its own, since a library once loaded stays.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/errors.h"
#include "platform/audio_library.h"
#include "platform/media_player.h"
#include "sound_files.h"

using namespace plavendo;
using namespace plavendo::test_support;

class AudioMissingTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        qRegisterMetaType<MediaResult>();
        QVERIFY(dir_.isValid());
        SetAudioLibraryFiles({"libSDL2-2.0.so.0", "libno-such-mixer.so.0"});
    }

    void withoutTheLibrarySaysSoOnceAndPlaysInSilence() {
        const QString wav = dir_.filePath(QStringLiteral("short.wav"));
        WriteWav(wav, 0.2);
        MediaPlayer player;
        QSignalSpy told(&player, &MediaPlayer::SilentDevice);
        QSignalSpy ends(&player, &MediaPlayer::Notified);
        player.FileName = wav;
        player.Open();
        QCOMPARE(told.count(), 1);
        const QString notice = told.at(0).at(0).toString();
        QVERIFY2(notice.contains(QStringLiteral("libno-such-mixer.so.0")), qPrintable(notice));
        QVERIFY2(notice.endsWith(QStringLiteral("音なしで続けます。")), qPrintable(notice));
        QVERIFY(player.IsOpen());

        // A looped music must not loop at once: a silent play has no end of its own.
        player.Notify = true;
        player.Play();
        QVERIFY(player.IsPlaying());
        QVERIFY(!ends.wait(500));
        player.Stop();
        QTRY_COMPARE(ends.count(), 1);
        QCOMPARE(ends.at(0).at(0).value<MediaResult>(), MediaResult::Aborted);

        // A play that is waited for returns at once, ended.
        player.Wait = true;
        player.Rewind();
        player.Play();
        QVERIFY(!player.IsPlaying());
        QTRY_COMPARE(ends.count(), 2);
        QCOMPARE(ends.at(1).at(0).value<MediaResult>(), MediaResult::Successful);

        MediaPlayer another;
        QSignalSpy toldAgain(&another, &MediaPlayer::SilentDevice);
        another.FileName = wav;
        another.Open();
        QCOMPARE(told.count() + toldAgain.count(), 1);  // once a run

        // A file that is not there is still an error of its own.
        another.FileName = dir_.filePath(QStringLiteral("missing.wav"));
        QVERIFY_THROWS_EXCEPTION(MediaError, another.Open());
        another.Close();
        QVERIFY(!another.IsOpen());
        QVERIFY_THROWS_EXCEPTION(MediaError, another.Play());
    }
};

QTEST_MAIN(AudioMissingTest)
#include "audio_missing_test.moc"
