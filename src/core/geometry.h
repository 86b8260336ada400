// Panel geometry: panel sizes, where cells lie on the window, the number panels' text placement,
// and the frames of a slide. Pure arithmetic shared by the panel builder and the board drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle.h"

namespace plavendo {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Right and bottom edges exclusive, as everywhere in the program.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Base size of the number panels by sizeIndex: small, medium, large.
inline constexpr std::array<std::int32_t, 3> SizeBase{400, 480, 600};

// v rounded half to even, clamped to the range of int; NaN gives 0.
int RoundToInt(double v);

std::int32_t NumberPanelSize(int sizeIndex, int nx, int ny);
std::int32_t PicturePanelSize(int pictureWidth, int pictureHeight, int nx, int ny);
// Where the picture is drawn on the completed picture so that its middle is kept.
Point CropOffset(int pictureWidth, int pictureHeight, int fullWidth, int fullHeight);

// Font height of panel n's number, and where its text goes on a panel of the given size.
int NumberFontHeight(int panelSize, int n);
Point NumberTextOrigin(int panelSize, int textWidth, int fontHeight);

// Pixel origin of a cell below the strip of the given height.
Point CellOrigin(TCellHome cell, int panelSize, int strip);
Rect CellRect(TCellHome cell, int panelSize, int strip);
// The cell under a click, or nothing when the click is off the board.
std::optional<TCellHome> CellAt(Point at, int panelSize, int strip, BoardSize size);

// A screen's pixels against the board's logical ones, at a device pixel ratio of 1 or more. The
// device pixel d shows logical coordinate floor(d / ratio), the way a press at it is read, so a
// logical edge falls on the first device pixel at or after it; a ratio below 1 counts as 1.
int DeviceEdge(int logical, double ratio);
Rect DeviceRect(const Rect& logical, double ratio);
// The logical length whose device length is `device`: DeviceEdge's inverse on whole lengths.
int LogicalLength(int device, double ratio);
// The logical coordinate a press at the (possibly fractional) logical position v is read as.
int PressCoordinate(double v);

// Slide step in pixels and the pause after each frame in ms, by speed 1..7 (clamped).
int StepPixels(int speed);
int StepDelay(int speed);

// One drawn frame of a slide: the strip to clear, then where the panel is drawn.
struct SlideFrame {
    Rect uncovered;
    Point panelAt;
};
std::vector<SlideFrame> SlideFrames(Point origin, Slide direction, int panelSize, int step);

}  // namespace plavendo
