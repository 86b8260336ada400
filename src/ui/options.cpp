// The 追加設定 dialog: two switches, the arrow keys' direction, what a press and the pointer
// move, when the clock starts, the game's language and the number panels' colours, stored on OK.
#include "ui/options.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ini_file.h"
#include "ui/translated.h"

namespace plavendo {

LazyForm<TOptionsForm> optionsForm;

TOptionsForm::TOptionsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("optionsForm"));
    SetTranslatedText(this, this, QT_TR_NOOP("追加設定"));

    clockCheck = new QCheckBox(this);
    SetTranslatedText(clockCheck, this, QT_TR_NOOP("時計を表示する"));
    fitCheck = new QCheckBox(this);
    SetTranslatedText(fitCheck, this, QT_TR_NOOP("大きな画像を画面に合わせる"));

    auto* arrows = new QGroupBox(this);
    SetTranslatedText(arrows, this, QT_TR_NOOP("矢印キー"));
    panelMovesRadio = new QRadioButton(arrows);
    SetTranslatedText(panelMovesRadio, this, QT_TR_NOOP("矢印の向きにパネルが動く"));
    gapMovesRadio = new QRadioButton(arrows);
    SetTranslatedText(gapMovesRadio, this, QT_TR_NOOP("矢印の向きに空きマスが動く"));
    auto* arrowsLayout = new QVBoxLayout(arrows);
    arrowsLayout->addWidget(panelMovesRadio);
    arrowsLayout->addWidget(gapMovesRadio);
    // Below the others, so that a player who knew the dialog finds them where they were.
    lineSlidesCheck = new QCheckBox(this);
    SetTranslatedText(lineSlidesCheck, this, QT_TR_NOOP("離れたパネルもまとめて動かす"));
    hoverCheck = new QCheckBox(this);
    SetTranslatedText(hoverCheck, this, QT_TR_NOOP("ポインタでなぞって動かす"));
    firstMoveClockCheck = new QCheckBox(this);
    SetTranslatedText(firstMoveClockCheck, this, QT_TR_NOOP("最初の一手から時間を計る"));

    // Written the same in either language, and each language in its own words, so that a player
    // who cannot read the language the game is in still finds the way back.
    // japanese-only: the caption names the choice in both languages at once.
    auto* languages = new QGroupBox(QStringLiteral("言語 / Language"), this);
    // japanese-only: the name of the language in itself, whatever the game speaks.
    japaneseRadio = new QRadioButton(QStringLiteral("日本語"), languages);
    englishRadio = new QRadioButton(QStringLiteral("English"), languages);
    auto* languagesLayout = new QVBoxLayout(languages);
    languagesLayout->addWidget(japaneseRadio);
    languagesLayout->addWidget(englishRadio);

    // Below the language, which a player who cannot read the game looks for where it was.
    auto* colors = new QGroupBox(this);
    SetTranslatedText(colors, this, QT_TR_NOOP("数字の色"));
    auto* colorsLayout = new QHBoxLayout(colors);
    const char* const colorNames[] = {QT_TR_NOOP("単色"), QT_TR_NOOP("外周"), QT_TR_NOOP("行"),
                                      QT_TR_NOOP("列")};
    for (std::size_t i = 0; i < numberColorsRadios.size(); ++i) {
        numberColorsRadios[i] = new QRadioButton(colors);
        SetTranslatedText(numberColorsRadios[i], this, colorNames[i]);
        colorsLayout->addWidget(numberColorsRadios[i]);
    }

    // The captions are set here: the toolkit's own would follow its translations, not the game.
    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    SetTranslatedText(cancelButton, this, QT_TR_NOOP("キャンセル"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TOptionsForm::okButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clockCheck);
    layout->addWidget(fitCheck);
    layout->addWidget(arrows);
    layout->addWidget(lineSlidesCheck);
    layout->addWidget(hoverCheck);
    layout->addWidget(firstMoveClockCheck);
    layout->addWidget(languages);
    layout->addWidget(colors);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The layout sizes the dialog to its texts, in either language.
void TOptionsForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate(this);
    QDialog::changeEvent(event);
}

void TOptionsForm::Execute() {
    clockCheck->setChecked(options.showClock);
    fitCheck->setChecked(options.fitPicture);
    (options.arrowsMoveGap ? gapMovesRadio : panelMovesRadio)->setChecked(true);
    lineSlidesCheck->setChecked(options.lineSlides);
    hoverCheck->setChecked(options.hover);
    firstMoveClockCheck->setChecked(options.clockFromFirstMove);
    (options.language == Language::English ? englishRadio : japaneseRadio)->setChecked(true);
    numberColorsRadios[static_cast<std::size_t>(options.numberColors)]->setChecked(true);
    okButton->setFocus();
    exec();
}

void TOptionsForm::okButtonClick() {
    const Options before = options;
    options.showClock = clockCheck->isChecked();
    options.fitPicture = fitCheck->isChecked();
    options.arrowsMoveGap = gapMovesRadio->isChecked();
    options.lineSlides = lineSlidesCheck->isChecked();
    options.hover = hoverCheck->isChecked();
    options.clockFromFirstMove = firstMoveClockCheck->isChecked();
    options.language = englishRadio->isChecked() ? Language::English : Language::Japanese;
    for (std::size_t i = 0; i < numberColorsRadios.size(); ++i)
        if (numberColorsRadios[i]->isChecked()) options.numberColors = static_cast<NumberColors>(i);
    // A file that cannot take them leaves them in memory, and says so once.
    SaveOptions();
    accept();
    if (optionsChanged) optionsChanged(before);
}

}  // namespace plavendo
