// The media player: how plays end and are reported, failures, the silent fallback, the default
// media.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "core/errors.h"
#include "core/midi.h"
#include "platform/media_player.h"
#include "scoped_env.h"
#include "sound_files.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

QList<MediaResult> Results(const QSignalSpy& spy) {
    QList<MediaResult> out;
    for (const QList<QVariant>& args : spy) out.append(args.at(0).value<MediaResult>());
    return out;
}

// A player with `file` open, what it reports watched from the open on; a test plays it when it is
// ready to.
struct OpenPlayer {
    OpenPlayer(const QString& file, bool notify) : reports(&player, &MediaPlayer::Notified) {
        player.FileName = file;
        player.Open();
        player.Notify = notify;
    }

    MediaPlayer player;
    QSignalSpy reports;
};

}  // namespace

class MediaPlayerTest : public QObject {
    Q_OBJECT

    static constexpr double kShortMidSeconds = 0.3;

    QTemporaryDir dir_;
    QString shortWav_, longWav_, shortMid_;

    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

private slots:
    void initTestCase() {
        qRegisterMetaType<MediaResult>();
        QVERIFY(dir_.isValid());
        shortWav_ = Path("short.wav");
        longWav_ = Path("long.wav");
        shortMid_ = Path("short.mid");
        WriteWav(shortWav_, 0.2);
        WriteWav(longWav_, 3.0);
        WriteMidi(shortMid_, kShortMidSeconds);
    }

    // Runs first: no audio device is open yet in this process, and the driver asked for does
    // not exist, as on a machine without sound. The first Open says so once and goes on.
    void withoutDeviceSaysSoOnceAndPlaysSilently() {
        const ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
        MediaPlayer player;
        QSignalSpy told(&player, &MediaPlayer::SilentDevice);
        QSignalSpy spy(&player, &MediaPlayer::Notified);
        player.FileName = shortWav_;
        try {
            player.Open();
        } catch (const MediaError& e) {
            QFAIL(qPrintable(QStringLiteral("a missing device stopped the open: ") + e.what()));
        }
        QCOMPARE(told.count(), 1);
        const QString notice = told.at(0).at(0).toString();
        QVERIFY2(notice.contains(QStringLiteral("音声デバイスを使えません")), qPrintable(notice));
        QVERIFY2(notice.endsWith(QStringLiteral("音なしで続けます。")), qPrintable(notice));
        QVERIFY(player.IsOpen());

        player.Notify = true;
        player.Play();
        QVERIFY(spy.wait(3000));
        QCOMPARE(Results(spy), QList<MediaResult>{MediaResult::Successful});

        MediaPlayer another;
        QSignalSpy toldAgain(&another, &MediaPlayer::SilentDevice);
        another.FileName = shortWav_;
        another.Open();
        player.Open();
        QCOMPARE(told.count() + toldAgain.count(), 1);  // once a run, whoever opens next
    }

    void endsAreReportedAndPlayRewindsAtTheEnd() {
        OpenPlayer open(shortWav_, true);
        MediaPlayer& player = open.player;
        QSignalSpy& spy = open.reports;
        player.Play();
        QVERIFY(player.IsPlaying());
        QVERIFY(spy.wait(3000));
        QVERIFY(!player.IsPlaying());

        player.Play();  // at the end: starts over and ends once more
        QVERIFY(player.IsPlaying());
        QVERIFY(spy.wait(3000));
        QCOMPARE(Results(spy),
                 (QList<MediaResult>{MediaResult::Successful, MediaResult::Successful}));
    }

    void stopAborts() {
        OpenPlayer open(longWav_, true);
        MediaPlayer& player = open.player;
        QSignalSpy& spy = open.reports;
        player.Play();
        player.Stop();
        QVERIFY(!player.IsPlaying());
        QVERIFY(spy.wait(1000));
        QCOMPARE(Results(spy), QList<MediaResult>{MediaResult::Aborted});
        player.Stop();  // nothing is playing: nothing more to report
        QTest::qWait(200);
        QCOMPARE(spy.count(), 1);
    }

    void anotherPlayOrOpenSupersedes() {
        OpenPlayer open(shortWav_, true);
        MediaPlayer& player = open.player;
        QSignalSpy& spy = open.reports;
        player.Play();
        player.Play();  // the first play's report is superseded; the second one ends normally
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 3000);
        QCOMPARE(Results(spy),
                 (QList<MediaResult>{MediaResult::Superseded, MediaResult::Successful}));

        spy.clear();
        player.FileName = longWav_;
        player.Open();
        player.Play();
        player.FileName = shortWav_;
        player.Open();  // closes the long file while it plays
        QVERIFY(spy.wait(1000));
        QCOMPARE(Results(spy), QList<MediaResult>{MediaResult::Superseded});
    }

    void silentPlaysReportNothing() {
        OpenPlayer open(shortWav_, false);
        open.player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(!open.player.IsPlaying(), 3000);
        QCOMPARE(open.reports.count(), 0);
    }

    void failedOpenClosesWhatWasOpen_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("inMessage");
        QTest::newRow("missing") << Path("nowhere.wav") << QStringLiteral("nowhere.wav");
        QTest::newRow("not a sound") << Path("text.wav") << QStringLiteral("text.wav");
        QTest::newRow("no name") << QString() << QStringLiteral("指定されていません");
    }

    void failedOpenClosesWhatWasOpen() {
        QFETCH(QString, file);
        QFETCH(QString, inMessage);
        WriteBytes(Path("text.wav"), "this is not a sound");
        MediaPlayer player;
        player.FileName = longWav_;
        player.Open();
        player.Play();
        player.FileName = file;
        try {
            player.Open();
            QFAIL("Open should fail");
        } catch (const MediaError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(inMessage), e.what());
        }
        QVERIFY(!player.IsOpen());
        QVERIFY(!player.IsPlaying());
        QVERIFY_THROWS_EXCEPTION(MediaError, player.Stop());
        QVERIFY_THROWS_EXCEPTION(MediaError, player.Play());
        QVERIFY_THROWS_EXCEPTION(MediaError, player.Rewind());
    }

    // The synthesizer rings on for seconds after a MIDI's last event; the pass must end at the
    // events' end so a looped tune has no gap. Timers of one thread fire in the order of their
    // deadlines however late they run, so a mark set a second after the events' end, started
    // after the play, must find the pass already over.
    void midiPassEndsWhereItsEventsEnd() {
        OpenPlayer open(shortMid_, true);
        MediaPlayer& player = open.player;
        QSignalSpy& spy = open.reports;
        bool markPassed = false;
        std::optional<bool> markPassedAtEnd;
        connect(&player, &MediaPlayer::Notified, this, [&] { markPassedAtEnd = markPassed; });
        QElapsedTimer clock;
        clock.start();
        player.Play();
        QTimer::singleShot(static_cast<int>(kShortMidSeconds * 1000) + 1000, Qt::PreciseTimer,
                           &player, [&] { markPassed = true; });
        QVERIFY(spy.wait(10000));
        const qint64 took = clock.elapsed();
        QCOMPARE(Results(spy), QList<MediaResult>{MediaResult::Successful});
        QVERIFY2(took >= 250, qPrintable(QString::number(took)));  // not before the events end
        QVERIFY(markPassedAtEnd.has_value());
        QVERIFY2(!*markPassedAtEnd, "the pass rang on past its events");
    }

    // The build's own music and effect: a tune of a loopable length, and a fanfare that is
    // neither silent nor clipped and starts and ends without a click.
    void defaultMediaAreUsable() {
        const QString media = QStringLiteral(PLAVENDO_MEDIA_DIR);
        QFile tune(media + "/bgm.mid");
        QVERIFY(tune.open(QIODevice::ReadOnly));
        const QByteArray smf = tune.readAll();
        const std::optional<double> length =
            MidiLengthSeconds(std::string_view(smf.constData(), smf.size()));
        QVERIFY(length.has_value());
        QVERIFY2(*length >= 20.0 && *length <= 40.0, qPrintable(QString::number(*length)));

        QFile fanfare(media + "/fanfare.wav");
        QVERIFY(fanfare.open(QIODevice::ReadOnly));
        const QByteArray wav = fanfare.readAll();
        QVERIFY(wav.size() > 44);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 20), quint16(1));   // PCM
        QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 34), quint16(16));  // bits
        const quint16 channels = qFromLittleEndian<quint16>(wav.constData() + 22);
        const quint32 rate = qFromLittleEndian<quint32>(wav.constData() + 24);
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        const quint32 dataBytes = qFromLittleEndian<quint32>(wav.constData() + 40);
        QCOMPARE(qsizetype(dataBytes), wav.size() - 44);
        const qsizetype samples = dataBytes / 2;
        const double seconds = double(samples) / channels / rate;
        QVERIFY2(seconds >= 1.0 && seconds <= 3.0, qPrintable(QString::number(seconds)));
        auto sample = [&](qsizetype i) {
            return std::abs(qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i)) / 32768.0;
        };
        double peak = 0;
        for (qsizetype i = 0; i < samples; ++i) peak = std::max(peak, sample(i));
        QVERIFY2(peak > 0.25 && peak < 0.98, qPrintable(QString::number(peak)));
        QVERIFY(sample(0) < 0.02);
        QVERIFY(sample(samples - 1) < 0.02);

        MediaPlayer player;
        for (const char* name : {"/bgm.mid", "/fanfare.wav"}) {
            player.FileName = media + name;
            player.Open();
            QVERIFY(player.IsOpen());
        }
    }
};

QTEST_MAIN(MediaPlayerTest)
#include "media_player_test.moc"
