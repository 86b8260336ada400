// The colour schemes of number panels: which stage of a solve each cell belongs to, the colour
// of each stage, and the ink that reads on it. Speed solvers colour panels by the order they are
// solved in; the schemes give the common orders.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plavendo {

enum class NumberColors {
    Plain,    // every panel as ever: no stage colours
    Fringe,   // L shapes from the top-left corner, one row and one column at a time
    Rows,     // row by row
    Columns,  // column by column
};

// The word Plavendo.ini keeps for a scheme, and back; any other word is Plain.
std::string_view NumberColorsName(NumberColors colors);
NumberColors NumberColorsFromName(std::string_view name);

// A colour as red, green and blue.
struct RgbColor {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// The stage (1, 2, ...) of cell (col, row) of an nx × ny board when it is solved as L shapes:
// stage k is row k and column k of the block still unsolved, while that block is at least 3 × 3;
// the block left over (2 × 2, or 2 × n along the longer side) is the last stage. Cells are
// 1-based; sizes 3..10 each.
int FringeStage(int col, int row, int nx, int ny);
// The stage of the cell in a scheme: the fringe stage, the row or the column; nothing in Plain.
std::optional<int> ColorStage(NumberColors colors, int col, int row, int nx, int ny);

// Okabe and Ito's eight colours, which stay apart for the common kinds of colour blindness,
// ordered so that each differs clearly from the next; stage k takes kStagePalette[(k-1) % 8].
inline constexpr RgbColor kStagePalette[8] = {
    {0xE6, 0x9F, 0x00},  // orange
    {0x56, 0xB4, 0xE9},  // sky blue
    {0x00, 0x9E, 0x73},  // bluish green
    {0xF0, 0xE4, 0x42},  // yellow
    {0x00, 0x72, 0xB2},  // blue
    {0xD5, 0x5E, 0x00},  // vermillion
    {0xCC, 0x79, 0xA7},  // reddish purple
    {0x00, 0x00, 0x00},  // black
};
RgbColor StageColor(int stage);

// WCAG's relative luminance (0 black .. 1 white) and the contrast ratio of two colours (1..21).
double RelativeLuminance(RgbColor c);
double ContrastRatio(RgbColor a, RgbColor b);
// Black or white, whichever stands out more on the background.
RgbColor InkOn(RgbColor background);

// A frame under this contrast with its panel is hard to see, and gets a line of the panel's ink
// along its inside.
inline constexpr double kLeastFrameContrast = 3.0;

}  // namespace plavendo
