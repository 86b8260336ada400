// The sound controller and the sound file dialog: one media player shared by the game's music,
// the completion effect and the dialog's two test buttons.
#include "ui/sound.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/data.h"
#include "core/game.h"
#include "platform/choosers.h"
#include "platform/message_box.h"

namespace plavendo {

TSoundState soundState = ssIdle;
LazyForm<TsoundForm> soundForm;

namespace {

// The test buttons' two captions, marked for the window's context.
const char* const kTestCaption = QT_TRANSLATE_NOOP("plavendo::TsoundForm", "テスト");
const char* const kStopCaption = QT_TRANSLATE_NOOP("plavendo::TsoundForm", "STOP");
// The file dialog's entries: a name, which is language, and its pattern, which is not. Every
// file, with a dot in its name or not, is "*": Qt's "*.*" would leave out names without one.
struct FilterEntry {
    const char* name;
    const char* pattern;
};
const FilterEntry kFilters[] = {
    {QT_TRANSLATE_NOOP("plavendo::TsoundForm", "WAVファイル"), " (*.wav)"},
    {QT_TRANSLATE_NOOP("plavendo::TsoundForm", "MIDファイル"), " (*.mid)"},
    {QT_TRANSLATE_NOOP("plavendo::TsoundForm", "すべて"), " (*)"},
};

QStringList FilterEntries(bool translated) {
    QStringList entries;
    for (const FilterEntry& f : kFilters) {
        const QString name = translated
                                 ? QCoreApplication::translate("plavendo::TsoundForm", f.name)
                                 : QString::fromUtf8(f.name);
        entries << name + QLatin1String(f.pattern);
    }
    return entries;
}

constexpr QPoint kScreenPosition(359, 254);
constexpr QSize kClientSize(324, 135);

QLineEdit* MakeEdit(QWidget* parent, QRect place) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(place);
    return edit;
}

}  // namespace

const QString TsoundForm::kFileFilter = FilterEntries(false).join(QStringLiteral(";;"));

QString TsoundForm::FileFilter() { return FilterEntries(true).join(QStringLiteral(";;")); }

TsoundForm::TsoundForm(QWidget* parent)
    : PlainDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    SetTranslatedText(this, this, QT_TR_NOOP("サウンドファイルの設定"));
    setFixedSize(kClientSize);
    UseDialogBackground(this);
    setFont(DialogFont());

    Label1 = MakeLabel(this, QT_TR_NOOP("BGM："), {16, 8, 31, 12});
    BGMEdit = MakeEdit(this, {48, 6, 265, 20});
    BGMFileBtn = MakeButton<QPushButton>(this, QT_TR_NOOP("参照"), {224, 32, 41, 17});
    BGMtestBtn = MakeButton<QPushButton>(this, kTestCaption, {272, 32, 41, 17});
    Label2 = MakeLabel(this, QT_TR_NOOP("効果音："), {6, 56, 42, 12});
    soundEdit = MakeEdit(this, {48, 54, 265, 20});
    soundFileBtn = MakeButton<QPushButton>(this, QT_TR_NOOP("参照"), {224, 80, 41, 17});
    soundTestBtn = MakeButton<QPushButton>(this, kTestCaption, {272, 80, 41, 17});
    CancelBtn = MakeButton<QPushButton>(this, QT_TR_NOOP("キャンセル"), {72, 104, 75, 25});
    saveBtn = MakeButton<QPushButton>(this, QT_TR_NOOP("設定"), {184, 104, 75, 25});
    // Each caption ends where its field begins, and the two fields stand one under the other.
    GrowLeftward(Label1);
    GrowLeftward(Label2);
    // A screen reader names each field by its caption.
    Label1->setBuddy(BGMEdit);
    Label2->setBuddy(soundEdit);
    MediaPlayer1 = new MediaPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));

    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"},
        {BGMEdit, "BGMEdit"},
        {BGMFileBtn, "BGMFileBtn"},
        {BGMtestBtn, "BGMtestBtn"},
        {Label2, "Label2"},
        {soundEdit, "soundEdit"},
        {soundFileBtn, "soundFileBtn"},
        {soundTestBtn, "soundTestBtn"},
        {CancelBtn, "CancelBtn"},
        {saveBtn, "saveBtn"},
    };
    for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));

    QWidget* const tabOrder[] = {BGMEdit,   BGMFileBtn, BGMtestBtn,   saveBtn,
                                 CancelBtn, soundEdit,  soundFileBtn, soundTestBtn};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    ClearDefaultButtons(this);

    connect(BGMFileBtn, &QPushButton::clicked, this, &TsoundForm::BGMFileBtnClick);
    connect(BGMtestBtn, &QPushButton::clicked, this, &TsoundForm::BGMtestBtnClick);
    connect(soundFileBtn, &QPushButton::clicked, this, &TsoundForm::soundFileBtnClick);
    connect(soundTestBtn, &QPushButton::clicked, this, &TsoundForm::soundTestBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TsoundForm::CancelBtnClick);
    connect(saveBtn, &QPushButton::clicked, this, &TsoundForm::saveBtnClick);
    connect(MediaPlayer1, &MediaPlayer::Notified, this, &TsoundForm::MediaPlayer1Notify);
    // Told as it happens, and what asked for the sound goes on, silently.
    connect(MediaPlayer1, &MediaPlayer::SilentDevice, this, &ShowInformation);
    FrameWithoutButtons(this);
    FitToTexts();
}

// The fixed size of the design, and in English as much more as the texts need.
void TsoundForm::FitToTexts() {
    setFixedSize(kClientSize + FitTexts(this) + QSize(0, OwnCaptionHeight(this)));
}

void TsoundForm::LanguageChanged() {
    PlainDialog::LanguageChanged();
    FitToTexts();
}

void TsoundForm::Execute() {
    BGMEdit->setText(QString::fromStdString(setting.BGMFile.Utf8()));
    soundEdit->setText(QString::fromStdString(setting.soundFile.Utf8()));
    PlaceOnScreen(this, kScreenPosition);
    exec();
}

// Open raises before anything else changes, so a file that cannot be opened leaves the caller's
// state as it was.
void TsoundForm::StartPlayer(const QString& file, bool notify) {
    MediaPlayer1->FileName = file;
    MediaPlayer1->Open();
    MediaPlayer1->Rewind();
    MediaPlayer1->Notify = notify;
    MediaPlayer1->Wait = false;
}

void TsoundForm::PlayBGM() {
    StartPlayer(QString::fromStdString(setting.BGMFile.Utf8()), true);
    soundState = ssBGM;
    MediaPlayer1->Play();
}

void TsoundForm::StopBGM() {
    if (soundState != ssBGM) return;
    soundState = ssIdle;
    MediaPlayer1->Stop();
}

// The effect switch the player sees is honoured: off means no effect.
void TsoundForm::PlaySE() {
    if (!setting.soundOn) return;
    StartPlayer(QString::fromStdString(setting.soundFile.Utf8()), false);
    MediaPlayer1->Play();
}

void TsoundForm::StopTest() {
    QPushButton* button = nullptr;
    if (soundState == ssTestBGM) button = BGMtestBtn;
    if (soundState == ssTestSE) button = soundTestBtn;
    if (button == nullptr) return;
    MediaPlayer1->Stop();
    SetTranslatedText(button, this, kTestCaption);
    soundState = ssIdle;
}

void TsoundForm::StoreFiles(TGameSetting& into) {
    // Both are converted before either is stored, so a refused path changes nothing.
    ShortString bgm = into.BGMFile;
    ShortString effect = into.soundFile;
    bgm.AssignUtf8(BGMEdit->text().toStdString());
    effect.AssignUtf8(soundEdit->text().toStdString());
    into.BGMFile = bgm;
    into.soundFile = effect;
}

void TsoundForm::BGMtestBtnClick() {
    if (soundState == ssIdle) {
        StartPlayer(BGMEdit->text(), true);
        SetTranslatedText(BGMtestBtn, this, kStopCaption);
        soundState = ssTestBGM;
        MediaPlayer1->Play();
    } else if (soundState == ssTestBGM) {
        MediaPlayer1->Stop();
        SetTranslatedText(BGMtestBtn, this, kTestCaption);
        soundState = ssIdle;
    }
}

void TsoundForm::soundTestBtnClick() {
    if (soundState == ssIdle) {
        StartPlayer(soundEdit->text(), true);
        SetTranslatedText(soundTestBtn, this, kStopCaption);
        soundState = ssTestSE;
        MediaPlayer1->Play();
    } else if (soundState == ssTestSE) {
        MediaPlayer1->Stop();
        SetTranslatedText(soundTestBtn, this, kTestCaption);
        soundState = ssIdle;
    }
}

void TsoundForm::MediaPlayer1Notify(MediaResult result) {
    if (result != MediaResult::Successful) return;
    switch (soundState) {
    case ssTestBGM:
    case ssTestSE:
        MediaPlayer1->Stop();
        SetTranslatedText((soundState == ssTestBGM ? BGMtestBtn : soundTestBtn), this,
                          kTestCaption);
        soundState = ssIdle;
        break;
    case ssBGM:
        MediaPlayer1->Play();  // at the end, so from the start: the music loops
        break;
    case ssIdle:
        break;
    }
}

void TsoundForm::Browse(const QString& storedFile, QLineEdit* edit) {
    const QStringList entries = FilterEntries(true);
    const OpenFileRequest request{storedFile, entries.join(QStringLiteral(";;")),
                                  entries.value(openFilterIndex_)};
    const std::optional<OpenFileAnswer> chosen = openFileChooser()(this, request);
    if (!chosen) return;
    edit->setText(chosen->file);
    // The dialog reopens on the entry the player last confirmed a file with, kept by its place,
    // so that it holds across a change of language.
    if (const qsizetype index = entries.indexOf(chosen->selectedFilter); index >= 0)
        openFilterIndex_ = static_cast<int>(index);
}

void TsoundForm::BGMFileBtnClick() {
    Browse(QString::fromStdString(setting.BGMFile.Utf8()), BGMEdit);
}

void TsoundForm::soundFileBtnClick() {
    Browse(QString::fromStdString(setting.soundFile.Utf8()), soundEdit);
}

void TsoundForm::saveBtnClick() {
    StopTest();
    TGameSetting next = setting;
    StoreFiles(next);
    WriteSettingFile(next);
    setting = next;
    // A game with the music on plays the file just chosen from its beginning; that holds too
    // when the game has been without its music since a file failed to open.
    if (soundState == ssBGM || (game.gameState() == gsPlaying && setting.BGMOn)) {
        if (soundState == ssBGM) MediaPlayer1->Stop();
        try {
            PlayBGM();
        } catch (...) {
            // The music is closed now; idle keeps the game's end from stopping a player that
            // has nothing open. The dialog stays open with the error shown.
            soundState = ssIdle;
            throw;
        }
    }
    done(QDialog::Accepted);
}

void TsoundForm::CancelBtnClick() {
    StopTest();
    done(QDialog::Accepted);
}

// Only the two buttons close the dialog; a close that comes from elsewhere (the window system)
// still stops a running test, as cancelling does.
void TsoundForm::reject() { CancelBtnClick(); }

}  // namespace plavendo
