// The size a picture is decoded at so that its board fits the screen.
#include "core/fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/geometry.h"

namespace plavendo {
namespace {

TEST(FitPictureSize, ShrinksOnlyWhatWouldNotFitAndGivesTheLargestBoardThatDoes) {
    // 1280 × 1024 less a frame of 4 on each side, a title bar of 30, a menu bar of 18 and a
    // strip of 25: room for a board of 1272 × 947.
    const FitRoom screen{{1280, 1024}, {4, 30 + 18 + 25, 4, 4}};
    // Room for 1200 × 900 below a menu bar and strip of 43, and one pixel less across.
    const FitRoom exact{{1200, 943}, {0, 43, 0, 0}};
    const FitRoom oneShort{{1199, 943}, {0, 43, 0, 0}};
    struct Case {
        const char* what;
        PixelSize picture;
        BoardSize board;
        FitRoom room;
        PixelSize expected;
    };
    const Case cases[] = {
        {"fits: untouched", {640, 480}, {4, 3}, screen, {640, 480}},
        {"board fits, picture wider", {2000, 900}, {3, 3}, screen, {2000, 900}},
        {"board exactly the room", {1200, 900}, {4, 3}, exact, {1200, 900}},
        {"one pixel too wide", {1200, 900}, {4, 3}, oneShort, {1196, 897}},
        // Panels of 1000 at its own scale; 947 / 3 = 315 limits.
        {"phone photo on 4 x 3", {4000, 3000}, {4, 3}, screen, {1260, 945}},
        // The height limits the panels (300 < 400): 94 a panel, the width keeps 4 : 3.
        {"phone photo on 10 x 10", {4000, 3000}, {10, 10}, screen, {1253, 940}},
        {"portrait photo on 10 x 10", {3000, 4000}, {10, 10}, screen, {940, 1253}},
        {"portrait photo on 3 x 10", {3000, 4000}, {3, 10}, screen, {705, 940}},
        {"wide photo on 4 x 3, its sides cut", {4000, 1000}, {4, 3}, screen, {3780, 945}},
        {"panorama on 3 x 3", {12000, 1000}, {3, 3}, screen, {11340, 945}},
        {"24 megapixels on 4 x 4", {6000, 4000}, {4, 4}, screen, {1416, 944}},
        // The window around the board counts, not the screen alone.
        {"fits the bare screen", {1280, 960}, {4, 3}, FitRoom{{1280, 1024}, {}}, {1280, 960}},
        {"same picture in a window", {1280, 960}, {4, 3}, screen, {1260, 945}},
        {"a small screen", {4000, 3000}, {4, 3}, FitRoom{{800, 600}, {0, 43, 0, 0}}, {740, 555}},
        // Never below one pixel a panel, and never enlarged.
        {"room smaller than any board", {4000, 3000}, {10, 10}, FitRoom{{5, 5}, {}}, {13, 10}},
        {"panels of one pixel already", {10, 10}, {10, 10}, FitRoom{{5, 5}, {}}, {10, 10}},
        {"too small for the board at all", {2, 2}, {3, 3}, FitRoom{{1, 1}, {}}, {2, 2}},
        {"surround over the screen", {4000, 3000}, {4, 3}, FitRoom{{100, 100}, {0, 200}}, {4, 3}},
    };
    for (const Case& c : cases) {
        const PixelSize got = FitPictureSize(c.picture, c.board, c.room);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got.width << " x " << got.height;
    }
}

// Whatever the sizes, a shrunk picture gives a board that fits, and one more pixel a panel
// would not; its proportions stay within the rounding of one pixel.
TEST(FitPictureSize, ShrunkBoardsFitAndAreTheLargest) {
    const FitRoom room{{1366, 768}, {8, 70, 8, 8}};
    const int roomWidth = 1366 - 16, roomHeight = 768 - 78;
    for (int nx = 3; nx <= 10; ++nx) {
        for (int ny = 3; ny <= 10; ++ny) {
            for (const PixelSize picture : {PixelSize{4000, 3000}, PixelSize{3000, 4000},
                                            PixelSize{5472, 3648}, PixelSize{1500, 1499}}) {
                const PixelSize got = FitPictureSize(picture, {nx, ny}, room);
                const int side = PicturePanelSize(got.width, got.height, nx, ny);
                const auto where = ::testing::Message()
                                   << picture.width << " x " << picture.height << " on " << nx
                                   << " x " << ny << " gave " << got.width << " x " << got.height;
                if (got == picture) {
                    EXPECT_LE(side * nx, roomWidth) << where;
                    EXPECT_LE(side * ny, roomHeight) << where;
                    continue;
                }
                EXPECT_LE(side * nx, roomWidth) << where;
                EXPECT_LE(side * ny, roomHeight) << where;
                EXPECT_TRUE((side + 1) * nx > roomWidth || (side + 1) * ny > roomHeight) << where;
                EXPECT_TRUE(got.width == side * nx || got.height == side * ny) << where;
                EXPECT_LE(std::abs(static_cast<long long>(got.width) * picture.height -
                                   static_cast<long long>(got.height) * picture.width),
                          std::max(picture.width, picture.height))
                    << where;
            }
        }
    }
}

// A window that the board has made larger stays wholly on the screen; one already on it stays put.
TEST(KeepInside, MovesAWindowOnlyAsFarAsItMustToLieOnTheScreen) {
    const Rect area{0, 0, 1280, 1000};  // a panel of 24 at the bottom: available to 1000
    struct Case {
        const char* what;
        Rect window;
        Point expected;
    };
    const Case cases[] = {
        {"inside: stays", {400, 270, 800, 700}, {400, 270}},
        {"touching the edges: stays", {0, 0, 1280, 1000}, {0, 0}},
        {"past the right and bottom edges", {400, 270, 1356, 1269}, {324, 1}},
        {"past the left and top edges", {-30, -5, 300, 300}, {0, 0}},
        {"wider and higher than the area: top-left corner in it", {400, 270, 2000, 1400}, {0, 0}},
        {"far away", {2'000'000'000, -2'000'000'000, 2'000'000'100, -1'999'999'900}, {1180, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepInside(c.window, area), c.expected) << c.what;
    // An area that does not start at the origin (a second screen, a panel on the left).
    EXPECT_EQ(KeepInside({1900, 900, 2300, 1300}, {1280, 48, 3200, 1128}), (Point{1900, 728}));
}

}  // namespace
}  // namespace plavendo
