// Stages of the number panels' colour schemes, the stage palette and the ink contrast.
#include "core/number_colors.h"

#include <algorithm>
#include <cmath>

#include "core/board.h"

namespace plavendo {

namespace {

constexpr std::string_view kNames[] = {"plain", "fringe", "rows", "columns"};

// The sRGB channel's share of light, as WCAG 2 defines it.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::string_view NumberColorsName(NumberColors colors) { return kNames[static_cast<int>(colors)]; }

NumberColors NumberColorsFromName(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (kNames[i] == name) return static_cast<NumberColors>(i);
    return NumberColors::Plain;
}

int FringeStage(int col, int row, int nx, int ny) {
    CheckBoardSize(nx, ny);
    // Each stage takes one row and one column off the block's top-left; the block left when a
    // side is down to two is one stage of its own.
    const int lStages = std::min(nx, ny) - 2;
    const int corner = std::min(col, row);
    return std::min(corner, lStages + 1);
}

std::optional<int> ColorStage(NumberColors colors, int col, int row, int nx, int ny) {
    switch (colors) {
    case NumberColors::Plain:
        return std::nullopt;
    case NumberColors::Fringe:
        return FringeStage(col, row, nx, ny);
    case NumberColors::Rows:
        return row;
    case NumberColors::Columns:
        return col;
    }
    return std::nullopt;
}

RgbColor StageColor(int stage) {
    const int count = static_cast<int>(std::size(kStagePalette));
    return kStagePalette[((stage - 1) % count + count) % count];
}

double RelativeLuminance(RgbColor c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ContrastRatio(RgbColor a, RgbColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

RgbColor InkOn(RgbColor background) {
    constexpr RgbColor black{0, 0, 0}, white{0xFF, 0xFF, 0xFF};
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace plavendo
