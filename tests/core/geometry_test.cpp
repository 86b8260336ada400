// Panel geometry: panel sizes, crops, number placement, cells under clicks and slide frames.
#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/rounding.h"

namespace plavendo {
namespace {

// Pins the board's integer geometry to worked numbers, from sizing panels through to animating a
// slide. Panel size and strip height feed the cell rectangles, and those rectangles are mapped
// back to cells through their corner pixels. Step widths looked up by speed are then used to cut a
// slide into frames. The tests share no state and can run in any order; much of what they fix is
// which way a division rounds and how out-of-range input is clamped.
TEST(NumberPanelSize, BaseSizeDividedByTheLongerSide) {
    struct Case {
        int sizeIndex, nx, ny;
        std::int32_t size;
    };
    // The bases are 400, 480 and 600 for indexes 0, 1 and 2, and the quotient is cut, not rounded:
    // 480 / 7 = 68.57 gives 68. Index 3 counts as 2, and a side of 20 counts as 10, so 480 / 10 =
    // 48.
    const Case cases[] = {
        {1, 3, 3, 160},
        {1, 4, 4, 120},
        {0, 3, 10, 40},
        {2, 10, 10, 60},
        {0, 10, 3, 40},
        {1, 5, 7, 68},
        // Values only a foreign settings file can hold are brought into range first.
        {3, 3, 3, 200},
        {-1, 3, 3, 133},
        {1, 0, 0, 160},
        {1, 20, 3, 48},
        {2, 3, -7, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberPanelSize(c.sizeIndex, c.nx, c.ny), c.size)
            << c.sizeIndex << " " << c.nx << "x" << c.ny;
    }
}

TEST(PicturePanelSize, LargestSquareThatFitsBothWays) {
    EXPECT_EQ(PicturePanelSize(640, 480, 4, 3), 160);
    EXPECT_EQ(PicturePanelSize(640, 480, 5, 5), 96);
    // The smaller quotient wins and is cut: 300 / 3 = 100, 200 / 3 = 66.
    EXPECT_EQ(PicturePanelSize(300, 200, 3, 3), 66);
    EXPECT_EQ(PicturePanelSize(200, 300, 3, 10), 30);
    EXPECT_EQ(PicturePanelSize(2, 480, 3, 3), 0);  // narrower than the board: no panels
    // Zero counts are raised to 3 before dividing, so the height decides: 480 / 3 = 160.
    EXPECT_EQ(PicturePanelSize(640, 480, 0, 0), 160);
}

TEST(CropOffset, KeepsTheMiddleOfThePicture) {
    EXPECT_EQ(CropOffset(300, 200, 198, 198), (Point{-51, -1}));
    EXPECT_EQ(CropOffset(640, 480, 480, 480), (Point{-80, 0}));
    EXPECT_EQ(CropOffset(640, 480, 640, 480), (Point{0, 0}));
    // Odd differences are halved toward zero: (198 - 301) / 2 = -51.5 gives -51 and (198 - 203) /
    // 2 = -2.5 gives -2.
    EXPECT_EQ(CropOffset(301, 203, 198, 198), (Point{-51, -2}));
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {
        {0.5, 0},  {1.5, 2},   {2.5, 2},   {22.5, 22}, {23.5, 24},       {2.4999, 2},
        {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {-2.6, -3}, {48.0000001, 48}, {47.9999999, 48},
    };
    for (auto [v, r] : cases) {
        EXPECT_EQ(RoundHalfEven(v), r) << v;
        EXPECT_EQ(RoundToInt(v), r) << v;
    }
    // NaN and values beyond int have no defined result in a plain cast, so RoundToInt must settle
    // them itself: NaN becomes 0 and the rest stop at the nearer limit.
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    EXPECT_EQ(RoundToInt(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-1e12), std::numeric_limits<int>::min());
}

TEST(NumberFontHeight, EightTenthsOfThePanelAndHalfForPanel100) {
    struct Case {
        int size, n, height;
    };
    // Both factors round half to even: 45 / 2 = 22.5 gives 22, 47 / 2 = 23.5 gives 24, and 66 *
    // 0.8 = 52.8 gives 53. Numbers 99 and 100 stand on either side of the switch to half height.
    const Case cases[] = {
        {60, 1, 48},   {60, 99, 48}, {60, 100, 30}, {40, 100, 20}, {48, 100, 24},
        {160, 9, 128}, {66, 5, 53},  {45, 100, 22}, {47, 100, 24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFontHeight(c.size, c.n), c.height) << c.size << " " << c.n;
    }
}

TEST(NumberTextOrigin, CentresAndTruncatesTowardZero) {
    EXPECT_EQ(NumberTextOrigin(60, 20, 48), (Point{21, 7}));
    EXPECT_EQ(NumberTextOrigin(60, 21, 48), (Point{20, 7}));
    EXPECT_EQ(NumberTextOrigin(40, 45, 48), (Point{-1, -3}));  // text wider than the panel
    // One pixel is added after the division: (40 - 41) / 2 cuts to 0, plus 1 is 1. Rounding down,
    // or adding before dividing, would give 0.
    EXPECT_EQ(NumberTextOrigin(40, 41, 40), (Point{1, 1}));
}

TEST(CellGeometry, CellsLieBelowTheStrip) {
    EXPECT_EQ(CellOrigin({1, 1}, 60, 25), (Point{0, 25}));
    // Cells count from 1, so column 4 starts at 3 * 60 = 180 and row 3 at 25 + 2 * 60 = 145.
    EXPECT_EQ(CellOrigin({4, 3}, 60, 25), (Point{180, 145}));
    EXPECT_EQ(CellRect({4, 3}, 60, 25), (Rect{180, 145, 240, 205}));
    EXPECT_EQ(CellRect({2, 1}, 160, 0), (Rect{160, 0, 320, 160}));
}

TEST(CellAt, MapsEveryPixelOfACellBackToIt) {
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 4; ++col) {
            const Rect r = CellRect({col, row}, 60, 25);
            // Right and bottom lie outside the rectangle, hence the - 1. For cell (1, 1) the
            // corners tried are (0, 25) and (59, 84).
            for (Point p : {Point{r.left, r.top}, Point{r.right - 1, r.bottom - 1}}) {
                EXPECT_EQ(CellAt(p, 60, 25, {4, 3}), (TCellHome{col, row})) << p.x << "," << p.y;
            }
        }
    }
}

TEST(CellAt, RefusesClicksOffTheBoard) {
    struct Case {
        int x, y, panelSize, nx;
    };
    // The strip is 25 high and the board has 3 rows. At x = 240 the column would be 240 / 60 + 1 =
    // 5 of 4; at x = 650 it would be 11, refused although nx says 12.
    const Case cases[] = {
        {240, 100, 60, 4},  // right of the board
        {100, 205, 60, 4},  // below it
        {10, 24, 60, 4},    // on the strip, which division toward zero would call row 1
        {10, -30, 60, 4},   // above the window
        {-1, 30, 60, 4},    // left of it, which would also be column 1
        {-59, 30, 60, 4},  {10, 30, 0, 4},     // a picture too small for any panel
        {10, 30, -5, 4},   {650, 30, 60, 12},  // never a column past the stored board
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellAt({c.x, c.y}, c.panelSize, 25, {c.nx, 3}), std::nullopt)
            << c.x << "," << c.y << " size " << c.panelSize;
    }
}

TEST(SlideSpeed, TablesBySpeedClampedToTheScrollBar) {
    const int steps[] = {1, 1, 1, 2, 5, 15, 1000};
    const int delays[] = {10, 2, 0, 0, 0, 0, 0};
    for (int speed = 1; speed <= 7; ++speed) {
        EXPECT_EQ(StepPixels(speed), steps[speed - 1]) << speed;
        EXPECT_EQ(StepDelay(speed), delays[speed - 1]) << speed;
    }
    // Speeds below 1 act as 1 and those above 7 act as 7, so a bad setting cannot index outside
    // the tables.
    EXPECT_EQ(StepPixels(0), 1);
    EXPECT_EQ(StepDelay(-100), 10);
    EXPECT_EQ(StepPixels(8), 1000);
    EXPECT_EQ(StepDelay(8), 0);
}

TEST(SlideFrames, StopBetweenOnePixelAndOneStepShort) {
    struct Case {
        int panelSize, speed;
        std::size_t frames;
        int lastShort;
    };
    // The count is (panelSize - 1) / step: for 60 in steps of 15, 59 / 15 = 3 frames, the last 15
    // pixels short. The resting position itself is not among the frames.
    const Case cases[] = {
        {48, 2, 47, 1},  {40, 1, 39, 1},    {60, 6, 3, 15}, {48, 5, 9, 3},
        {1000, 7, 0, 0}, {1500, 7, 1, 500}, {1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const Point origin{2 * c.panelSize, 25};
        const auto frames = SlideFrames(origin, Slide::Left, c.panelSize, StepPixels(c.speed));
        ASSERT_EQ(frames.size(), c.frames) << c.panelSize << " at speed " << c.speed;
        // back() on an empty vector is undefined, and a step as long as the panel leaves no
        // frames.
        if (frames.empty()) continue;
        const int target = origin.x - c.panelSize;
        EXPECT_EQ(frames.back().panelAt, (Point{target + c.lastShort, 25}));
    }
}

TEST(SlideFrames, EachFrameClearsTheStripItUncovered) {
    const Point o{100, 200};
    using F = SlideFrame;
    // A rectangle covers just what was bared since the frame before. Going left from 100 in steps
    // of 4, the panel's right edge moves from 110 to 106, then to 102.
    const std::pair<Slide, std::vector<F>> cases[] = {
        {Slide::Left, {F{{106, 200, 110, 210}, {96, 200}}, F{{102, 200, 106, 210}, {92, 200}}}},
        {Slide::Right, {F{{100, 200, 104, 210}, {104, 200}}, F{{104, 200, 108, 210}, {108, 200}}}},
        {Slide::Up, {F{{100, 206, 110, 210}, {100, 196}}, F{{100, 202, 110, 206}, {100, 192}}}},
        {Slide::Down, {F{{100, 200, 110, 204}, {100, 204}}, F{{100, 204, 110, 208}, {100, 208}}}},
    };
    for (const auto& [direction, expected] : cases) {
        const auto frames = SlideFrames(o, direction, 10, 4);
        ASSERT_EQ(frames.size(), expected.size()) << static_cast<int>(direction);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].uncovered, expected[i].uncovered)
                << static_cast<int>(direction) << " frame " << i;
            EXPECT_EQ(frames[i].panelAt, expected[i].panelAt)
                << static_cast<int>(direction) << " frame " << i;
        }
    }
    EXPECT_TRUE(SlideFrames(o, Slide::None, 10, 4).empty());
    // A step of 0 would not bring the panel any nearer, so it must yield no frames.
    EXPECT_TRUE(SlideFrames(o, Slide::Left, 10, 0).empty());
}

}  // namespace
}  // namespace plavendo
