// The sound controller (background music, completion effect) and the sound file dialog.
#pragma once

#include <QDialog>
#include <cstdint>

namespace plavendo {

enum TSoundState : std::uint8_t { ssIdle = 0, ssTestBGM = 1, ssTestSE = 2, ssBGM = 3 };
extern TSoundState soundState;

class TsoundForm : public QDialog {
    Q_OBJECT

public:
    explicit TsoundForm(QWidget* parent = nullptr);
    void Execute();

    void PlayBGM();
    void StopBGM();
    void PlaySE();
};

extern TsoundForm* soundForm;

}  // namespace plavendo
