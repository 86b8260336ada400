// The media player the sound controller drives: one WAV or MIDI file at a time over SDL2_mixer.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "core/midi.h"

typedef struct _Mix_Music Mix_Music;

namespace plavendo {

// How a play that was started with Notify on came to its end.
enum class MediaResult : std::uint8_t {
    Successful,  // the file played to its end
    Aborted,     // Stop was asked for
    Superseded,  // another Open or Play took its place
    Failure,     // the play could not start
};

// One music stream over SDL2_mixer. The library and the audio device are loaded and opened at
// the first Open, so a program that never plays a sound never touches them. Every end is
// reported on the GUI thread.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    QString FileName;
    bool Notify = false;  // whether the plays started from now on report their end
    bool Wait = false;    // whether Play returns only at the end of the file

    // Closes what was open, then opens FileName; raises MediaError when it cannot. A missing
    // sound device is no error here: the player plays silently and says so once.
    void Open();
    void Close();
    bool IsOpen() const { return music_ != nullptr || silent_; }
    bool IsPlaying() const { return playing_; }

    // These raise MediaError when nothing is open.
    void Rewind();  // the position goes back to the start
    void Play();    // from the position; from the start when the position is at the end
    void Stop();    // the position stays where the play was

signals:
    void Notified(plavendo::MediaResult result);
    // Once a run, from the first Open, when there is no usable sound device: every play from
    // then on is silent, and message says so in the player's words.
    void SilentDevice(const QString& message);

private:
    void RequireOpen() const;
    void StartFromBeginning();
    void Halt();
    void CloseFor(MediaResult result);
    void EndPending(MediaResult result);
    void WaitForEnd();
    void FinishedNaturally();
    void OnMusicFinished();
    void ArmCut();
    static void MusicFinishedHook();

    Mix_Music* music_ = nullptr;
    bool silent_ = false;  // open without the audio library: plays make no sound and never end
    std::optional<double> midiLength_;  // where a MIDI's own events end
    bool playing_ = false;
    bool paused_ = false;         // stopped partway: Play resumes
    bool atEnd_ = false;          // the last play reached the end: Play rewinds
    bool pending_ = false;        // a play with Notify on has not yet reported its end
    double playedSeconds_ = 0.0;  // of the current pass, before the last start or resume
    QElapsedTimer sinceResume_;
    QTimer cut_;
};

}  // namespace plavendo
