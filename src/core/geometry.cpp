// Panel geometry: sizes, cell positions, number placement and slide frames, as plain arithmetic.
#include "geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "data.h"
#include "rounding.h"

namespace plavendo {

namespace {

// Slide step (pixels) and pause (ms) by speed 1..7.
constexpr std::array<int, 7> kStepPixels{1, 1, 1, 2, 5, 15, 1000};
constexpr std::array<int, 7> kStepDelay{10, 2, 0, 0, 0, 0, 0};

int ClampCells(int n) { return std::clamp(n, kMinCells, kMaxCells); }
std::size_t SpeedIndex(int speed) { return static_cast<std::size_t>(std::clamp(speed, 1, 7) - 1); }

}  // namespace

int RoundToInt(double v) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(RoundHalfEven(v), lo, hi));
}

std::int32_t NumberPanelSize(int sizeIndex, int nx, int ny) {
    const auto index = static_cast<std::size_t>(std::clamp(sizeIndex, 0, 2));
    return SizeBase[index] / std::max(ClampCells(nx), ClampCells(ny));
}

std::int32_t PicturePanelSize(int pictureWidth, int pictureHeight, int nx, int ny) {
    return std::min(std::max(pictureWidth, 0) / ClampCells(nx),
                    std::max(pictureHeight, 0) / ClampCells(ny));
}

Point CropOffset(int pictureWidth, int pictureHeight, int fullWidth, int fullHeight) {
    // Integer division truncating toward zero, as the stored layouts were made with.
    return {-((pictureWidth - fullWidth) / 2), -((pictureHeight - fullHeight) / 2)};
}

int NumberFontHeight(int side, int n) { return RoundToInt(side * (n >= 100 ? 0.5 : 0.8)); }

Point NumberTextOrigin(int side, int textWidth, int fontHeight) {
    return {(side - textWidth) / 2 + 1, (side - fontHeight) / 2 + 1};
}

Point CellOrigin(TCellHome cell, int side, int strip) {
    return {(cell.x - 1) * side, (cell.y - 1) * side + strip};
}

Rect CellRect(TCellHome cell, int side, int strip) {
    const Point o = CellOrigin(cell, side, strip);
    return {o.x, o.y, o.x + side, o.y + side};
}

std::optional<TCellHome> CellAt(Point at, int side, int strip, BoardSize size) {
    // Division toward zero would put the pixels just left of the board or just above it in
    // column or row 1, so those are refused before dividing.
    if (side <= 0 || at.x < 0 || at.y < strip) return std::nullopt;
    const long long col = at.x / side + 1;
    const long long row = (static_cast<long long>(at.y) - strip) / side + 1;
    if (col > std::min(size.nx, kMaxCells) || row > std::min(size.ny, kMaxCells))
        return std::nullopt;
    return TCellHome{static_cast<int>(col), static_cast<int>(row)};
}

namespace {

// A ratio such as 1.1 has no exact binary value: 10 * 1.1 comes out a hair above 11, which
// must not move the edge to 12.
constexpr double kRatioSlack = 1e-9;

double UsableRatio(double ratio) { return std::isfinite(ratio) && ratio > 1 ? ratio : 1.0; }

}  // namespace

int DeviceEdge(int logical, double ratio) {
    return RoundToInt(std::ceil(logical * UsableRatio(ratio) - kRatioSlack));
}

Rect DeviceRect(const Rect& r, double ratio) {
    return {DeviceEdge(r.left, ratio), DeviceEdge(r.top, ratio), DeviceEdge(r.right, ratio),
            DeviceEdge(r.bottom, ratio)};
}

int LogicalLength(int device, double ratio) {
    return RoundToInt(std::floor(device / UsableRatio(ratio) + kRatioSlack));
}

int PressCoordinate(double v) { return RoundToInt(std::floor(v + kRatioSlack)); }

int StepPixels(int speed) { return kStepPixels[SpeedIndex(speed)]; }
int StepDelay(int speed) { return kStepDelay[SpeedIndex(speed)]; }

std::vector<SlideFrame> SlideFrames(Point origin, Slide direction, int side, int step) {
    std::vector<SlideFrame> frames;
    if (direction == Slide::None || step <= 0) return frames;
    int x = origin.x;
    int y = origin.y;
    for (long long done = step; side > done; done += step) {
        Rect uncovered;
        switch (direction) {
        case Slide::Left:
            x -= step;
            uncovered = {x + side, y, x + side + step, y + side};
            break;
        case Slide::Right:
            x += step;
            uncovered = {x - step, y, x, y + side};
            break;
        case Slide::Up:
            y -= step;
            uncovered = {x, y + side, x + side, y + side + step};
            break;
        case Slide::Down:
            y += step;
            uncovered = {x, y - step, x + side, y};
            break;
        case Slide::None:
            break;
        }
        frames.push_back({uncovered, {x, y}});
    }
    return frames;
}

}  // namespace plavendo
