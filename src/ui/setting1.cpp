// The display and sound switches dialog: its controls, loading them from setting, and applying
// them.
#include "ui/setting1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <algorithm>
#include <mutex>

#include "core/data.h"
#include "core/errors.h"
#include "core/game.h"
#include "platform/application.h"
#include "platform/choosers.h"
#include "platform/colors.h"

namespace plavendo {

LazyForm<Tsetting1Form> setting1Form;

namespace {

constexpr QPoint kTopLeft{692, 275};
constexpr QSize kOuterSize{274, 164};
constexpr int kSlowest = 1;
constexpr int kFastest = 7;
constexpr char kButton2Context[] = "plavendo::Tsetting1Form::Button2";

// A swatch takes no focus, as a mouse-only panel; a screen reader still finds it as a button it
// can press (which opens the colour chooser), and hears the colour it holds.
class SwatchAccessible : public QAccessibleWidget {
public:
    explicit SwatchAccessible(ColorSwatch* swatch)
        : QAccessibleWidget(swatch, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return ToQColor(static_cast<ColorSwatch*>(widget())->colorRef()).name();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) emit static_cast<ColorSwatch*>(widget())->clicked();
    }
};

QAccessibleInterface* SwatchFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("plavendo::ColorSwatch") && object->isWidgetType())
        return new SwatchAccessible(static_cast<ColorSwatch*>(object));
    return nullptr;
}

}  // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(SwatchFactory); });
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setColorRef(0);
}

void ColorSwatch::setColorRef(std::uint32_t colorRef) {
    colorRef_ = colorRef;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(colorRef));
    setPalette(pal);
    update();
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

SpeedBar::SpeedBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setRange(kSlowest, kFastest);
    setSingleStep(1);
    setPageStep(1);
}

void SpeedBar::initStyleOption(QStyleOptionSlider* option) const {
    QScrollBar::initStyleOption(option);
    option->pageStep = 0;
}

Tsetting1Form::Tsetting1Form(QWidget* parent) : FixedDialog(parent, kTopLeft, kOuterSize) {
    SetUpDialogFrame(this, QT_TR_NOOP("設定"));

    Label4 = MakeLabel(this, QT_TR_NOOP("移動速度："), {24, 8, 54, 12});
    speedBar = new SpeedBar(this);
    speedBar->setGeometry(88, 6, 137, 16);
    Label5 = MakeLabel(this, QT_TR_NOOP("速"), {232, 8, 12, 12});
    Label1 = MakeLabel(this, QT_TR_NOOP("枠線色："), {36, 32, 42, 12});
    lineColorPanel = new ColorSwatch(this);
    lineColorPanel->setGeometry(88, 30, 17, 17);
    Label3 = MakeLabel(this, QT_TR_NOOP("背景色："), {132, 32, 42, 12});
    BGColorPanel = new ColorSwatch(this);
    BGColorPanel->setGeometry(184, 30, 17, 17);
    BGMChk = MakeButton<QCheckBox>(this, QT_TR_NOOP("BGM On"), {48, 64, 65, 17});
    SoundChk = MakeButton<QCheckBox>(this, QT_TR_NOOP("効果音On"), {144, 64, 73, 17});
    Button1 = MakeButton<QPushButton>(this, QT_TR_NOOP("キャンセル"), {48, 96, 75, 25});
    // The caption is the same word, and English says the two differently: the button is marked
    // under a context of its own.
    Button2 = new QPushButton(this);
    SetTranslatedText(Button2, kButton2Context,
                      QT_TRANSLATE_NOOP("plavendo::Tsetting1Form::Button2", "設定"));
    Button2->setGeometry(144, 96, 75, 25);
    ClearDefaultButtons(this);
    // The captions are terse to fit their places; what a screen reader says can be whole.
    Label4->setBuddy(speedBar);
    Label1->setBuddy(lineColorPanel);
    Label3->setBuddy(BGColorPanel);
    SetTranslatedName(speedBar, this, QT_TR_NOOP("移動速度"));
    SetTranslatedName(lineColorPanel, this, QT_TR_NOOP("枠線色"));
    SetTranslatedName(BGColorPanel, this, QT_TR_NOOP("背景色"));
    // A scroll bar takes no keyboard focus by default; here it is the last stop of the tab order.
    speedBar->setFocusPolicy(Qt::StrongFocus);

    QWidget* order[] = {BGMChk, SoundChk, Button1, Button2, speedBar};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(BGColorPanel, &ColorSwatch::clicked, this, &Tsetting1Form::BGColorPanelClick);
    connect(lineColorPanel, &ColorSwatch::clicked, this, &Tsetting1Form::lineColorPanelClick);
    connect(Button1, &QPushButton::clicked, this, &Tsetting1Form::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tsetting1Form::Button2Click);

    FitToTexts();
    Place();
}

void Tsetting1Form::Execute() {
    musicOn_ = setting.BGMOn;
    BGColorPanel->setColorRef(setting.BGColor);
    lineColorPanel->setColorRef(setting.lineColor);
    // A speed from a file written elsewhere shows at the nearer end of the bar.
    speedBar->setValue(std::clamp<int>(setting.speed, kSlowest, kFastest));
    SoundChk->setChecked(setting.soundOn);
    BGMChk->setChecked(setting.BGMOn);
    Place();
    exec();
}

void Tsetting1Form::ChooseColor(ColorSwatch* swatch) {
    const std::optional<QColor> chosen = colorChooser()(this, ToQColor(swatch->colorRef()));
    if (chosen && chosen->isValid()) swatch->setColorRef(ToColorValue(*chosen));
}

void Tsetting1Form::BGColorPanelClick() { ChooseColor(BGColorPanel); }

void Tsetting1Form::lineColorPanelClick() { ChooseColor(lineColorPanel); }

void Tsetting1Form::Button1Click() {
    SwitchMusicBack();
    accept();
}

void Tsetting1Form::reject() {
    SwitchMusicBack();
    FixedDialog::reject();
}

void Tsetting1Form::SwitchMusicBack() {
    // Sound is not worth keeping the dialog open for: a failure is only shown.
    if (musicOn_ == setting.BGMOn) return;
    musicOn_ = setting.BGMOn;
    try {
        if (musicSwitched) musicSwitched(musicOn_);
    } catch (const MediaError&) {
        ShowCurrentException();
    }
}

void Tsetting1Form::Button2Click() {
    TGameSetting next = setting;
    next.BGColor = BGColorPanel->colorRef();
    next.lineColor = lineColorPanel->colorRef();
    next.speed = speedBar->value();
    next.soundOn = SoundChk->isChecked();
    next.BGMOn = BGMChk->isChecked();

    // Outside a game the switch takes effect at the next start or load. A music that cannot be
    // started raises here: the error box shows it and the dialog stays open, with nothing
    // stored. The switch is against the one the music follows now, not setting's, after an
    // apply whose save failed: applying again then neither restarts nor stops it again.
    if (game.gameState() == gsPlaying && next.BGMOn != musicOn_) {
        if (musicSwitched) musicSwitched(next.BGMOn);
        musicOn_ = next.BGMOn;
    }
    WriteSettingFile(next);
    setting = next;
    if (lookChanged) lookChanged();
    accept();
}

}  // namespace plavendo
