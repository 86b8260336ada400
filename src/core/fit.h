// The size a picture is decoded at so that its board fits the screen: pure arithmetic on the
// picture's size, the board, the screen's free area and what the window puts around the board.
#pragma once

#include "board.h"
#include "geometry.h"

namespace plavendo {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What lies around the board in the window on the screen: the frame on every side, and above
// the board also the menu bar and the strip.
struct Surround {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the board must fit: the screen's area free of panels and docks, and the surround.
struct FitRoom {
    PixelSize area;
    Surround around;
};

// The picture's own size when its board fits the room at the picture's own scale (or cannot be
// made to fit by shrinking); otherwise the picture scaled down, keeping its proportions, to give
// the largest panels whose board fits. Of the sizes that give those panels it is the smallest:
// the side that limits the panel size becomes exactly the board's, so nothing of it is cut off.
PixelSize FitPictureSize(PixelSize picture, BoardSize board, const FitRoom& room);

// Where a window whose outer rectangle is `window` must go so that all of it lies in `area` (the
// screen's free area): its top-left corner, moved no further than it must be. A window larger
// than the area keeps its top and left edges inside it, so its title bar stays in reach.
Point KeepInside(const Rect& window, const Rect& area);

}  // namespace plavendo
