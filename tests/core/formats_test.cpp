// Byte layouts of the settings, saved-game and high-score files, with no disk involved.
#include "core/formats.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace plavendo {
namespace {

// Shifting byte by byte makes the result independent of the host's own byte order. Each byte is
// widened to 32 unsigned bits first, because as a plain int a byte of 0x80 or more shifted by 24
// would reach the sign bit. The caller sees to it that off + 3 lies inside the span.
std::uint32_t U32At(std::span<const std::uint8_t> b, std::size_t off) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{b[off + i]} << (8 * i);
    return v;
}

// Same four bytes taken as two's complement, so F6 FF FF FF reads as -10.
std::int32_t I32At(std::span<const std::uint8_t> b, std::size_t off) {
    return static_cast<std::int32_t>(U32At(b, off));
}

// Overwrites four bytes in place, so the vector must already be long enough. The value goes
// through unsigned to shift plain bits: -5 becomes FB FF FF FF.
void PutI32(std::vector<std::uint8_t>& b, std::size_t off, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

ShortString Short(const std::string& cp932) {
    ShortString s;
    s.AssignCp932(cp932);
    return s;
}

TEST(SettingLayout, EveryFieldLandsAtItsOffsetLittleEndian) {
    TGameSetting s;
    s.NX = 7;
    s.NY = -2;
    s.numPanel = true;
    s.pickup = false;
    // The filler bytes get values of their own, so an encoder that writes zeros there instead of
    // carrying them over fails at offsets 10 and 11.
    s.align10 = {0xA1, 0xA2};
    s.sizeIndex = 0x01020304;
    s.BGColor = 0x00C0FFEE;
    s.lineColor = 0x80706050;
    s.speed = 6;
    s.BGMOn = false;
    s.soundOn = true;
    s.shuffle = true;
    s.imageFile = Short("pic");
    s.BGMFile = Short("music");
    s.soundFile = Short("se");
    s.align799 = 0x99;
    const SettingBytes b = EncodeSetting(s);

    struct Word {
        std::size_t off;
        std::uint32_t value;
    };
    // The second word is NY: -2 in two's complement is 0xFFFFFFFE.
    for (const Word& w : {Word{0, 7}, Word{4, 0xFFFFFFFE}, Word{12, 0x01020304},
                          Word{16, 0x00C0FFEE}, Word{20, 0x80706050}, Word{24, 6}}) {
        EXPECT_EQ(U32At(b, w.off), w.value) << "offset " << w.off;
    }
    EXPECT_EQ(b[12], 0x04) << "least significant byte first";
    struct Byte {
        std::size_t off;
        std::uint8_t value;
    };
    // Each text is a length byte followed by its characters in a 256-byte field: 31 holds 3 for
    // "pic", 287 = 31 + 256 holds 5 for "music", and 543 = 287 + 256 holds 2 for "se". The field
    // after that ends at 798, which leaves 799 for the last filler byte.
    for (const Byte& x : {Byte{8, 1}, Byte{9, 0}, Byte{10, 0xA1}, Byte{11, 0xA2}, Byte{28, 0},
                          Byte{29, 1}, Byte{30, 1}, Byte{31, 3}, Byte{32, 'p'}, Byte{287, 5},
                          Byte{288, 'm'}, Byte{543, 2}, Byte{544, 's'}, Byte{799, 0x99}}) {
        EXPECT_EQ(b[x.off], x.value) << "offset " << x.off;
    }
}

TEST(SettingLayout, AnyRecordWithPlainBooleansRoundTripsByteForByte) {
    SettingBytes in{};
    std::uint32_t x = 12345;
    for (auto& byte : in) {
        // A linear congruential step that wraps modulo 2^32. The fixed seed gives the same bytes
        // on each run, and they are taken from bit 16 up because the low bits of such a generator
        // repeat after short periods.
        x = x * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(x >> 16);
    }
    // A boolean byte other than 0 or 1 would come back as 1, so only plain values can survive the
    // round trip unchanged.
    for (std::size_t off : {8, 9, 28, 29, 30}) in[off] &= 1;
    in[31] = 4;  // a short text, so the field's tail bytes must survive as well
    EXPECT_EQ(EncodeSetting(DecodeSetting(in)), in);
}

TEST(SettingLayout, AnyNonZeroBooleanByteReadsTrueAndIsWrittenAsOne) {
    SettingBytes in{};
    // 0x80 has its lowest bit clear, so a decoder that looked at that bit alone would read false
    // here.
    for (std::size_t off : {8, 9, 28, 29, 30}) in[off] = 0x80;
    const TGameSetting s = DecodeSetting(in);
    EXPECT_TRUE(s.numPanel && s.pickup && s.BGMOn && s.soundOn && s.shuffle);
    const SettingBytes out = EncodeSetting(s);
    for (std::size_t off : {8, 9, 28, 29, 30}) EXPECT_EQ(out[off], 1) << "offset " << off;
}

TEST(ClampSetting, BringsEachIndexingValueToItsNearestLegalValue) {
    struct Case {
        std::int32_t in, nx, speed, sizeIndex;
    };
    // One input goes into four fields with different ranges: 3 to 10 for NX and NY, 1 to 7 for
    // speed, 0 to 2 for sizeIndex. An input of 2 thus gives 3, 2 and 2, and 8 gives 8, 7 and 2.
    const Case cases[] = {
        {INT_MIN, 3, 1, 0}, {-1, 3, 1, 0},  {0, 3, 1, 0},        {1, 3, 1, 1},
        {2, 3, 2, 2},       {3, 3, 3, 2},   {7, 7, 7, 2},        {8, 8, 7, 2},
        {10, 10, 7, 2},     {11, 10, 7, 2}, {INT_MAX, 10, 7, 2},
    };
    for (const Case& c : cases) {
        TGameSetting s;
        s.NX = s.NY = s.speed = s.sizeIndex = c.in;
        s.lineColor = 0xFFFFFFFF;
        ClampSetting(s);
        EXPECT_EQ(s.NX, c.nx) << c.in;
        EXPECT_EQ(s.NY, c.nx) << c.in;
        EXPECT_EQ(s.speed, c.speed) << c.in;
        EXPECT_EQ(s.sizeIndex, c.sizeIndex) << c.in;
        EXPECT_EQ(s.lineColor, 0xFFFFFFFFu) << "colours index nothing and stay as read";
    }
}

// A 5 × 3 game in progress with every unused cell holding leftovers that no board could use.
SavedGame WideGame() {
    SavedGame g;
    g.NX = 5;
    g.NY = 3;
    for (int row = 1; row <= 10; ++row) {
        for (int col = 1; col <= 10; ++col) g.board.at(row, col) = {-row, 100 + col};
    }
    for (int row = 1; row <= 3; ++row) {
        // The used cells overwrite the leftovers with a half-turned board: row 1, column 1 holds
        // {5, 3} and row 3, column 5 holds {1, 1}. Column and row differ in most cells, so
        // exchanged coordinates show.
        for (int col = 1; col <= 5; ++col) g.board.at(row, col) = {6 - col, 4 - row};
    }
    g.emptyPos = {5, 1};
    g.steps = 0x12345678;
    return g;
}

TEST(GameLayout, FieldsAndAllHundredCellsLieAtTheirOffsets) {
    const SavedGame g = WideGame();
    const GameBytes b = EncodeGame(g);
    EXPECT_EQ(I32At(b, 0), 5);
    EXPECT_EQ(I32At(b, 4), 3);
    EXPECT_EQ(I32At(b, 8), 5) << "row 1, column 1: x";
    EXPECT_EQ(I32At(b, 12), 3) << "row 1, column 1: y";
    // A cell lies at 8 + 8 * ((row - 1) * 10 + (column - 1)). The row stride stays ten cells even
    // though this board is five wide.
    EXPECT_EQ(I32At(b, 8 + 8 * (1 * 10 + 3)), 2) << "row 2, column 4 is x = 6 - 4";
    EXPECT_EQ(I32At(b, 8 + 8 * 99), -10) << "row 10, column 10, unused, is stored too";
    EXPECT_EQ(I32At(b, 8 + 8 * 99 + 4), 110);
    EXPECT_EQ(I32At(b, 808), 5);
    EXPECT_EQ(I32At(b, 812), 1);
    EXPECT_EQ(I32At(b, 816), 0x12345678);
}

TEST(GameLayout, NonSquareGameDecodesWithUnusedCellsAsTheFileHoldsThem) {
    const SavedGame g = WideGame();
    const GameBytes b = EncodeGame(g);
    const SavedGame back = DecodeGame(b);
    EXPECT_EQ(back.NX, 5);
    EXPECT_EQ(back.NY, 3);
    EXPECT_EQ(back.board, g.board);
    EXPECT_EQ(back.emptyPos, g.emptyPos);
    EXPECT_EQ(back.steps, g.steps);
}

TEST(GameLayout, OnlyTheFirst820BytesCount) {
    const GameBytes b = EncodeGame(WideGame());
    std::vector<std::uint8_t> longer(b.begin(), b.end());
    // The record is 8 bytes of size, 800 of cells, 8 of empty position and 4 of steps, 820 in all.
    // What follows is filled with 0xFF so that it would stand out if it were read.
    longer.resize(2000, 0xFF);
    EXPECT_EQ(DecodeGame(longer).board, WideGame().board);
}

TEST(ScoreLayout, RoundTripsAndReadsOnlyTheFirst256Bytes) {
    HiScore h;
    for (std::size_t i = 0; i < h.entries.size(); ++i) {
        h.entries[i] = static_cast<std::int32_t>(i * 1000 + 1);
    }
    const ScoreBytes b = EncodeScore(h);
    // The table has 64 entries of 4 bytes; the last one starts at 252 and holds 63 * 1000 + 1.
    EXPECT_EQ(I32At(b, 4 * 63), 63001);
    std::vector<std::uint8_t> longer(b.begin(), b.end());
    longer.resize(300, 0x7F);
    HiScore back;
    ASSERT_TRUE(DecodeScore(longer, back));
    EXPECT_EQ(back.entries, h.entries);
}

TEST(ScoreLayout, ShortInputIsRefusedAndLeavesTheTableAlone) {
    HiScore h;
    h.entries.fill(42);
    // One byte short of the 256 needed. The zeros differ from the 42s in the table, so even a
    // partial decode before the refusal would be seen.
    const std::vector<std::uint8_t> shortFile(255, 0);
    EXPECT_FALSE(DecodeScore(shortFile, h));
    for (std::int32_t e : h.entries) ASSERT_EQ(e, 42);
}

TEST(ScoreLayout, NegativeEntryMeansNeverCompleted) {
    std::vector<std::uint8_t> b(256, 0);
    // Offsets 36, 40 and 44 are entries 9, 10 and 11. INT_MIN is the negative number without a
    // positive counterpart, and 77 shows that a positive neighbour passes through.
    PutI32(b, 36, -5);
    PutI32(b, 40, INT_MIN);
    PutI32(b, 44, 77);
    HiScore h;
    ASSERT_TRUE(DecodeScore(b, h));
    EXPECT_EQ(h.entries[9], 0);
    EXPECT_EQ(h.entries[10], 0);
    EXPECT_EQ(h.entries[11], 77);
}

}  // namespace
}  // namespace plavendo
