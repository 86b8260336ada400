// The filter that drops the keys made while the main window was busy, shortcuts included.
#include "ui/stale_keys.h"

#include <QEvent>
#include <QInputEvent>
#include <QKeyEvent>
#include <utility>

namespace plavendo {

StaleKeyFilter::StaleKeyFilter(std::function<std::int64_t()> now, QObject* parent)
    : QObject(parent), now_(std::move(now)) {}

bool StaleKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto stamp = static_cast<std::uint32_t>(static_cast<QKeyEvent*>(event)->timestamp());
        if (age_.MadeBefore(stamp, blockedUntil_)) {
            // An accepted override is how a widget claims a key: no shortcut fires for it.
            event->accept();
            if (event->type() == QEvent::KeyPress && dropped)
                dropped(*static_cast<QKeyEvent*>(event));
            return true;
        }
        age_.Observe(stamp, now_());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        age_.Observe(static_cast<std::uint32_t>(static_cast<QInputEvent*>(event)->timestamp()),
                     now_());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace plavendo
