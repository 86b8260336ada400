// The media player over SDL2_mixer: opening, playing, stopping, and reporting how a play ended.
#include "platform/media_player.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "core/errors.h"
#include "core/midi.h"
#include "platform/audio_functions.h"
#include "platform/audio_library.h"
#include "platform/translations.h"

namespace plavendo {

// ---- The audio device ------------------------------------------------------------------------

namespace {

enum class AudioState { Closed, Open, NoLibrary };
AudioState audioState = AudioState::Closed;
bool deviceFailureReported = false;
// The loaded library once the device is open; nullptr before, and for good without a library.
const AudioLibrary* sdl = nullptr;

// The player whose music the mixer holds; read by the end hook on the audio thread.
std::atomic<MediaPlayer*> musicOwner{nullptr};

bool TryOpenDevice() {
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (sdl->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Opens the device at the first use. Without a usable device the program carries on with the
// silent driver, so every play still ends and reports its end; the text for telling the player
// so comes back once, from the first open that found no device.
// Without the library at all, the plays are silent too; the text comes back once as well.
std::optional<QString> OpenAudio(void (*hook)()) {
    if (audioState != AudioState::Closed) return std::nullopt;
    sdl = LoadAudioLibrary();
    if (!sdl) {
        audioState = AudioState::NoLibrary;
        return Shown(AudioLibraryFailure());
    }
    // SDL would otherwise take SIGINT and SIGTERM for an event queue the program never reads,
    // and a logout or `kill` would no longer end it.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    bool ok = TryOpenDevice();
    QString reason;
    if (!ok) {
        reason = QString::fromUtf8(sdl->SDL_GetError());
        sdl->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!TryOpenDevice()) {
            throw MediaError(Tr("plavendo::MediaPlayer", "音を出せません: %1")
                                 .With(std::string(sdl->SDL_GetError())));
        }
    }
    audioState = AudioState::Open;
    sdl->Mix_Init(MIX_INIT_MID);  // a missing MIDI synthesizer shows when a MIDI file is opened
    sdl->Mix_HookMusicFinished(hook);
    if (ok || deviceFailureReported) return std::nullopt;
    deviceFailureReported = true;
    return QCoreApplication::translate("plavendo::MediaPlayer",
                                       "音声デバイスを使えません（%1）。音なしで続けます。")
        .arg(reason);
}

}  // namespace

// ---- The player ------------------------------------------------------------------------------

MediaPlayer::MediaPlayer(QObject* parent) : QObject(parent) {
    cut_.setSingleShot(true);
    cut_.setTimerType(Qt::PreciseTimer);
    connect(&cut_, &QTimer::timeout, this, [this] {
        Halt();
        FinishedNaturally();
    });
}

MediaPlayer::~MediaPlayer() {
    playing_ = false;
    pending_ = false;
    if (music_) {
        sdl->Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    MediaPlayer* self = this;
    musicOwner.compare_exchange_strong(self, nullptr);
}

// Runs on the audio thread at a natural end, and in the caller's thread inside Mix_HaltMusic:
// it only hands the news to the GUI thread.
void MediaPlayer::MusicFinishedHook() {
    MediaPlayer* owner = musicOwner.load();
    if (owner == nullptr) return;
    QMetaObject::invokeMethod(
        owner, [owner] { owner->OnMusicFinished(); }, Qt::QueuedConnection);
}

void MediaPlayer::Open() {
    CloseFor(MediaResult::Superseded);
    const QString name = FileName;
    if (name.isEmpty())
        throw MediaError(Tr("plavendo::MediaPlayer", "サウンドファイルが指定されていません。"));
    // Told before the file is opened, and the open goes on: the game carries on without sound.
    if (const std::optional<QString> notice = OpenAudio(&MediaPlayer::MusicFinishedHook)) {
        emit SilentDevice(*notice);
    }

    if (!sdl) {
        // Nothing to play it with: a silent play, with no end of its own, of a file that exists.
        if (!QFileInfo::exists(name)) {
            throw MediaError(Tr("plavendo::MediaPlayer", "サウンドファイル「%1」を開けません: %2")
                                 .With(name.toStdString())
                                 .With(Tr("plavendo::MediaPlayer", "ファイルがありません。")));
        }
        silent_ = true;
        atEnd_ = false;
        paused_ = false;
        playedSeconds_ = 0.0;
        return;
    }

    // The mixer holds one music at a time: opening here closes another player's.
    MediaPlayer* previous = musicOwner.exchange(this);
    if (previous != nullptr && previous != this) previous->Close();
    musicOwner.store(this);

    music_ = sdl->Mix_LoadMUS(name.toUtf8().constData());
    if (music_ == nullptr) {
        const Text reason = QFileInfo::exists(name)
                                ? Text(std::string(sdl->SDL_GetError()))
                                : Tr("plavendo::MediaPlayer", "ファイルがありません。");
        throw MediaError(Tr("plavendo::MediaPlayer", "サウンドファイル「%1」を開けません: %2")
                             .With(name.toStdString())
                             .With(reason));
    }
    midiLength_.reset();
    if (sdl->Mix_GetMusicType(music_) == MUS_MID) {
        // A tune is a few kilobytes; a file far larger is measured by no one (the mixer's own
        // end then stands), rather than read whole a second time.
        constexpr qint64 kLargestMeasured = 16 << 20;
        QFile file(name);
        if (file.open(QIODevice::ReadOnly) && file.size() <= kLargestMeasured) {
            const QByteArray bytes = file.read(kLargestMeasured);
            midiLength_ = MidiLengthSeconds(std::string_view(bytes.constData(), bytes.size()));
        }
    }
    atEnd_ = false;
    paused_ = false;
    playedSeconds_ = 0.0;
}

void MediaPlayer::Close() { CloseFor(MediaResult::Aborted); }

void MediaPlayer::CloseFor(MediaResult result) {
    if (pending_) EndPending(result);
    if (!IsOpen()) return;
    Halt();
    if (music_) sdl->Mix_FreeMusic(music_);
    music_ = nullptr;
    silent_ = false;
    midiLength_.reset();
    atEnd_ = false;
}

void MediaPlayer::RequireOpen() const {
    if (!IsOpen())
        throw MediaError(Tr("plavendo::MediaPlayer", "サウンドファイルが開かれていません。"));
}

void MediaPlayer::Rewind() {
    RequireOpen();
    if (pending_) EndPending(MediaResult::Aborted);
    Halt();
    atEnd_ = false;
    playedSeconds_ = 0.0;
}

void MediaPlayer::Play() {
    RequireOpen();
    if (pending_) EndPending(MediaResult::Superseded);
    if (playing_) {
        pending_ = Notify;
        ArmCut();
    } else if (paused_) {
        if (music_) sdl->Mix_ResumeMusic();
        paused_ = false;
        playing_ = true;
        sinceResume_.start();
        pending_ = Notify;
        ArmCut();
    } else {
        StartFromBeginning();
    }
    if (Wait) WaitForEnd();
}

void MediaPlayer::StartFromBeginning() {
    Halt();
    atEnd_ = false;
    playedSeconds_ = 0.0;
    if (music_ && sdl->Mix_PlayMusic(music_, 0) != 0) {
        if (Notify) {
            pending_ = true;
            EndPending(MediaResult::Failure);
        }
        return;
    }
    playing_ = true;
    sinceResume_.start();
    pending_ = Notify;
    ArmCut();
}

void MediaPlayer::Stop() {
    RequireOpen();
    if (playing_) {
        playedSeconds_ += static_cast<double>(sinceResume_.elapsed()) / 1000.0;
        cut_.stop();
        if (music_) sdl->Mix_PauseMusic();
        playing_ = false;
        paused_ = true;
    }
    if (pending_) EndPending(MediaResult::Aborted);
}

// A MIDI rings on for seconds after its last event before the synthesizer reports the end; a
// play whose end is awaited ends where the file's own events end, so a loop has no gap.
void MediaPlayer::ArmCut() {
    cut_.stop();
    if (!midiLength_ || !pending_ || !playing_) return;
    const double left = *midiLength_ - playedSeconds_;
    cut_.start(std::max(0, static_cast<int>(std::lround(left * 1000.0))));
}

void MediaPlayer::Halt() {
    const bool held = playing_ || paused_;
    playing_ = false;  // set first: the hook inside Mix_HaltMusic must not look like an end
    paused_ = false;
    cut_.stop();
    if (held && music_ && musicOwner.load() == this) sdl->Mix_HaltMusic();
}

void MediaPlayer::EndPending(MediaResult result) {
    pending_ = false;
    // Reported after the call that ended the play has returned, as a notification would be.
    QPointer<MediaPlayer> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, result] {
            if (self) emit self->Notified(result);
        },
        Qt::QueuedConnection);
}

void MediaPlayer::OnMusicFinished() {
    if (!playing_ || sdl->Mix_PlayingMusic()) return;  // a stale report of a play already replaced
    FinishedNaturally();
}

void MediaPlayer::FinishedNaturally() {
    playing_ = false;
    paused_ = false;
    atEnd_ = true;
    cut_.stop();
    if (pending_) {
        pending_ = false;
        emit Notified(MediaResult::Successful);
    }
}

void MediaPlayer::WaitForEnd() {
    // A silent play has no length to wait for.
    while (music_ && playing_ && sdl->Mix_PlayingMusic()) {
        if (midiLength_ &&
            playedSeconds_ + static_cast<double>(sinceResume_.elapsed()) / 1000.0 >= *midiLength_) {
            Halt();
            break;
        }
        sdl->SDL_Delay(5);
    }
    FinishedNaturally();
}

}  // namespace plavendo
