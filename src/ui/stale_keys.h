// Keys pressed while the main window could not answer (the start pause, the shown shuffle, a
// slide) reach the program only once it is free again. Played then, they would move panels the
// player never saw move, or press a button of the dialog that opens at the end; they are
// dropped instead, application-wide, shortcuts included. Clicks are left alone: they stay
// queued as they always have.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

class QKeyEvent;

#include "core/input_age.h"

namespace plavendo {

class StaleKeyFilter : public QObject {
public:
    // now: milliseconds on a monotonic clock, the one the blocked moments are taken from.
    StaleKeyFilter(std::function<std::int64_t()> now, QObject* parent);

    // Every key made until this moment was made while the window could not answer.
    void BlockedUntilNow() { blockedUntil_ = now_(); }

    // Told of each key press dropped: it still meant something (stop what plays).
    std::function<void(const QKeyEvent&)> dropped;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<std::int64_t()> now_;
    InputAge age_;
    std::int64_t blockedUntil_ = 0;
};

}  // namespace plavendo
