// The history's row, the strokes' text and the recorder.
#include "game_record.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "errors.h"
#include "puzzle_code.h"

namespace plavendo {

namespace {

// The index of a character is its digit value, and DigitValue computes the inverse. If the two
// ever disagree, stored texts read back with other times.
constexpr const char* kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int kMaxDeltaDigits = 8;

char CellChar(int v) {
    if (v < 1 || v > kMaxCells) throw RangeError(Tr("moves", "手の記録に盤の外のマスがあります"));
    return v == 10 ? 'a' : static_cast<char>('0' + v);
}

// 0 stands for "no cell" because columns and rows start at 1; '0' and stray characters both end
// there, and ReadMoves tests for it.
int CellValue(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    return c == 'a' ? 10 : 0;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

// Returns 0 for the player's own stroke, so WriteMoves adds no mark. The three letters must stay
// distinct from the column characters 1-9 and a, since ReadMoves tells a kind from a column by the
// first character alone.
char KindChar(StrokeKind kind) {
    switch (kind) {
    case StrokeKind::Help:
        return 'h';
    case StrokeKind::TakeBack:
        return 'u';
    case StrokeKind::Redo:
        return 'r';
    case StrokeKind::Player:
        break;
    }
    return 0;
}

// `index` counts from 0, the message from 1. ReadMoves and ReplayStrokes both report through here.
FormatError StrokeError(std::size_t index, std::string_view token, Text what) {
    return FormatError(Tr("moves", "手の記録の %1 番目の手「%2」: %3")
                           .With(static_cast<long long>(index + 1))
                           .With(std::string(token))
                           .With(std::move(what)));
}

}  // namespace

std::string WriteMoves(const std::vector<TimedStroke>& strokes) {
    std::string text;
    text.reserve(strokes.size() * 6);
    std::int64_t last = 0;
    for (const TimedStroke& s : strokes) {
        // `last` starts at 0, so this refuses a negative first time too. The digit loop relies on
        // it: a negative delta would give a negative remainder and index before the start of
        // kDigits.
        if (s.atMs < last || s.atMs > kLongestMovesMs)
            throw RangeError(Tr("moves", "手の記録の時間が前の手より前か、長すぎます"));
        if (!text.empty()) text += ' ';
        if (const char k = KindChar(s.kind)) text += k;
        text += CellChar(s.cell.x);
        text += CellChar(s.cell.y);
        char digits[16];
        int n = 0;
        std::int64_t delta = s.atMs - last;
        // Digits come out least significant first and are then appended in reverse: 188 is 5 * 36
        // + 8, gathered as 8, 5 and written "58". The test comes last so that a delta of 0 still
        // writes one digit.
        do {
            digits[n++] = kDigits[delta % 36];
            delta /= 36;
        } while (delta > 0);
        while (n > 0) text += digits[--n];
        last = s.atMs;
    }
    return text;
}

std::vector<TimedStroke> ReadMoves(std::string_view text, BoardSize size) {
    std::vector<TimedStroke> strokes;
    // Without this, the loop would take the empty text for one empty stroke and throw.
    if (text.empty()) return strokes;
    std::int64_t at = 0;
    std::size_t begin = 0;
    for (std::size_t index = 0;; ++index) {
        // At the last stroke find gives npos, which min turns into the text's length; the loop
        // ends on that value.
        const std::size_t end = std::min(text.find(' ', begin), text.size());
        const std::string_view token = text.substr(begin, end - begin);
        // A leading, trailing or doubled space ends up here.
        if (token.empty())
            throw StrokeError(index, token, Tr("moves", "空です (区切りは空白一つです)"));
        TimedStroke s;
        std::size_t i = 0;
        switch (token[0]) {
        case 'h':
            s.kind = StrokeKind::Help, i = 1;
            break;
        case 'u':
            s.kind = StrokeKind::TakeBack, i = 1;
            break;
        case 'r':
            s.kind = StrokeKind::Redo, i = 1;
            break;
        default:
            break;
        }
        // Column, row and at least one digit must follow the kind. This also keeps the indexing
        // below within the token and `digits` from being empty.
        if (token.size() < i + 3)
            throw StrokeError(index, token, Tr("moves", "短すぎます (列、行、時間が要ります)"));
        s.cell = {CellValue(token[i]), CellValue(token[i + 1])};
        if (s.cell.x == 0 || s.cell.y == 0)
            throw StrokeError(index, token, Tr("moves", "列と行は 1〜9 か a です"));
        if (!IsOnBoard(s.cell, size))
            throw StrokeError(index, token,
                              Tr("moves", "マスが盤 %1 x %2 の外です").With(size.nx).With(size.ny));
        const std::string_view digits = token.substr(i + 2);
        // A lone "0" passes, for two strokes at the same time; "05" does not, so a time has one
        // spelling. Eight digits stay below 36^8 = 2,821,109,907,456, so the sum below cannot
        // overflow.
        if (digits.size() > kMaxDeltaDigits || (digits.size() > 1 && digits[0] == '0'))
            throw StrokeError(index, token,
                              Tr("moves", "時間は 0 で始まらない 1〜8 桁の 36 進数です"));
        std::int64_t delta = 0;
        for (const char c : digits) {
            const int v = DigitValue(c);
            if (v < 0)
                throw StrokeError(index, token,
                                  Tr("moves", "時間は 0 で始まらない 1〜8 桁の 36 進数です"));
            delta = delta * 36 + v;
        }
        at += delta;
        // Checked after each stroke, so `at` stays small enough that the next addition cannot
        // overflow either.
        if (at > kLongestMovesMs) throw StrokeError(index, token, Tr("moves", "時間が長すぎます"));
        s.atMs = at;
        strokes.push_back(s);
        if (end == text.size()) break;
        begin = end + 1;
    }
    return strokes;
}

Replayed ReplayStrokes(const Position& start, const std::vector<TimedStroke>& strokes) {
    Replayed r{start, 0};
    bool complete = false;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const TimedStroke& s = strokes[i];
        // Only for the error messages, with the time written as 0: a player's press on column 3,
        // row 2 shows as "320".
        const std::string token = WriteMoves({{s.cell, 0, s.kind}});
        // Tested before the next stroke, not after the completing one, so the stroke that
        // completes the board is accepted as the last.
        if (complete) throw StrokeError(i, token, Tr("moves", "盤がそろった後の手です"));
        const Stroke line = LineMovesAt(r.end.board, r.end.empty, r.end.size, s.cell);
        // A line slide that completes the board stops there, short of the pressed cell; the
        // text keeps where the empty cell ended, so a stroke must end exactly on its cell.
        if (line.empty() || line.back().from != s.cell)
            throw StrokeError(i, token, Tr("moves", "空きマスの行にも列にもありません"));
        for (const Move& m : line) ApplyMove(m, r.end.board, r.end.empty, r.steps);
        complete = line.back().completes;
    }
    return r;
}

std::string UtcIsoText(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // floor rounds towards the past, also before 1970, so the time of day is never negative: 1 ms
    // before the epoch gives 1969-12-31T23:59:59.999Z.
    const auto ms = floor<milliseconds>(when);
    const auto day = floor<days>(ms);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> t{ms - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(t.hours().count()),
                  static_cast<int>(t.minutes().count()), static_cast<int>(t.seconds().count()),
                  static_cast<int>(t.subseconds().count()));
    return buffer;
}

const char* OutcomeName(GameOutcome outcome) {
    return outcome == GameOutcome::Solved ? "solved" : "gave_up";
}

// Exact match with the names OutcomeName gives; another text yields nothing rather than a default.
std::optional<GameOutcome> OutcomeNamed(std::string_view name) {
    if (name == "solved") return GameOutcome::Solved;
    if (name == "gave_up") return GameOutcome::GaveUp;
    return std::nullopt;
}

void GameRecorder::Begin(const Position& start, std::int32_t steps, bool fromLoad, bool fromCode,
                         std::string daily) {
    began_ = true;
    daily_ = std::move(daily);
    start_ = start;
    startSteps_ = steps;
    fromLoad_ = fromLoad;
    fromCode_ = fromCode;
    // Strokes of a game that was begun but never finished are dropped here.
    strokes_.clear();
}

void GameRecorder::Add(const Stroke& stroke, StrokeKind kind, std::int64_t atMs) {
    if (!began_ || stroke.empty()) return;
    // The game's clock never goes back within a game; a clock that did must not make the text
    // unwritable, so a stroke is never before the one before it.
    if (!strokes_.empty()) atMs = std::max(atMs, strokes_.back().atMs);
    // The last panel's old cell is where the empty cell now stands, the same cell ReplayStrokes
    // checks against. Raising the time to 0 matters for a first stroke, as WriteMoves refuses
    // negative times.
    strokes_.push_back({stroke.back().from, std::max<std::int64_t>(atMs, 0), kind});
}

GameRecord GameRecorder::Finish(GameOutcome result, std::int32_t steps, std::int64_t timeMs,
                                bool assisted, std::optional<int> optimal,
                                std::chrono::system_clock::time_point finishedAt) {
    GameRecord r;
    r.finishedAt = UtcIsoText(finishedAt);
    r.size = start_.size;
    r.result = result;
    r.steps = steps;
    r.timeMs = timeMs;
    r.assisted = assisted;
    r.fromCode = fromCode_;
    r.fromLoad = fromLoad_;
    r.daily = daily_;
    try {
        // On failure startCode stays empty.
        r.startCode = PuzzleCode(start_);
    } catch (const PlavendoError&) {
        // Only a position the game could never play has no code; the row is kept without one.
    }
    r.startSteps = startSteps_;
    r.optimal = optimal;
    try {
        r.moves = WriteMoves(strokes_);
    } catch (const RangeError&) {
        // A game longer than the text holds: its row is kept, its strokes are not.
    }
    // From here Add ignores strokes until the next Begin. The strokes are cleared only after
    // WriteMoves has read them.
    began_ = false;
    strokes_.clear();
    return r;
}

}  // namespace plavendo
