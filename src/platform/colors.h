// Stored colours are Windows colour values (0x00BBGGRR); the windows draw with QColor.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <cstdint>
#include <optional>

namespace plavendo {

// Where the platform palette keeps the colour that a Windows system colour index names.
struct PaletteRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// A settings file written on Windows may hold 0x80000000 + a system colour index (the button
// face is 0x8000000F). The nearest role of this desktop's palette stands in for each; anything
// else is not a system colour.
inline std::optional<PaletteRole> SystemColorRole(std::uint32_t value) {
    if ((value & 0xFF000000u) != 0x80000000u) return std::nullopt;
    constexpr QPalette::ColorGroup A = QPalette::Active, D = QPalette::Disabled;
    static constexpr std::array<PaletteRole, 31> kRoles{{
        {A, QPalette::Button},           // 0 scroll bar
        {A, QPalette::Dark},             // 1 desktop
        {A, QPalette::Highlight},        // 2 active caption
        {A, QPalette::Dark},             // 3 inactive caption
        {A, QPalette::Window},           // 4 menu
        {A, QPalette::Base},             // 5 window
        {A, QPalette::Shadow},           // 6 window frame
        {A, QPalette::WindowText},       // 7 menu text
        {A, QPalette::WindowText},       // 8 window text
        {A, QPalette::HighlightedText},  // 9 caption text
        {A, QPalette::Window},           // 10 active border
        {A, QPalette::Window},           // 11 inactive border
        {A, QPalette::Mid},              // 12 application workspace
        {A, QPalette::Highlight},        // 13 highlight
        {A, QPalette::HighlightedText},  // 14 highlight text
        {A, QPalette::Button},           // 15 button face
        {A, QPalette::Dark},             // 16 button shadow
        {D, QPalette::Text},             // 17 grey text
        {A, QPalette::ButtonText},       // 18 button text
        {D, QPalette::WindowText},       // 19 inactive caption text
        {A, QPalette::Light},            // 20 button highlight
        {A, QPalette::Shadow},           // 21 3D dark shadow
        {A, QPalette::Midlight},         // 22 3D light
        {A, QPalette::ToolTipText},      // 23 info text
        {A, QPalette::ToolTipBase},      // 24 info background
        {A, QPalette::Button},           // 25 no role of its own; once an alternate button face
        {A, QPalette::Link},             // 26 hot-tracked item
        {A, QPalette::Highlight},        // 27 gradient end of the active caption
        {A, QPalette::Dark},             // 28 gradient end of the inactive caption
        {A, QPalette::Highlight},        // 29 menu highlight
        {A, QPalette::Window},           // 30 menu bar
    }};
    const std::uint32_t index = value & 0x00FFFFFFu;
    if (index >= kRoles.size()) return std::nullopt;
    return kRoles[index];
}

inline QColor ToQColor(std::uint32_t bgr) {
    if (const std::optional<PaletteRole> system = SystemColorRole(bgr); system && qGuiApp)
        return QGuiApplication::palette().color(system->group, system->role);
    // Any other high byte carries nothing here: the low three bytes are the colour.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

inline std::uint32_t ToColorValue(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

}  // namespace plavendo
