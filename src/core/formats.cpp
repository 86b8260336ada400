// Field-by-field little-endian encoding of the settings, saved-game and high-score files.
#include "formats.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "errors.h"

namespace plavendo {
namespace {

// Offsets of the settings record's fields; the file is this record byte for byte.
constexpr std::size_t kOffNX = 0;
constexpr std::size_t kOffNY = 4;
// One byte each for the two flags, then two align10 bytes, so the next 32-bit field starts at 12,
// a multiple of four.
constexpr std::size_t kOffNumPanel = 8;
constexpr std::size_t kOffPickup = 9;
constexpr std::size_t kOffAlign10 = 10;
constexpr std::size_t kOffSizeIndex = 12;
constexpr std::size_t kOffBGColor = 16;
constexpr std::size_t kOffLineColor = 20;
constexpr std::size_t kOffSpeed = 24;
constexpr std::size_t kOffBGMOn = 28;
constexpr std::size_t kOffSoundOn = 29;
constexpr std::size_t kOffShuffle = 30;
// The three names take 256 bytes each: 31 + 256 = 287, 287 + 256 = 543, and 543 + 256 = 799, where
// the last byte of the 800 lies.
constexpr std::size_t kOffImageFile = 31;
constexpr std::size_t kOffBGMFile = 287;
constexpr std::size_t kOffSoundFile = 543;
constexpr std::size_t kOffAlign799 = 799;

// Offsets in the saved game.
constexpr std::size_t kOffGameNX = 0;
constexpr std::size_t kOffGameNY = 4;
// A hundred cells of 8 bytes fill 8 to 807; the empty cell follows at 808 and the steps at 816,
// which ends the file at 820.
constexpr std::size_t kOffBoard = 8;
constexpr std::size_t kOffEmptyPos = 808;
constexpr std::size_t kOffSteps = 816;

// Lowest byte first by shifting, so the host's own byte order does not matter: 0x01020304 is
// stored as 04 03 02 01.
void PutU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* at) {
    std::uint32_t v = 0;
    // Each byte is widened to unsigned 32 bits before the shift; as a plain int, a top byte of
    // 0x80 or more would be shifted into the sign bit.
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{at[i]} << (8 * i);
    return v;
}

// Signed values travel as their two's complement bits: -1 is stored as FF FF FF FF and comes back
// as -1.
void PutI32(std::uint8_t* at, std::int32_t v) { PutU32(at, static_cast<std::uint32_t>(v)); }
std::int32_t GetI32(const std::uint8_t* at) { return static_cast<std::int32_t>(GetU32(at)); }

void PutCell(std::uint8_t* at, const TCellHome& c) {
    PutI32(at, c.x);
    PutI32(at + 4, c.y);
}

TCellHome GetCell(const std::uint8_t* at) { return {GetI32(at), GetI32(at + 4)}; }

// Row and col count from 1, and a row is kMaxCells wide whatever the board's size, so row 2, col 3
// lies at 8 + (10 + 2) * 8 = 104.
std::size_t BoardOffset(int row, int col) {
    return kOffBoard + static_cast<std::size_t>((row - 1) * kMaxCells + (col - 1)) * 8;
}

[[noreturn]] void Corrupt(Text why) {
    throw FormatError(
        Tr("saved game", "保存されたゲームのファイルが壊れています: %1").With(std::move(why)));
}

std::string Cell(const TCellHome& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

}  // namespace

// Checks in order and returns the first fault. The size comes first because the loops and onBoard
// rely on it. DecodeGame, Game::Take and Game::Saved all ask here, so what may be saved and what
// may be loaded stay the same.
std::optional<Text> GameFault(const SavedGame& g) {
    if (!IsBoardSize(g.NX, g.NY))
        return Tr("saved game", "盤の大きさ %1×%2 は 3〜10 の範囲にありません")
            .With(g.NX)
            .With(g.NY);
    auto onBoard = [&g](const TCellHome& c) {
        return c.x >= 1 && c.x <= g.NX && c.y >= 1 && c.y <= g.NY;
    };
    // Marked by home rather than by the cell it sits in: home (2, 3) is entry 2 * 10 + 1 = 21.
    std::array<bool, kMaxCells * kMaxCells> seen{};
    for (int row = 1; row <= g.NY; ++row) {
        for (int col = 1; col <= g.NX; ++col) {
            const TCellHome& home = g.board.at(row, col);
            // Must come before the lookup in seen, which a home off the board could index out of
            // bounds.
            if (!onBoard(home))
                return Tr("saved game", "パネルの位置 %1 が盤の外です").With(Cell(home));
            bool& once = seen[static_cast<std::size_t>((home.y - 1) * kMaxCells + (home.x - 1))];
            if (once) return Tr("saved game", "パネル %1 が二つあります").With(Cell(home));
            once = true;
        }
    }
    // Every used cell holds a home on the board and none twice, so each home is there once.
    if (!onBoard(g.emptyPos))
        return Tr("board", "空きマスの位置 %1 が盤の外です").With(Cell(g.emptyPos));
    if (g.steps < 0) return Tr("saved game", "手数 %1 が負の値です").With(g.steps);
    // The next move adds one, so a count with no successor in 32 bits cannot be played on.
    if (g.steps == std::numeric_limits<std::int32_t>::max())
        return Tr("saved game", "手数 %1 が大きすぎます").With(g.steps);
    return std::nullopt;
}

// Writes the values as they are, without clamping; the two align fields are carried along so that
// a decoded record encodes to the same bytes there.
SettingBytes EncodeSetting(const TGameSetting& s) {
    SettingBytes b{};
    PutI32(&b[kOffNX], s.NX);
    PutI32(&b[kOffNY], s.NY);
    b[kOffNumPanel] = s.numPanel ? 1 : 0;
    b[kOffPickup] = s.pickup ? 1 : 0;
    std::copy(s.align10.begin(), s.align10.end(), &b[kOffAlign10]);
    PutI32(&b[kOffSizeIndex], s.sizeIndex);
    PutU32(&b[kOffBGColor], s.BGColor);
    PutU32(&b[kOffLineColor], s.lineColor);
    PutI32(&b[kOffSpeed], s.speed);
    b[kOffBGMOn] = s.BGMOn ? 1 : 0;
    b[kOffSoundOn] = s.soundOn ? 1 : 0;
    b[kOffShuffle] = s.shuffle ? 1 : 0;
    std::copy(s.imageFile.bytes.begin(), s.imageFile.bytes.end(), &b[kOffImageFile]);
    std::copy(s.BGMFile.bytes.begin(), s.BGMFile.bytes.end(), &b[kOffBGMFile]);
    std::copy(s.soundFile.bytes.begin(), s.soundFile.bytes.end(), &b[kOffSoundFile]);
    b[kOffAlign799] = s.align799;
    return b;
}

// Checks no ranges, so ClampSetting has to run before the values index a table. Any nonzero flag
// byte reads as true and is written back as 1.
TGameSetting DecodeSetting(const SettingBytes& b) {
    auto shortString = [&b](std::size_t off) {
        ShortString s;
        std::copy_n(&b[off], s.bytes.size(), s.bytes.begin());
        return s;
    };
    TGameSetting s;
    s.NX = GetI32(&b[kOffNX]);
    s.NY = GetI32(&b[kOffNY]);
    s.numPanel = b[kOffNumPanel] != 0;
    s.pickup = b[kOffPickup] != 0;
    s.align10 = {b[kOffAlign10], b[kOffAlign10 + 1]};
    s.sizeIndex = GetI32(&b[kOffSizeIndex]);
    s.BGColor = GetU32(&b[kOffBGColor]);
    s.lineColor = GetU32(&b[kOffLineColor]);
    s.speed = GetI32(&b[kOffSpeed]);
    s.BGMOn = b[kOffBGMOn] != 0;
    s.soundOn = b[kOffSoundOn] != 0;
    s.shuffle = b[kOffShuffle] != 0;
    s.imageFile = shortString(kOffImageFile);
    s.BGMFile = shortString(kOffBGMFile);
    s.soundFile = shortString(kOffSoundFile);
    s.align799 = b[kOffAlign799];
    return s;
}

// A board width of 50 becomes 10 and a speed of 0 becomes 1; colours, flags and names are left as
// they are.
void ClampSetting(TGameSetting& s) {
    s.NX = std::clamp(s.NX, kMinCells, kMaxCells);
    s.NY = std::clamp(s.NY, kMinCells, kMaxCells);
    s.speed = std::clamp(s.speed, 1, 7);
    s.sizeIndex = std::clamp(s.sizeIndex, 0, 2);
}

// Stores all hundred cells, also those outside a smaller board, and judges nothing; Game::Saved
// runs GameFault on the game it hands out.
GameBytes EncodeGame(const SavedGame& g) {
    GameBytes b{};
    PutI32(&b[kOffGameNX], g.NX);
    PutI32(&b[kOffGameNY], g.NY);
    for (int row = 1; row <= kMaxCells; ++row) {
        for (int col = 1; col <= kMaxCells; ++col) {
            PutCell(&b[BoardOffset(row, col)], g.board.at(row, col));
        }
    }
    PutCell(&b[kOffEmptyPos], g.emptyPos);
    PutI32(&b[kOffSteps], g.steps);
    return b;
}

SavedGame DecodeGame(std::span<const std::uint8_t> bytes) {
    // The length is checked before any read, since the offsets below reach up to byte 819.
    if (bytes.size() < kGameFileSize) {
        Corrupt(Tr("saved game", "%1 バイトしかありません (%2 バイト必要です)")
                    .With(static_cast<long long>(bytes.size()))
                    .With(static_cast<long long>(kGameFileSize)));
    }
    const std::uint8_t* b = bytes.data();
    SavedGame g;
    g.NX = GetI32(b + kOffGameNX);
    g.NY = GetI32(b + kOffGameNY);
    for (int row = 1; row <= kMaxCells; ++row) {
        for (int col = 1; col <= kMaxCells; ++col) {
            g.board.at(row, col) = GetCell(b + BoardOffset(row, col));
        }
    }
    g.emptyPos = GetCell(b + kOffEmptyPos);
    g.steps = GetI32(b + kOffSteps);
    // Judged only once every field is read, because the cells and the empty cell are measured
    // against the size; a faulty game is thrown away whole.
    if (std::optional<Text> fault = GameFault(g)) Corrupt(std::move(*fault));
    return g;
}

ScoreBytes EncodeScore(const HiScore& h) {
    ScoreBytes b{};
    for (std::size_t i = 0; i < h.entries.size(); ++i) PutI32(&b[i * 4], h.entries[i]);
    return b;
}

bool DecodeScore(std::span<const std::uint8_t> bytes, HiScore& h) {
    // Returns before the first entry is written, so h is never left half filled.
    if (bytes.size() < kScoreFileSize) return false;
    for (std::size_t i = 0; i < h.entries.size(); ++i) {
        h.entries[i] = std::max(GetI32(bytes.data() + i * 4), std::int32_t{0});
    }
    return true;
}

}  // namespace plavendo
