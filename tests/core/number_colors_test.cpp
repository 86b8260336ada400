// The number panels' colour schemes: fringe stages on every board size, the stage palette and
// the ink that reads on each of its colours.
#include "core/number_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace plavendo {
namespace {

// The board's stages as one string a row, a digit a cell.
std::vector<std::string> Stages(NumberColors colors, int nx, int ny) {
    std::vector<std::string> rows;
    for (int row = 1; row <= ny; ++row) {
        std::string line;
        for (int col = 1; col <= nx; ++col)
            line += static_cast<char>('0' + ColorStage(colors, col, row, nx, ny).value_or(0) % 10);
        rows.push_back(line);
    }
    return rows;
}

TEST(NumberColors, StagesOfEachScheme) {
    struct Case {
        NumberColors colors;
        int nx, ny;
        std::vector<std::string> stages;
    };
    const Case cases[] = {
        {NumberColors::Fringe, 3, 3, {"111", "122", "122"}},
        {NumberColors::Fringe, 4, 4, {"1111", "1222", "1233", "1233"}},
        // The block left over lies along the longer side.
        {NumberColors::Fringe, 5, 3, {"11111", "12222", "12222"}},
        {NumberColors::Fringe, 3, 5, {"111", "122", "122", "122", "122"}},
        {NumberColors::Fringe, 6, 4, {"111111", "122222", "123333", "123333"}},
        {NumberColors::Fringe,
         10,
         10,
         {"1111111111", "1222222222", "1233333333", "1234444444", "1234555555", "1234566666",
          "1234567777", "1234567888", "1234567899", "1234567899"}},
        {NumberColors::Rows, 4, 3, {"1111", "2222", "3333"}},
        {NumberColors::Columns, 3, 4, {"123", "123", "123", "123"}},
        // Row 10 is stage 10.
        {NumberColors::Rows,
         3,
         10,
         {"111", "222", "333", "444", "555", "666", "777", "888", "999", "000"}},
        {NumberColors::Plain, 3, 3, {"000", "000", "000"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Stages(c.colors, c.nx, c.ny), c.stages)
            << NumberColorsName(c.colors) << " " << c.nx << "x" << c.ny;
    }
}

// On every size: stage k < last is exactly row k and column k of the block left after the
// stages before it, and that block was at least 3 × 3; the last stage is the whole block left,
// two cells on its short side (2 × 2 on a square board).
TEST(NumberColors, FringeStagesPeelLShapesOnEverySize) {
    for (int ny = 3; ny <= 10; ++ny) {
        for (int nx = 3; nx <= 10; ++nx) {
            SCOPED_TRACE(std::to_string(nx) + "x" + std::to_string(ny));
            ASSERT_EQ(FringeStage(1, 1, nx, ny), 1);
            const int last = FringeStage(nx, ny, nx, ny);
            for (int k = 1; k <= last; ++k) {
                const int width = nx - k + 1, height = ny - k + 1;  // the block still unsolved
                for (int row = 1; row <= ny; ++row) {
                    for (int col = 1; col <= nx; ++col) {
                        const bool inBlock = col >= k && row >= k;
                        const bool expected =
                            k < last ? inBlock && (col == k || row == k) : inBlock;
                        ASSERT_EQ(FringeStage(col, row, nx, ny) == k, expected)
                            << "stage " << k << " at (" << col << ", " << row << ")";
                    }
                }
                if (k < last) {
                    EXPECT_GE(std::min(width, height), 3) << "stage " << k;
                } else {
                    EXPECT_EQ(std::min(width, height), 2);
                    if (nx == ny) {
                        EXPECT_EQ(width, 2);
                    }
                }
            }
        }
    }
}

TEST(NumberColors, NamesReadBackAndAnythingElseIsPlain) {
    for (const NumberColors c :
         {NumberColors::Plain, NumberColors::Fringe, NumberColors::Rows, NumberColors::Columns})
        EXPECT_EQ(NumberColorsFromName(NumberColorsName(c)), c);
    EXPECT_EQ(NumberColorsName(NumberColors::Columns), "columns");
    for (const char* other : {"", "Fringe", "row", "columns ", "3"})
        EXPECT_EQ(NumberColorsFromName(other), NumberColors::Plain) << '"' << other << '"';
}

std::string Hex(RgbColor c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

TEST(NumberColors, StagesCycleOkabeItoWithNeighboursApart) {
    std::vector<std::string> colours;
    for (int stage = 1; stage <= 8; ++stage) colours.push_back(Hex(StageColor(stage)));
    EXPECT_EQ(colours, (std::vector<std::string>{"#E69F00", "#56B4E9", "#009E73", "#F0E442",
                                                 "#0072B2", "#D55E00", "#CC79A7", "#000000"}));
    for (int stage = 1; stage < 10; ++stage) {
        EXPECT_NE(StageColor(stage), StageColor(stage + 1)) << stage;
    }
    EXPECT_EQ(StageColor(9), StageColor(1));
    EXPECT_EQ(StageColor(10), StageColor(2));
}

TEST(NumberColors, ContrastFollowsWcag) {
    const RgbColor black{0, 0, 0}, white{255, 255, 255}, grey{0x76, 0x76, 0x76};
    EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(white, black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(grey, grey), 1.0);
    // #767676 is the lightest grey that reaches 4.5 : 1 on white.
    EXPECT_NEAR(ContrastRatio(grey, white), 4.54, 0.01);
    EXPECT_LT(ContrastRatio({0x77, 0x77, 0x77}, white), 4.5);
}

TEST(NumberColors, InkReadsOnEveryStageColour) {
    const RgbColor black{0, 0, 0}, white{255, 255, 255};
    // Blue is the one dark enough for white besides black itself.
    EXPECT_EQ(InkOn(StageColor(5)), white);
    EXPECT_EQ(InkOn(StageColor(8)), white);
    EXPECT_EQ(InkOn(StageColor(3)), black);
    EXPECT_EQ(InkOn(white), black);
    for (int stage = 1; stage <= 8; ++stage) {
        const RgbColor panel = StageColor(stage);
        const RgbColor ink = InkOn(panel);
        EXPECT_GE(ContrastRatio(ink, panel), 4.5) << Hex(panel);
        const RgbColor other = ink == black ? white : black;
        EXPECT_GE(ContrastRatio(ink, panel), ContrastRatio(other, panel)) << Hex(panel);
    }
}

}  // namespace
}  // namespace plavendo
