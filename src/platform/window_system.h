// Which window system the game runs on, and what that lets it do with its windows.
#pragma once

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace plavendo {

// What the session offers, as its environment tells it.
struct SessionEnv {
    QByteArray qpaPlatform;     // QT_QPA_PLATFORM: the player's own choice, when set
    QByteArray sessionType;     // XDG_SESSION_TYPE
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
    QByteArray x11Display;      // DISPLAY
};

// The platform plugin the game asks for, or nothing to leave the choice to the toolkit (a session
// of X alone). In a Wayland session that also offers X (XWayland), X is taken: the dialogs keep
// their places there, where Wayland lets the compositor place them, and the shown shuffle is as
// fast; a session of Wayland alone gets Wayland. The player's QT_QPA_PLATFORM always wins.
std::optional<QByteArray> ChoosePlatform(const SessionEnv& env);

// Reads the environment and sets QT_QPA_PLATFORM to what ChoosePlatform chose; before the
// application object exists.
void ApplyPlatformChoice();

// Whether a window can be put at a screen position of the program's choosing. Wayland gives
// clients no screen positions; X11 (XWayland included) and the offscreen platform do.
bool GivesScreenPositions(QStringView platformName);
// The same for the platform the application runs on (or what a test set with the override).
bool GivesScreenPositions();

// Makes GivesScreenPositions() answer `given` while it lives, whatever the platform: the tests
// run offscreen and check the Wayland placement through it.
class ScreenPositionsOverride {
public:
    explicit ScreenPositionsOverride(bool given);
    ~ScreenPositionsOverride();
    ScreenPositionsOverride(const ScreenPositionsOverride&) = delete;
    ScreenPositionsOverride& operator=(const ScreenPositionsOverride&) = delete;

private:
    std::optional<bool> previous_;
};

}  // namespace plavendo
