// Puzzle codes: the packing of a position into one number, its base-32 text and the check
// character. The format is written down in puzzle_code.h and in the manual page.
#include "puzzle_code.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "errors.h"
#include "puzzle.h"
#include "solver.h"

namespace plavendo {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr char kVersion = 'P';
// Version mark, width, height, check character: everything but the arrangement.
constexpr int kFrame = 4;

// The value of a code character, or -1 for one outside the alphabet; the aliases a reader may
// type for the digits that look alike (I, L for 1; O for 0) count as those digits.
int ValueOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L') return 1;
    if (c == 'O') return 0;
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool IsIgnored(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '-';
}

// One character of the text: its code point, or -1 for a byte that starts no well-formed UTF-8
// sequence (then `length` is 1, so the reader names that byte and goes no further).
struct Utf8Char {
    long codePoint;
    std::size_t length;
};

Utf8Char DecodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    long cp = 0;
    long least = 0;  // the smallest code point of that length: a longer form is refused
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return {-1, 1};
    }
    if (at + length > text.size()) return {-1, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {-1, 1};
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {-1, 1};
    return {cp, length};
}

// The ASCII a character stands for when a Japanese input method typed it: the full-width
// letters, digits, hyphen and space. 0 for any other character outside ASCII.
char AsciiOf(long cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp >= 0xFF10 && cp <= 0xFF19) return static_cast<char>('0' + (cp - 0xFF10));
    if (cp >= 0xFF21 && cp <= 0xFF3A) return static_cast<char>('A' + (cp - 0xFF21));
    if (cp >= 0xFF41 && cp <= 0xFF5A) return static_cast<char>('a' + (cp - 0xFF41));
    if (cp == 0xFF0D) return '-';
    if (cp == 0x3000) return ' ';
    return 0;
}

// The ASCII a decoded character reads as, 0 for one that is none of the code's: no ASCII value
// of it is in the alphabet or ignored.
char AsciiOf(Utf8Char c) { return c.codePoint < 0 ? 0 : AsciiOf(c.codePoint); }

// Whether a character shows when it stands alone between brackets; the others (controls, blanks
// other than the space, marks of zero width) are named by their number instead.
bool IsVisible(long cp) {
    return cp > 0x20 && !(cp >= 0x7F && cp <= 0xA0) && cp != 0xAD && cp != 0x1680 && cp != 0x180E &&
           !(cp >= 0x2000 && cp <= 0x200F) && !(cp >= 0x2028 && cp <= 0x202F) &&
           !(cp >= 0x205F && cp <= 0x206F) && !(cp >= 0xFE00 && cp <= 0xFE0F) && cp != 0xFEFF &&
           !(cp >= 0xFFF0 && cp <= 0xFFFF) && !(cp >= 0xE0000 && cp <= 0xE0FFF);
}

FormatError BadCharacter(long long position, std::string_view text, Utf8Char c, std::size_t at) {
    if (c.codePoint >= 0 && IsVisible(c.codePoint))
        return FormatError(Tr("puzzle code",
                              "問題コードの %1 文字目「%2」は使えない文字です "
                              "(使えるのは 0〜9 と U 以外の A〜Z)")
                               .With(position)
                               .With(std::string(text.substr(at, c.length))));
    char name[24];
    if (c.codePoint >= 0)
        std::snprintf(name, sizeof name, "U+%04lX", static_cast<unsigned long>(c.codePoint));
    else
        std::snprintf(name, sizeof name, "0x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(text[at])));
    return FormatError(Tr("puzzle code",
                          "問題コードの %1 文字目 (%2) は使えない文字です "
                          "(使えるのは 0〜9 と U 以外の A〜Z)")
                           .With(position)
                           .With(std::string(name)));
}

// The values of the code's characters; bounded by `limit`, so no text allocates more than a code.
std::vector<int> Values(std::string_view text, std::size_t limit) {
    std::vector<int> values;
    long long position = 0;  // in characters, for the message
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = DecodeAt(text, at);
        ++position;
        const char ascii = AsciiOf(c);
        if (!IsIgnored(ascii)) {
            const int v = ValueOf(ascii);
            if (v < 0) throw BadCharacter(position, text, c, at);
            if (values.size() == limit)
                throw FormatError(
                    Tr("puzzle code",
                       "問題コードが長すぎます (いちばん長い 10 × 10 の盤でも %1 文字です)")
                        .With(kLongestPuzzleCode));
            values.push_back(v);
        }
        at += c.length;
    }
    return values;
}

int TimesAlpha(int s) {
    s <<= 1;
    return s & 0x20 ? s ^ 0x25 : s;
}

// The check value that makes the weighted sum of body and check zero in GF(32).
int CheckOf(const std::vector<int>& values, std::size_t count) {
    int s = 0;
    for (std::size_t i = 0; i < count; ++i) s = TimesAlpha(s) ^ values[i];
    return TimesAlpha(s);
}

// A non-negative integer of any size, enough for n·n! with n up to 100 (532 bits).
class BigNumber {
public:
    void MultiplyAdd(std::uint32_t factor, std::uint32_t add) {
        std::uint64_t carry = add;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t v = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // Divides in place and gives the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            const std::uint64_t v = (rest << 32) | *limb;
            *limb = static_cast<std::uint32_t>(v / divisor);
            rest = v % divisor;
        }
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
        return static_cast<std::uint32_t>(rest);
    }
    bool IsZero() const { return limbs_.empty(); }
    void SubtractOne() {  // only on a number above zero
        for (std::uint32_t& limb : limbs_)
            if (limb-- != 0) break;
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

private:
    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

// Characters of the arrangement of an n-cell board: the base-32 width of n·n! − 1.
int ArrangementLength(int n) {
    static const std::array<int, kMaxCells* kMaxCells + 1> lengths = [] {
        std::array<int, kMaxCells * kMaxCells + 1> out{};
        BigNumber count;
        count.MultiplyAdd(1, 1);  // 0! = 1
        for (int cells = 1; cells < static_cast<int>(out.size()); ++cells) {
            count.MultiplyAdd(static_cast<std::uint32_t>(cells), 0);  // cells!
            BigNumber largest = count;
            largest.MultiplyAdd(static_cast<std::uint32_t>(cells), 0);
            largest.SubtractOne();
            int digits = 0;
            for (; !largest.IsZero(); ++digits) largest.DivideBy(32);
            out[static_cast<std::size_t>(cells)] = digits;
        }
        return out;
    }();
    return lengths.at(static_cast<std::size_t>(n));
}

std::string SizeText(int nx, int ny) { return std::to_string(nx) + " × " + std::to_string(ny); }

}  // namespace

std::string PuzzleCode(const Position& position) {
    const auto [nx, ny] = position.size;
    CheckBoardSize(nx, ny);
    const int n = nx * ny;
    if (!IsOnBoard(position.empty, position.size))
        throw FormatError(Tr("board", "空きマスが盤 %1 の外にあります").With(SizeText(nx, ny)));
    std::vector<int> perm(static_cast<std::size_t>(n));
    std::vector<bool> seen(static_cast<std::size_t>(n));
    for (int cell = 0; cell < n; ++cell) {
        const TCellHome home = position.board(cell / nx + 1, cell % nx + 1);
        if (!IsOnBoard(home, position.size))
            throw FormatError(
                Tr("board", "盤 %1 にない場所のパネルがあります").With(SizeText(nx, ny)));
        const int h = NumberOfHome(home, nx) - 1;
        if (seen[h]) throw FormatError(Tr("board", "同じパネルが二枚あります"));
        seen[h] = true;
        perm[cell] = h;
    }
    if (!IsSolvable(position.board, position.empty, position.size))
        throw UnsolvableError(Tr("board", "このパネルの並びは完成できません"));

    BigNumber number;
    for (int i = 0; i < n; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < n; ++j) smaller += perm[j] < perm[i];
        number.MultiplyAdd(static_cast<std::uint32_t>(n - i), static_cast<std::uint32_t>(smaller));
    }
    number.MultiplyAdd(static_cast<std::uint32_t>(n),
                       static_cast<std::uint32_t>(NumberOfHome(position.empty, nx) - 1));

    const int length = ArrangementLength(n);
    std::vector<int> values(static_cast<std::size_t>(kFrame - 1 + length));
    values[0] = ValueOf(kVersion);
    values[1] = nx;
    values[2] = ny;
    for (int i = length - 1; i >= 0; --i)
        values[static_cast<std::size_t>(kFrame - 1 + i)] = static_cast<int>(number.DivideBy(32));
    values.push_back(CheckOf(values, values.size()));
    std::string code;
    for (const int v : values) code += kAlphabet[static_cast<std::size_t>(v)];
    return code;
}

bool StartsLikePuzzleCode(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = DecodeAt(text, at);
        const char ascii = AsciiOf(c);
        if (!IsIgnored(ascii)) return ValueOf(ascii) == ValueOf(kVersion);
        at += c.length;
    }
    return false;
}

char PuzzleCodeCheck(std::string_view body) {
    const std::vector<int> values = Values(body, kLongestPuzzleCode - 1);
    return kAlphabet[static_cast<std::size_t>(CheckOf(values, values.size()))];
}

Position ReadPuzzleCode(std::string_view text) {
    const std::vector<int> values = Values(text, kLongestPuzzleCode);
    if (values.empty()) throw FormatError(Tr("puzzle code", "問題コードが空です"));
    if (values.size() < 2 || CheckOf(values, values.size() - 1) != values.back())
        throw FormatError(Tr(
            "puzzle code", "問題コードの確認文字が合いません。打ち間違いがないか確かめてください"));
    if (values[0] != ValueOf(kVersion))
        throw FormatError(Tr("puzzle code", "問題コードの版「%1」はこのプログラムでは読めません")
                              .With(std::string(1, kAlphabet[values[0]])));
    if (values.size() < kFrame) throw FormatError(Tr("puzzle code", "問題コードが短すぎます"));
    const int nx = values[1];
    const int ny = values[2];
    if (!IsBoardSize(nx, ny))
        throw FormatError(
            Tr("puzzle code", "問題コードの盤の大きさ %1 は使えません (3〜10 × 3〜10)")
                .With(SizeText(nx, ny)));
    const int n = nx * ny;
    const std::size_t expected = static_cast<std::size_t>(kFrame + ArrangementLength(n));
    if (values.size() != expected)
        throw FormatError(
            Tr("puzzle code", "問題コードの長さが合いません: %1 文字 (%2 の盤は %3 文字)")
                .With(static_cast<long long>(values.size()))
                .With(SizeText(nx, ny))
                .With(static_cast<long long>(expected)));

    BigNumber number;
    for (std::size_t i = kFrame - 1; i + 1 < values.size(); ++i)
        number.MultiplyAdd(32, static_cast<std::uint32_t>(values[i]));
    const int emptyCell = static_cast<int>(number.DivideBy(static_cast<std::uint32_t>(n)));
    std::vector<int> digits(static_cast<std::size_t>(n));
    for (int i = n - 1; i >= 0; --i)
        digits[i] = static_cast<int>(number.DivideBy(static_cast<std::uint32_t>(n - i)));
    if (!number.IsZero())
        throw FormatError(Tr("puzzle code", "問題コードがパネルの並びを表していません"));

    Position p;
    p.size = {nx, ny};
    std::vector<int> unused(static_cast<std::size_t>(n));
    for (int h = 0; h < n; ++h) unused[h] = h;
    for (int cell = 0; cell < n; ++cell) {
        const auto pick = unused.begin() + digits[cell];
        p.board(cell / nx + 1, cell % nx + 1) = HomeOfNumber(*pick + 1, nx);
        unused.erase(pick);
    }
    p.empty = HomeOfNumber(emptyCell + 1, nx);
    // The format can write a complete board, but a game that starts won is no game.
    if (IsComplete(p.board, p.size))
        throw FormatError(Tr("puzzle code", "問題コードが表すのは完成した盤面です"));
    if (!IsSolvable(p.board, p.empty, p.size))
        throw UnsolvableError(Tr("puzzle code", "問題コードのパネルの並びは完成できません"));
    return p;
}

}  // namespace plavendo
