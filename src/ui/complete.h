// The result dialog at the end of a game; it also records the score.
#pragma once

#include <cstdint>

#include "ui/dialog_frame.h"

class QLabel;
class QPushButton;

namespace plavendo {

class TCompleteForm : public TButtonClosedDialog {
    Q_OBJECT

public:
    explicit TCompleteForm(QWidget* parent = nullptr);
    // elapsedMs is the game's time of play; an assisted game never sets a best time.
    void Execute(std::int64_t elapsedMs, bool assisted = false);

    QLabel* Label1 = nullptr;
    QLabel* courceLabel = nullptr;
    QLabel* recordLabel = nullptr;
    QLabel* msgLabel = nullptr;
    QLabel* timeLabel = nullptr;      // "タイム m:ss.s", under the four labels
    QLabel* bestTimeLabel = nullptr;  // "ベストタイム！" for a first or better time
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();
};

extern TCompleteForm* CompleteForm;

}  // namespace plavendo
