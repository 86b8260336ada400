// The display and sound switches dialog: frame and background colours, slide speed, sound switches.
#pragma once

#include <QFrame>
#include <QScrollBar>
#include <cstdint>
#include <functional>

#include "core/data.h"
#include "ui/dialog_frame.h"
#include "ui/lazy_form.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace plavendo {

// A small clickable panel that shows a colour and takes no focus. It keeps the stored value
// itself, so a value that is more than a plain colour survives a dialog that did not change it.
class ColorSwatch : public QFrame {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    std::uint32_t colorRef() const { return colorRef_; }
    void setColorRef(std::uint32_t colorRef);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::uint32_t colorRef_ = 0;
};

// The slide speed bar. Its page is empty, so the thumb is drawn at its smallest; Qt moves a
// trough click and PageUp/PageDown by the page step, though, and those must still move the bar
// one position. So it steps by a page of one and is drawn as if the page were empty.
class SpeedBar : public QScrollBar {
    Q_OBJECT

public:
    explicit SpeedBar(QWidget* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
};

class Tsetting1Form : public FixedDialog {
    Q_OBJECT

public:
    explicit Tsetting1Form(QWidget* parent = nullptr);
    // Loads the controls from setting and shows the dialog modally.
    void Execute();

    QLabel* Label4 = nullptr;
    QScrollBar* speedBar = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    ColorSwatch* lineColorPanel = nullptr;
    QLabel* Label3 = nullptr;
    ColorSwatch* BGColorPanel = nullptr;
    QCheckBox* BGMChk = nullptr;
    QCheckBox* SoundChk = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public slots:
    void BGColorPanelClick();
    void lineColorPanelClick();
    void Button1Click();  // cancel
    void Button2Click();  // apply

    // The close button and the system menu close like cancel.
    void reject() override;

public:
    // What an apply or a cancel tells the rest of the program, wired once at start-up. Plain
    // callbacks, not Qt signals: a music that cannot start raises an error that must reach this
    // dialog's handler (the dialog then stays open), and an error must not cross a signal.
    std::function<void(bool on)> musicSwitched;  // during a game only: start or stop the music
    std::function<void()> lookChanged;           // colours or speed: the board is drawn again

private:
    void ChooseColor(ColorSwatch* swatch);
    // Leaving without a good apply: the music follows setting's switch again, where an apply
    // whose save then failed has switched it already.
    void SwitchMusicBack();

    bool musicOn_ = false;  // the switch the game's music follows now
};

// Made at its first use (CreateForms gives the factory).
extern LazyForm<Tsetting1Form> setting1Form;

}  // namespace plavendo
