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
    opening_ = setting;
    openingFallback_ = panelSet.numberFallback;
    stored_ = false;
    loadFailed_ = false;
    rebuilt_ = false;
    LoadControls();
    Place();
    exec();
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

// Whatever an apply that did not close has already stored is put back.
void TSetting2Form::Button2Click() {
    if (stored_) RestoreOpening(false);
    accept();
}

void TSetting2Form::reject() {
    if (stored_) RestoreOpening(false);
    FixedDialog::reject();
}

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

    const int nx = NXCombo->currentIndex() + kMinCells;
    const int ny = NYCombo->currentIndex() + kMinCells;
    const bool numbers = NumBtn->isChecked();
    const int sizeIndex = sizeCombo->currentIndex();
    const bool shownNumbers = NumberMode();
    const bool needsPanels = numbers != shownNumbers || nx != setting.NX || ny != setting.NY ||
                             path.Cp932() != setting.imageFile.Cp932() ||
                             sizeIndex != setting.sizeIndex;

    setting.NX = nx;
    setting.NY = ny;
    setting.numPanel = numbers;
    panelSet.numberFallback = false;  // the kind shown is now the player's choice
    setting.imageFile = path;
    setting.sizeIndex = sizeIndex;
    setting.shuffle = shuffleBox->isChecked();
    setting.pickup = pickupBox->isChecked();
    stored_ = true;

    if (!needsPanels) {
        // Unchanged since a failed load: the values of that attempt never reached the panels.
        if (loadFailed_) RestoreOpening(true);
        // The two check boxes need no new panels, but they are kept beyond this run as well. A
        // rebuild still counted here is one whose save failed: it is saved and shown now.
        const bool boxesChanged =
            setting.shuffle != opening_.shuffle || setting.pickup != opening_.pickup;
        if (rebuilt_ || boxesChanged) SaveSetting();
        if (rebuilt_ && boardChanged) boardChanged();
        rebuilt_ = false;
        stored_ = false;
        accept();
        return;
    }

    if (!MakePanels()) {
        loadFailed_ = true;  // the warning has been shown; the player corrects or cancels
        return;
    }
    loadFailed_ = false;
    rebuilt_ = true;  // until saved: leaving without a good apply rebuilds the opening panels
    SaveSetting();
    if (boardChanged) boardChanged();
    rebuilt_ = false;
    stored_ = false;
    accept();
}

void TSetting2Form::RestoreOpening(bool panelFieldsOnly) {
    setting.NX = opening_.NX;
    setting.NY = opening_.NY;
    setting.numPanel = opening_.numPanel;
    panelSet.numberFallback = openingFallback_;
    setting.imageFile = opening_.imageFile;
    setting.sizeIndex = opening_.sizeIndex;
    if (!panelFieldsOnly) {
        setting.shuffle = opening_.shuffle;
        setting.pickup = opening_.pickup;
    }
    stored_ = false;
    loadFailed_ = false;
    // A failed load leaves the panels alone; only a rebuild whose save then failed replaced them,
    // and the main window still shows the board they replaced.
    if (rebuilt_) {
        rebuilt_ = false;
        MakePanels();
        if (boardChanged) boardChanged();
    }
}

}  // namespace plavendo
