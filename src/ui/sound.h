// The sound controller (background music, completion effect) and the sound file dialog.
#pragma once

#include <QString>
#include <cstdint>

#include "core/data.h"
#include "platform/media_player.h"
#include "ui/dialog_frame.h"
#include "ui/lazy_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace plavendo {

enum TSoundState : std::uint8_t { ssIdle = 0, ssTestBGM = 1, ssTestSE = 2, ssBGM = 3 };
extern TSoundState soundState;

class TsoundForm : public PlainDialog {
    Q_OBJECT

public:
    explicit TsoundForm(QWidget* parent = nullptr);
    void Execute();

    // Playback for the game; each raises MediaError when the file cannot be opened.
    void PlayBGM();
    void StopBGM();
    void PlaySE();

    void StopTest();
    // The two paths into `into`, the settings an apply then writes and takes. Raises
    // EncodingError, and stores neither path, when a path has no code-page-932 form.
    void StoreFiles(TGameSetting& into);

    QLabel* Label1 = nullptr;
    QLineEdit* BGMEdit = nullptr;
    QPushButton* BGMFileBtn = nullptr;
    QPushButton* BGMtestBtn = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* soundEdit = nullptr;
    QPushButton* soundFileBtn = nullptr;
    QPushButton* soundTestBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* saveBtn = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;

    // The file dialog's entries, as the toolkit takes them: in Japanese, and in the game's
    // language.
    static const QString kFileFilter;
    static QString FileFilter();

public slots:
    void BGMFileBtnClick();
    void BGMtestBtnClick();
    void soundFileBtnClick();
    void soundTestBtnClick();
    void CancelBtnClick();
    void saveBtnClick();
    void MediaPlayer1Notify(plavendo::MediaResult result);

protected:
    void reject() override;
    void LanguageChanged() override;

private:
    void FitToTexts();
    void Browse(const QString& storedFile, QLineEdit* edit);
    void StartPlayer(const QString& file, bool notify);

    int openFilterIndex_ = 0;  // the entry the file dialog shows selected when it opens
};

// Made at its first use (CreateForms gives the factory).
extern LazyForm<TsoundForm> soundForm;

}  // namespace plavendo
