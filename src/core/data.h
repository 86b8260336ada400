// Stored data: the settings record, the panel size and the high-score table, each kept in one
// global for the whole run, and the operations that read and write the three files. The game in
// progress is the game object's (game.h); it hands its position to SaveGame and takes a loaded one.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "board.h"

namespace plavendo {

constexpr const char* kSettingFileName = "Plavendo.dat";
constexpr const char* kGameFileName = "game.dat";
constexpr const char* kScoreFileName = "score.dat";

// A stored path: a length byte and up to 255 bytes of code-page-932 text in a 256-byte field.
// The field is kept whole, so bytes read from a file are written back unchanged.
struct ShortString {
    std::array<std::uint8_t, 256> bytes{};

    std::string Cp932() const;
    // Text over 255 bytes is cut after the last whole character within them.
    void AssignCp932(std::string_view cp932);
    std::string Utf8() const;
    // Throws EncodingError, and leaves the field as it was, when the text has no code-page-932
    // form.
    void AssignUtf8(std::string_view utf8);
};

// The player's choices; the settings file holds this record byte for byte (800 bytes).
struct TGameSetting {
    std::int32_t NX = 0;  // panels across
    std::int32_t NY = 0;  // panels down
    bool numPanel = false;
    bool pickup = false;
    std::array<std::uint8_t, 2> align10{};  // bytes 10..11, kept as read
    std::int32_t sizeIndex = 0;
    std::uint32_t BGColor = 0;    // 0x00BBGGRR
    std::uint32_t lineColor = 0;  // 0x00BBGGRR
    std::int32_t speed = 0;
    bool BGMOn = false;
    bool soundOn = false;
    bool shuffle = false;
    ShortString imageFile;
    ShortString BGMFile;
    ShortString soundFile;
    std::uint8_t align799 = 0;  // byte 799, kept as read
};

// Best step count for each board size; 0 means the board was never completed.
class HiScore {
public:
    // The slot of the board nx × ny; a size outside 3..10 raises RangeError.
    std::int32_t& at(int nx, int ny);
    std::int32_t at(int nx, int ny) const;
    std::array<std::int32_t, 64> entries{};  // row NY = 3 first, within it NX = 3 first
};

enum TRecordResult : std::uint8_t { rcFirst = 0, rcNew = 1, rcTie = 2, rcNone = 3 };

// The game as the saved-game file holds it.
struct SavedGame {
    std::int32_t NX = 0;
    std::int32_t NY = 0;
    Board board;
    TCellHome emptyPos;
    std::int32_t steps = 0;
};

extern TGameSetting setting;
extern HiScore hiScore;

// Settings file.
void SetDefaults();
void LoadSetting();  // read the file, or create it with the defaults
void SaveSetting();
// Writes s as the settings file; a dialog writes what it applies before setting takes it.
void WriteSettingFile(const TGameSetting& s);

// Saved game and high scores.
// Refuses, with FormatError and nothing written, a game that LoadGame would refuse.
void SaveGame(const SavedGame& game);
// Nothing when there is no saved game; a bad file raises FormatError.
std::optional<SavedGame> LoadGame();
void ClearHiScore();
void LoadHiScore();  // read the file, or create it empty
void SaveHiScore();
// The record rule on the table in memory, for the board of the settings or of `size`; writes
// nothing.
TRecordResult RecordScore(std::int32_t s);
TRecordResult RecordScore(BoardSize size, std::int32_t s);
// The same rule on any table.
TRecordResult RecordScore(HiScore& table, BoardSize size, std::int32_t s);
// RecordScore, then SaveHiScore, under a lock shared by every copy of the game on the data
// folder: the table is first merged with what score.dat holds now, the better record of each
// size kept, so that a record another copy set meanwhile is neither lost nor beaten by a worse
// one. A board size outside the table raises RangeError before anything is touched. An IoError
// of the lock or the write comes after the rule has run on the table in memory: it is raised,
// or kept in *failure when failure is given, so that the result still reaches the player.
TRecordResult CheckRecord(std::int32_t s, std::exception_ptr* failure = nullptr);
// The same for the board of `size`, as the game that finished on it asks.
TRecordResult CheckRecord(BoardSize size, std::int32_t s, std::exception_ptr* failure = nullptr);

}  // namespace plavendo
