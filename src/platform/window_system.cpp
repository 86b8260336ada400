// The platform asked of the toolkit, chosen from the session, and whether it gives screen places.
#include "platform/window_system.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace plavendo {

namespace {

std::optional<bool> forcedPositions;

}  // namespace

std::optional<QByteArray> ChoosePlatform(const SessionEnv& env) {
    if (!env.qpaPlatform.isEmpty()) return std::nullopt;
    const bool wayland = !env.waylandDisplay.isEmpty() || env.sessionType == "wayland";
    if (!wayland) return std::nullopt;
    // The toolkit's own default would be X alone, which a session of Wayland only lacks.
    return QByteArray(env.x11Display.isEmpty() ? "wayland" : "xcb");
}

void ApplyPlatformChoice() {
    const SessionEnv env{qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                         qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")};
    if (const std::optional<QByteArray> platform = ChoosePlatform(env))
        qputenv("QT_QPA_PLATFORM", *platform);
}

bool GivesScreenPositions(QStringView platformName) {
    // "wayland" and its variants ("wayland-egl", "wayland-brcm", ...).
    return !platformName.startsWith(u"wayland");
}

bool GivesScreenPositions() {
    if (forcedPositions) return *forcedPositions;
    return GivesScreenPositions(QGuiApplication::platformName());
}

ScreenPositionsOverride::ScreenPositionsOverride(bool given) : previous_(forcedPositions) {
    forcedPositions = given;
}

ScreenPositionsOverride::~ScreenPositionsOverride() { forcedPositions = previous_; }

}  // namespace plavendo
