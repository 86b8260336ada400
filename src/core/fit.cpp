// Scaling a picture down until its board fits the screen.
#include "fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry.h"

namespace plavendo {

PixelSize FitPictureSize(PixelSize picture, BoardSize board, const FitRoom& room) {
    const std::int64_t nx = std::clamp(board.nx, kMinCells, kMaxCells);
    const std::int64_t ny = std::clamp(board.ny, kMinCells, kMaxCells);
    const std::int64_t roomWidth =
        std::int64_t{room.area.width} - room.around.left - room.around.right;
    const std::int64_t roomHeight =
        std::int64_t{room.area.height} - room.around.top - room.around.bottom;
    const std::int64_t side = PicturePanelSize(picture.width, picture.height, board.nx, board.ny);
    if (side * nx <= roomWidth && side * ny <= roomHeight) return picture;
    // At least one pixel a panel: a room too small for any board still gets the smallest one.
    const std::int64_t fit = std::max<std::int64_t>(1, std::min(roomWidth / nx, roomHeight / ny));
    if (side <= fit) return picture;  // never enlarged

    // The limiting side is the one with fewer pixels a panel; the other keeps the proportions,
    // rounded to the nearest pixel, and still gives at least as many (its exact value does).
    const double width = picture.width;
    const double height = picture.height;
    if (std::int64_t{picture.width} * ny <= std::int64_t{picture.height} * nx) {
        const std::int64_t across = nx * fit;
        return {static_cast<int>(across),
                static_cast<int>(std::llround(height * static_cast<double>(across) / width))};
    }
    const std::int64_t down = ny * fit;
    return {static_cast<int>(std::llround(width * static_cast<double>(down) / height)),
            static_cast<int>(down)};
}

Point KeepInside(const Rect& window, const Rect& area) {
    // Wide of 64-bit, so that no far-off rectangle can overflow the arithmetic.
    const auto axis = [](std::int64_t from, std::int64_t to, std::int64_t low, std::int64_t high) {
        const std::int64_t length = to - from;
        std::int64_t start = std::min(from, high - length);  // the far edge back inside first,
        start = std::max(start, low);                        // then the near edge, which wins
        return static_cast<int>(start);
    };
    return {axis(window.left, window.right, area.left, area.right),
            axis(window.top, window.bottom, area.top, area.bottom)};
}

}  // namespace plavendo
