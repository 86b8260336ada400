// Puzzle codes: the packing pinned on boards worked out by hand, round trips on every size and
// every taken home, the length limits, the forms a reader may type (full-width among them), and
// every refusal.
#include "core/puzzle_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "boards.h"
#include "core/errors.h"
#include "core/puzzle.h"
#include "core/solver.h"

namespace plavendo {
namespace {

using test_support::FormatBoard;
using test_support::ParseBoard;

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

std::string WithCheck(const std::string& body) { return body + PuzzleCodeCheck(body); }

// A solvable position of the size whose empty cell is `emptyCell` and holds home `taken` (both
// 0-based along the rows), the other homes in random cells.
Position RandomPosition(BoardSize size, int emptyCell, int taken, std::mt19937& random) {
    const int n = size.nx * size.ny;
    std::vector<int> others;
    for (int h = 0; h < n; ++h)
        if (h != taken) others.push_back(h);
    std::shuffle(others.begin(), others.end(), random);
    Position p;
    p.size = size;
    p.empty = HomeOfNumber(emptyCell + 1, size.nx);
    std::vector<int> cells;
    for (int cell = 0, next = 0; cell < n; ++cell) {
        const int home = cell == emptyCell ? taken : others[static_cast<std::size_t>(next++)];
        p.board(cell / size.nx + 1, cell % size.nx + 1) = HomeOfNumber(home + 1, size.nx);
        if (cell != emptyCell) cells.push_back(cell);
    }
    if (!IsSolvable(p.board, p.empty, p.size)) {  // two panels swapped: the other parity
        const TCellHome a = HomeOfNumber(cells[0] + 1, size.nx);
        const TCellHome b = HomeOfNumber(cells[1] + 1, size.nx);
        std::swap(p.board(a.y, a.x), p.board(b.y, b.x));
    }
    return p;
}

// The codes of boards whose numbers were worked out by hand from the format: a format change
// would make every code already given to a player name another board. The complete boards are
// written, and refused when read (RefusesTheCompleteBoardOfEverySize).
TEST(PuzzleCodeTest, PacksAsWrittenDown) {
    struct Case {
        const char* board;
        const char* code;
    };
    const Case cases[] = {
        // The homes in order, the empty cell last (8): number 8.
        {"1 2 3/4 5 6/7 8 _", "P3300008J"},
        // Every home reversed, the empty cell last: the largest 3 × 3 number, 9·9! − 1.
        {"9 8 7/6 5 4/3 2 _", "P3333NBZK"},
        // The empty cell first, holding the taken panel 1: the homes in order, number 0.
        {"_ 2 3 4/5 6 7 8/9 10 11 12/13 14 15 16", "P440000000000G"},
        // 3 wide, 4 high, the empty cell (9) holding home 11 (of panel 12): Lehmer digit 2 at
        // cell 9, so ((2·2 + 0)·1)·12 + 9 = 57 = "1S".
        {"1 2 3/4 5 6/7 8 9/_ 10 11", "P34000001SX"},
    };
    for (const Case& c : cases) {
        const Position p = ParseBoard(c.board);
        EXPECT_EQ(PuzzleCode(p), c.code) << c.board;
        if (!IsComplete(p.board, p.size)) {
            EXPECT_EQ(FormatBoard(ReadPuzzleCode(c.code)), c.board) << c.code;
        }
    }
}

// Every size, every home as the taken one and every cell as the empty one, the rest at random:
// the code reads back to the same position, and every code of a size has the same length.
TEST(PuzzleCodeTest, RoundTripsEverySizeAndEmptyHome) {
    std::mt19937 random(20261217);
    for (int nx = kMinCells; nx <= kMaxCells; ++nx) {
        for (int ny = kMinCells; ny <= kMaxCells; ++ny) {
            const int n = nx * ny;
            std::size_t length = 0;
            for (int taken = 0; taken < n; ++taken) {
                const Position p = RandomPosition({nx, ny}, n - 1 - taken, taken, random);
                const std::string code = PuzzleCode(p);
                if (length == 0) length = code.size();
                ASSERT_EQ(code.size(), length) << FormatBoard(p);
                ASSERT_EQ(ReadPuzzleCode(code), p) << code << " for " << FormatBoard(p);
            }
        }
    }
}

TEST(PuzzleCodeTest, StaysWithinItsLengthLimits) {
    std::mt19937 random(7);
    const auto length = [&](BoardSize size) {
        return PuzzleCode(RandomPosition(size, 0, 0, random)).size();
    };
    EXPECT_EQ(length({3, 3}), 9u);
    EXPECT_LE(length({4, 4}), 20u);
    EXPECT_LE(length({10, 10}), 120u);
    EXPECT_EQ(length({10, 10}), static_cast<std::size_t>(kLongestPuzzleCode));
}

// Case, white space and '-' do not matter, and I, L and O read as 1, 1 and 0; the full-width
// letters, digits, hyphen and space of a Japanese input method read as their ASCII forms.
TEST(PuzzleCodeTest, ReadsTheFormsAPlayerMayType) {
    struct Case {
        const char* form;
        const char* board;
    };
    const Case cases[] = {
        {"P330000G7", "1 2 3/4 5 6/7 _ 8"},
        {"p330000g7", "1 2 3/4 5 6/7 _ 8"},
        {"  P33-000-0G7\t", "1 2 3/4 5 6/7 _ 8"},
        {"P 3 3 0 0 0 0 G 7\r\n", "1 2 3/4 5 6/7 _ 8"},
        {"p33o0Oo g7", "1 2 3/4 5 6/7 _ 8"},  // O and o for 0
        {"P44-00000-0000Y-9", "1 2 3 4/5 6 7 8/9 10 11 12/13 14 _ 15"},
        {"P34-0000-0ISX", "1 2 3/4 5 6/7 8 9/_ 10 11"},  // I and L for 1
        {"p34 0000 0lsx", "1 2 3/4 5 6/7 8 9/_ 10 11"},
        // Full width, as typed with the input method on.
        {"Ｐ３３００００Ｇ７", "1 2 3/4 5 6/7 _ 8"},
        {"ｐ３３－００００－ｇ７", "1 2 3/4 5 6/7 _ 8"},
        {"Ｐ３３　００００　Ｇ７", "1 2 3/4 5 6/7 _ 8"},
        {"P３3０0 0０G７", "1 2 3/4 5 6/7 _ 8"},  // half and half
        {"ｐ３４００００ｏｌｓｘ", "1 2 3/4 5 6/7 8 9/_ 10 11"},
        {"Ｐ３４００００ＯＩＳＸ", "1 2 3/4 5 6/7 8 9/_ 10 11"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatBoard(ReadPuzzleCode(c.form)), c.board) << c.form;
}

// A code of the complete board, of any size with the empty cell at any home, names a game
// already won: refused for that reason, while the board one slide away reads.
TEST(PuzzleCodeTest, RefusesTheCompleteBoardOfEverySize) {
    for (int nx = kMinCells; nx <= kMaxCells; ++nx) {
        for (int ny = kMinCells; ny <= kMaxCells; ++ny) {
            for (int cell = 1; cell <= nx * ny; ++cell) {
                Position p{{}, HomeOfNumber(cell, nx), {nx, ny}};
                ResetBoard(p.board, nx, ny);
                const std::string code = PuzzleCode(p);
                try {
                    ReadPuzzleCode(code);
                    ADD_FAILURE() << code << " read";
                } catch (const FormatError& e) {
                    ASSERT_STREQ(e.what(), "問題コードが表すのは完成した盤面です") << code;
                }
                // One slide: the empty cell's neighbour along its row or column moves into it.
                const TCellHome next = p.empty.x > 1 ? TCellHome{p.empty.x - 1, p.empty.y}
                                                     : TCellHome{p.empty.x + 1, p.empty.y};
                std::swap(p.board(next.y, next.x), p.board(p.empty.y, p.empty.x));
                p.empty = next;
                ASSERT_EQ(ReadPuzzleCode(PuzzleCode(p)), p) << FormatBoard(p);
            }
        }
    }
    EXPECT_THROW(ReadPuzzleCode("Ｐ３３００００８Ｊ"), FormatError);
}

TEST(PuzzleCodeTest, RefusesWhatNamesNoPlayableBoard) {
    struct Case {
        const char* what;
        std::string code;
        const char* message;  // a part of the message the player reads
    };
    const Case cases[] = {
        {"empty", "", "空です"},
        {"blanks only", " \t- ", "空です"},
        {"a character outside the alphabet", "P33#0008J", "4 文字目「#」は使えない文字"},
        {"U", "P33U0008J", "4 文字目「U」は使えない"},
        // Every refusal of a character names it, as typed; counted in characters, not bytes.
        {"a full-width character outside the alphabet", "P33＊008J", "4 文字目「＊」は使えない"},
        {"a full-width U", "Ｐ３３Ｕ", "4 文字目「Ｕ」は使えない"},
        {"a long sound mark is no hyphen", "P33ー0008J", "4 文字目「ー」は使えない"},
        {"kana after full width", "ｐ３ぱ", "3 文字目「ぱ」は使えない"},
        {"a NUL byte",
         std::string("P33\0"
                     "008J",
                     9),
         "4 文字目 (U+0000) は使えない"},
        {"a character of no width", "P33\u200b0008J", "4 文字目 (U+200B) は使えない"},
        {"a control character", "P3\x07", "3 文字目 (U+0007) は使えない"},
        {"a byte that is not UTF-8", "P33\xff", "4 文字目 (0xFF) は使えない"},
        {"a UTF-8 sequence cut short", "Ｐ３\xe3\x80", "3 文字目 (0xE3) は使えない"},
        {"an over-long UTF-8 form of '0'", "P33\xc0\xb0", "4 文字目 (0xC0) は使えない"},
        {"the complete board", "P3300008J", "完成した盤面です"},
        {"the complete board in full width", "Ｐ３３００００８Ｊ", "完成した盤面です"},
        {"longer than any code", std::string(200, '0'), "長すぎます"},
        {"bad check character", "P3300008K", "確認文字が合いません"},
        {"one character", "P", "確認文字が合いません"},
        {"unknown version", WithCheck("Q3300008"), "版「Q」"},
        {"a version that is a digit", WithCheck("13300008"), "版「1」"},
        {"no size", WithCheck("P3"), "短すぎます"},
        {"width 2", WithCheck("P2300008"), "2 × 3 は使えません"},
        {"height 11", WithCheck("P3B00008"), "3 × 11 は使えません"},
        {"width 0", WithCheck("P0300008"), "0 × 3 は使えません"},
        {"a character too few", WithCheck("P330008"), "8 文字 (3 × 3 の盤は 9 文字)"},
        {"a character too many", WithCheck("P33000008"), "10 文字 (3 × 3 の盤は 9 文字)"},
        {"4 x 4 length on a 3 x 3", WithCheck("P330000000008"), "長さが合いません"},
        // 9·9!: one past the largest 3 × 3 number.
        {"not a permutation", WithCheck("P3333NC0"), "並びを表していません"},
        {"the largest number of the digits", WithCheck("P33ZZZZZ"), "並びを表していません"},
    };
    for (const Case& c : cases) {
        try {
            const Position p = ReadPuzzleCode(c.code);
            ADD_FAILURE() << c.what << ": read as " << FormatBoard(p);
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // Panels 1 and 2 swapped, the rest home: Lehmer digit 1 at cell 0, so 8!·9 + 8 = "0B2C8".
    EXPECT_THROW(ReadPuzzleCode(WithCheck("P330B2C8")), UnsolvableError);
}

// Any one character typed wrong, and any two neighbours swapped, fail the check character.
TEST(PuzzleCodeTest, CheckCharacterCatchesEveryTypo) {
    std::mt19937 random(3);
    const std::vector<std::string> codes = {
        PuzzleCode(ParseBoard("8 6 7/2 5 4/3 _ 1")),
        PuzzleCode(RandomPosition({4, 4}, 5, 9, random)),
        PuzzleCode(RandomPosition({10, 10}, 37, 99, random)),
    };
    for (const std::string& code : codes) {
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (const char c : kAlphabet) {
                if (c == code[i]) continue;
                std::string typo = code;
                typo[i] = c;
                EXPECT_THROW(ReadPuzzleCode(typo), FormatError) << code << " → " << typo;
            }
            if (i + 1 < code.size() && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_THROW(ReadPuzzleCode(swapped), FormatError) << code << " → " << swapped;
            }
        }
    }
}

TEST(PuzzleCodeTest, WritesNoCodeForABoardTheGameCannotPlay) {
    EXPECT_THROW(PuzzleCode(ParseBoard("2 1 3/4 5 6/7 8 _")), UnsolvableError);
    EXPECT_THROW(PuzzleCode(ParseBoard("1 2/3 _")), RangeError);
    Position twice = ParseBoard("1 2 3/4 5 6/7 _ 8");
    twice.board(1, 1) = twice.board(1, 2);
    EXPECT_THROW(PuzzleCode(twice), FormatError);
    Position offBoard = ParseBoard("1 2 3/4 5 6/7 _ 8");
    offBoard.board(1, 1) = {4, 1};
    EXPECT_THROW(PuzzleCode(offBoard), FormatError);
    Position emptyOff = ParseBoard("1 2 3/4 5 6/7 _ 8");
    emptyOff.empty = {0, 3};
    EXPECT_THROW(PuzzleCode(emptyOff), FormatError);
}

}  // namespace
}  // namespace plavendo
