// The game selection dialog: its controls, loading them from setting, and applying them.
#include "ui/setting2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/errors.h"
#include "platform/choosers.h"
#include "ui/image.h"

namespace plavendo {

LazyForm<TSetting2Form> Setting2Form;

namespace {

constexpr QPoint kTopLeft{385, 237};
constexpr QSize kOuterSize{291, 307};
constexpr int kSizeCount = 3;  // small, medium, large

// Non-editable lists: an item is always selected, so no index of -1 can reach the settings.
QComboBox* MakeCombo(QWidget* parent, const QStringList& items, QRect place) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->addItems(items);
    combo->setGeometry(place);
    return combo;
}

// A stored value that a file written elsewhere left out of range shows as the nearest item.
int ItemIndex(int value, int count) { return std::clamp(value, 0, count - 1); }

// The fields the panels are made from are the same in both; paths as they are stored, exactly.
bool SamePanels(const TGameSetting& a, const TGameSetting& b) {
    return a.NX == b.NX && a.NY == b.NY && a.numPanel == b.numPanel &&
           a.imageFile.Cp932() == b.imageFile.Cp932() && a.sizeIndex == b.sizeIndex;
}

// The settings with the panel kind the board shows: numbers too while the picture has fallen
// back to them.
TGameSetting Shown() {
    TGameSetting shown = setting;
    shown.numPanel = NumberMode();
    return shown;
}

}  // namespace

TSetting2Form::TSetting2Form(QWidget* parent) : FixedDialog(parent, kTopLeft, kOuterSize) {
    SetUpDialogFrame(this, QT_TR_NOOP("ゲームの設定"));

    QStringList counts;
    for (int n = kMinCells; n <= kMaxCells; ++n) counts << QString::number(n);

    Label1 = MakeLabel(this, QT_TR_NOOP("横方向のパネル数："), {24, 18, 101, 12});
    Label2 = MakeLabel(this, QT_TR_NOOP("縦方向のパネル数："), {24, 42, 101, 12});
    Label3 = MakeLabel(this, QT_TR_NOOP("パネルのタイプ"), {24, 72, 77, 12});
    Label4 = MakeLabel(this, QT_TR_NOOP("画像ファイル："), {24, 104, 71, 12});
    Label5 = MakeLabel(this, QT_TR_NOOP("数字パネルの大きさ："), {24, 152, 108, 12});
    NXCombo = MakeCombo(this, counts, {128, 16, 41, 20});
    NYCombo = MakeCombo(this, counts, {128, 40, 41, 20});
    SameCheck = MakeButton<QCheckBox>(this, QT_TR_NOOP("縦横同数"), {176, 40, 73, 17});
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(112, 60, 137, 33);
    imageBtn = MakeButton<QRadioButton>(GroupBox1, QT_TR_NOOP("画像"), {8, 12, 49, 17});
    NumBtn = MakeButton<QRadioButton>(GroupBox1, QT_TR_NOOP("数字"), {72, 12, 57, 17});
    imageEdit = new QLineEdit(this);
    imageEdit->setGeometry(24, 120, 241, 20);
    Button1 = MakeButton<QPushButton>(this, QT_TR_NOOP("参照"), {224, 102, 41, 17});
    // It ends where the file name's field ends, whatever its caption needs.
    GrowLeftward(Button1);
    sizeCombo = MakeCombo(this, {}, {136, 148, 57, 20});
    SetTranslatedItems(sizeCombo, this, {QT_TR_NOOP("小"), QT_TR_NOOP("中"), QT_TR_NOOP("大")});
    shuffleBox =
        MakeButton<QCheckBox>(this, QT_TR_NOOP("シャッフリングを見せる"), {32, 176, 137, 17});
    pickupBox =
        MakeButton<QCheckBox>(this, QT_TR_NOOP("ランダムにピースを取り除く"), {32, 200, 169, 17});
    Button2 = MakeButton<QPushButton>(this, QT_TR_NOOP("キャンセル"), {48, 232, 75, 25});
    Button3 = MakeButton<QPushButton>(this, QT_TR_NOOP("設定"), {168, 232, 75, 25});
    ClearDefaultButtons(this);
    // A screen reader names each field by the caption before it.
    Label1->setBuddy(NXCombo);
    Label2->setBuddy(NYCombo);
    Label4->setBuddy(imageEdit);
    Label5->setBuddy(sizeCombo);

    QWidget* order[] = {SameCheck, imageBtn, NumBtn,    imageEdit,  Button1,   Button2,
                        NXCombo,   NYCombo,  sizeCombo, shuffleBox, pickupBox, Button3};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(SameCheck, &QCheckBox::clicked, this, &TSetting2Form::SameCheckClick);
    connect(NXCombo, &QComboBox::activated, this, &TSetting2Form::NXComboChange);
    connect(imageBtn, &QRadioButton::clicked, this, &TSetting2Form::imageBtnClick);
    connect(NumBtn, &QRadioButton::clicked, this, &TSetting2Form::imageBtnClick);
    connect(Button1, &QPushButton::clicked, this, &TSetting2Form::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSetting2Form::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TSetting2Form::Button3Click);

    FitToTexts();
    Place();
}

void TSetting2Form::Execute() {
    applied_ = Shown();
    unsaved_.reset();
    LoadControls();
    Place();
    exec();
    unsaved_.reset();  // a board never shown holds no pixels
}

void TSetting2Form::LoadControls() {
    NXCombo->setCurrentIndex(ItemIndex(setting.NX - kMinCells, NXCombo->count()));
    NYCombo->setCurrentIndex(ItemIndex(setting.NY - kMinCells, NYCombo->count()));

    // Checking a box or a radio button from here runs its click handler, as a player's click
    // would; the enabled states are then set outright either way.
    const bool same = setting.NX == setting.NY;
    if (SameCheck->isChecked() != same) {
        SameCheck->setChecked(same);
        SameCheckClick();
    }
    NYCombo->setEnabled(!same);

    // The kind on the screen: numbers too while the picture has fallen back to them.
    const bool numbers = NumberMode();
    QRadioButton* kind = numbers ? NumBtn : imageBtn;
    if (!kind->isChecked()) {
        kind->setChecked(true);
        imageBtnClick();
    }
    imageEdit->setEnabled(!numbers);
    sizeCombo->setEnabled(numbers);

    imageEdit->setText(QString::fromStdString(setting.imageFile.Utf8()));
    sizeCombo->setCurrentIndex(ItemIndex(setting.sizeIndex, kSizeCount));
    shuffleBox->setChecked(setting.shuffle);
    pickupBox->setChecked(setting.pickup);
}

void TSetting2Form::SameCheckClick() {
    NYCombo->setEnabled(!SameCheck->isChecked());
    if (SameCheck->isChecked()) NYCombo->setCurrentIndex(NXCombo->currentIndex());
}

void TSetting2Form::NXComboChange() {
    if (SameCheck->isChecked()) NYCombo->setCurrentIndex(NXCombo->currentIndex());
}

void TSetting2Form::imageBtnClick() {
    const bool numbers = NumBtn->isChecked();
    imageEdit->setEnabled(!numbers);
    sizeCombo->setEnabled(numbers);
}

void TSetting2Form::Button1Click() {
    const std::optional<OpenFileAnswer> chosen =
        openFileChooser()(this, OpenFileRequest{imageEdit->text(), QString(), QString()});
    if (chosen) imageEdit->setText(QFileInfo(chosen->file).absoluteFilePath());
}

void TSetting2Form::Button2Click() { accept(); }

void TSetting2Form::Button3Click() {
    // The path is put into its stored form first: a path that cannot be stored is refused
    // before anything changes, and the change test compares what would be stored, so a path
    // longer than a stored path can hold does not count as changed again and again.
    ShortString path = setting.imageFile;
    try {
        path.AssignUtf8(imageEdit->text().toStdString());
    } catch (const EncodingError& e) {
        throw EncodingError(Tr("plavendo::TSetting2Form",
                               "画像ファイルの名前に、保存できない文字が含まれています。"
                               "別の名前のファイルを選んでください。\n%1")
                                .With(e.text()));
    }

    TGameSetting next = setting;
    next.NX = NXCombo->currentIndex() + kMinCells;
    next.NY = NYCombo->currentIndex() + kMinCells;
    next.numPanel = NumBtn->isChecked();
    next.imageFile = path;
    next.sizeIndex = sizeCombo->currentIndex();
    next.shuffle = shuffleBox->isChecked();
    next.pickup = pickupBox->isChecked();
    const bool needsPanels = !SamePanels(next, applied_);
    applied_ = next;

    if (needsPanels) {
        unsaved_.reset();
        PanelBuild built = BuildPanelSet(next, {next.NX, next.NY}, BoardScreen(), panelSet, false);
        if (!built.set) {
            // The player corrects the picture or chooses numbers; applying this again unchanged
            // closes without another try.
            ShowPictureWarning();
            return;
        }
        unsaved_ = std::move(built.set);
    }
    if (unsaved_ || SamePanels(next, Shown())) {
        Commit(next, true);
        return;
    }
    // Unchanged since a picture was refused: those values never reached the board, so the
    // settings keep describing the panels on it, and take the check boxes alone.
    TGameSetting kept = setting;
    kept.shuffle = next.shuffle;
    kept.pickup = next.pickup;
    Commit(kept, false);
}

void TSetting2Form::Commit(const TGameSetting& next, bool kindChosen) {
    // The two check boxes need no new panels, but they are kept beyond this run as well.
    if (unsaved_ || next.shuffle != setting.shuffle || next.pickup != setting.pickup)
        WriteSettingFile(next);
    setting = next;
    if (unsaved_) {
        panelSet = std::move(*unsaved_);
        unsaved_.reset();
        if (boardChanged) boardChanged();
    } else if (kindChosen) {
        panelSet.numberFallback = false;
    }
    accept();
}

}  // namespace plavendo
