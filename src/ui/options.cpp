// The 追加設定 dialog: two switches, the arrow keys' direction and what a press moves, stored
// on OK.
#include "ui/options.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ini_file.h"

namespace plavendo {

LazyForm<TOptionsForm> optionsForm;

TOptionsForm::TOptionsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("optionsForm"));
    setWindowTitle(QStringLiteral("追加設定"));

    clockCheck = new QCheckBox(QStringLiteral("時計を表示する"), this);
    fitCheck = new QCheckBox(QStringLiteral("大きな画像を画面に合わせる"), this);

    auto* arrows = new QGroupBox(QStringLiteral("矢印キー"), this);
    panelMovesRadio = new QRadioButton(QStringLiteral("矢印の向きにパネルが動く"), arrows);
    gapMovesRadio = new QRadioButton(QStringLiteral("矢印の向きに空きマスが動く"), arrows);
    auto* arrowsLayout = new QVBoxLayout(arrows);
    arrowsLayout->addWidget(panelMovesRadio);
    arrowsLayout->addWidget(gapMovesRadio);
    // Below the others, so that a player who knew the dialog finds them where they were.
    lineSlidesCheck = new QCheckBox(QStringLiteral("離れたパネルもまとめて動かす"), this);

    // The captions are set here: the toolkit's own would follow its translations, not the game.
    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TOptionsForm::okButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clockCheck);
    layout->addWidget(fitCheck);
    layout->addWidget(arrows);
    layout->addWidget(lineSlidesCheck);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TOptionsForm::Execute() {
    clockCheck->setChecked(options.showClock);
    fitCheck->setChecked(options.fitPicture);
    (options.arrowsMoveGap ? gapMovesRadio : panelMovesRadio)->setChecked(true);
    lineSlidesCheck->setChecked(options.lineSlides);
    okButton->setFocus();
    exec();
}

void TOptionsForm::okButtonClick() {
    const Options before = options;
    options.showClock = clockCheck->isChecked();
    options.fitPicture = fitCheck->isChecked();
    options.arrowsMoveGap = gapMovesRadio->isChecked();
    options.lineSlides = lineSlidesCheck->isChecked();
    // A file that cannot take them leaves them in memory, and says so once.
    SaveOptions();
    accept();
    if (optionsChanged) optionsChanged(before);
}

}  // namespace plavendo
