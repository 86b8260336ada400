// The stored-data module against real files in a fresh data folder per test.
#include "core/data.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/fileio.h"
#include "core/formats.h"
#include "core/startup.h"
#include "data_folder.h"

namespace plavendo {
namespace {

namespace fs = std::filesystem;
using namespace test_support;

// Fixture behind nearly every test here: a test puts files into the folder, calls the loaders or
// savers, which work on the globals setting, hiScore and dataDir, and then compares raw bytes with
// Read. Since those globals outlive a single call, tests reset or overwrite them before a load, so
// that a matching value can only have come from the file.
class DataFolder : public DataFolderTest {
protected:
    DataFolder() : DataFolderTest("plavendo-data") {}

    // Files in the folder other than the three data files: what a failed write must not leave.
    std::vector<std::string> Strays() const {
        std::vector<std::string> strays;
        // The iterator does not descend, so a subfolder counts by its own name and what lies
        // inside "media" is not looked at. A leftover lock file counts as a stray too, which is
        // how tests see that the score lock was released.
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string n = e.path().filename().string();
            const bool known =
                n == kSettingFileName || n == kGameFileName || n == kScoreFileName || n == "media";
            if (!known) strays.push_back(n);
        }
        return strays;
    }
};

// Leaves out lineColor, the alignment bytes and the two sound switches. After a short file the
// first two may hold what the file supplied, and the switches depend on which sound files exist,
// so callers check these themselves where they matter.
void ExpectDefaults(const TGameSetting& s) {
    EXPECT_EQ(s.NX, 3);
    EXPECT_EQ(s.NY, 3);
    EXPECT_FALSE(s.numPanel);
    EXPECT_FALSE(s.pickup);
    EXPECT_TRUE(s.shuffle);
    EXPECT_EQ(s.BGColor, 0x008000u);
    EXPECT_EQ(s.speed, 2);
    EXPECT_EQ(s.sizeIndex, 1);
    EXPECT_EQ(s.imageFile.Utf8(), DefaultImageFile());
    EXPECT_EQ(s.BGMFile.Utf8(), DefaultBGMFile());
    EXPECT_EQ(s.soundFile.Utf8(), DefaultSoundFile());
}

// A settings record in which every field differs from its default.
TGameSetting Custom() {
    TGameSetting s;
    s.NX = 7;
    s.NY = 5;
    s.numPanel = true;
    s.pickup = true;
    s.align10 = {0xA1, 0xA2};
    s.sizeIndex = 2;
    s.BGColor = 0x112233;
    s.lineColor = 0x445566;
    s.speed = 6;
    s.BGMOn = true;
    s.soundOn = true;
    s.shuffle = false;
    s.imageFile.AssignCp932("/pictures/cat.bmp");
    s.BGMFile.AssignCp932("/music/loop.mid");
    s.soundFile.AssignCp932("/music/end.wav");
    s.align799 = 0x99;
    return s;
}

// Both overloads turn their input into the type Read returns, so that EXPECT_EQ can compare
// fixed-size records and plain text with a file's contents.
Bytes AsBytes(std::span<const std::uint8_t> b) { return Bytes(b.begin(), b.end()); }
Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// ---- settings file ----

TEST_F(DataFolder, FirstRunCreatesTheFileWithTheDefaults) {
    LoadSetting();
    ExpectDefaults(setting);
    EXPECT_EQ(setting.lineColor, 0u) << "black";
    EXPECT_FALSE(setting.BGMOn);
    EXPECT_FALSE(setting.soundOn);
    const SettingBytes expected = EncodeSetting(setting);
    EXPECT_EQ(Read(kSettingFileName), Bytes(expected.begin(), expected.end()));
}

TEST_F(DataFolder, EachSoundSwitchIsOnExactlyWhenItsFileExists) {
    fs::create_directories(dir_ / "media");
    struct Case {
        bool bgm, sound;
    };
    // The pair with neither file is the state of the first-run test above, where both switches are
    // off.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        // Both files go before each case; otherwise the music file of the first case would still
        // switch BGMOn on in the second.
        fs::remove(DefaultBGMFile());
        fs::remove(DefaultSoundFile());
        // The stream is a temporary, so the file is closed at the end of the statement, before
        // SetDefaults looks for it.
        if (c.bgm) std::ofstream(DefaultBGMFile()) << "MThd";
        if (c.sound) std::ofstream(DefaultSoundFile()) << "RIFF";
        SetDefaults();
        EXPECT_EQ(setting.BGMOn, c.bgm) << c.bgm << c.sound;
        EXPECT_EQ(setting.soundOn, c.sound) << c.bgm << c.sound;
    }
}

TEST_F(DataFolder, ShortAndLongSettingFiles) {
    const SettingBytes full = EncodeSetting(Custom());
    struct Case {
        std::size_t size;
    };
    // The sizes stop inside different fields: 20 ends before lineColor is complete (it needs 24
    // bytes) but after align10 (12 bytes), and 500 cuts the second path. At 1000 the first 800
    // bytes are a whole record and the rest must be ignored.
    for (const Case c : {Case{0}, Case{20}, Case{500}, Case{800}, Case{1000}}) {
        SCOPED_TRACE(c.size);
        Bytes file(full.begin(), full.end());
        file.resize(c.size, 0xEE);  // the bytes past 800 would be garbage in the record
        Write(kSettingFileName, file);
        setting = {};

        LoadSetting();
        if (c.size >= 800) {
            EXPECT_EQ(EncodeSetting(setting), full);
        } else {
            ExpectDefaults(setting);
            // A file that is too short gives defaults for the fields with a default, while
            // lineColor and the alignment bytes keep what was read. With 20 bytes lineColor is 0
            // and align10[0] is 0xA1; with 500 bytes both come from the file; with 0 bytes both
            // are 0.
            EXPECT_EQ(setting.lineColor, c.size >= 24 ? 0x445566u : 0u);
            EXPECT_EQ(setting.align10[0], c.size >= 12 ? 0xA1 : 0);
            EXPECT_EQ(setting.align799, 0);
        }
        EXPECT_EQ(Read(kSettingFileName), file) << "reading never changes the file";
    }
}

TEST_F(DataFolder, OutOfRangeSettingsAreClampedWhenRead) {
    TGameSetting s = Custom();
    s.NX = 0;
    s.NY = 11;
    s.speed = 8;
    s.sizeIndex = -1;
    Write(kSettingFileName, EncodeSetting(s));
    LoadSetting();
    // Each value moves to the nearest end of its range instead of falling back to its default:
    // speed 8 becomes 7, not 2, and sizeIndex -1 becomes 0, not 1.
    EXPECT_EQ(setting.NX, 3);
    EXPECT_EQ(setting.NY, 10);
    EXPECT_EQ(setting.speed, 7);
    EXPECT_EQ(setting.sizeIndex, 0);
}

TEST_F(DataFolder, AlignmentAndShortStringTailBytesSurviveLoadAndSave) {
    SettingBytes file = EncodeSetting(Custom());
    // Fills the three path fields with varied bytes; the cast keeps the low eight bits, so i = 37
    // gives 259 and is stored as 3. Bytes behind a string's length are then recognisable, and a
    // save that cleared them would show.
    for (std::size_t i = 31; i < 799; ++i) file[i] = static_cast<std::uint8_t>(i * 7);
    // Offsets 31, 287 and 543 hold the length bytes of the three paths. Lengths 3, 0 and 255 cover
    // a short string with a tail, an empty one that is all tail, and a full one without any.
    file[31] = 3;
    file[287] = 0;
    file[543] = 255;
    Write(kSettingFileName, file);
    LoadSetting();
    SaveSetting();
    EXPECT_EQ(Read(kSettingFileName), Bytes(file.begin(), file.end()));
}

TEST_F(DataFolder, LongPathIsStoredAsItsFirst255Bytes) {
    // The path is 300 bytes long, 45 more than the length byte can express.
    const std::string path = "/" + std::string(299, 'p');
    setting.imageFile.AssignUtf8(path);
    SaveSetting();
    const Bytes file = Read(kSettingFileName);
    EXPECT_EQ(file[31], 255);
    // The field is 256 bytes, one for the length and 255 for text, so its last text byte is at
    // 286. A copy that ran one byte further would overwrite the length of the next path at 287.
    EXPECT_EQ(file[31 + 255], 'p');
    EXPECT_EQ(file[287], 0) << "the next field starts untouched";
    setting = {};
    LoadSetting();
    EXPECT_EQ(setting.imageFile.Utf8(), path.substr(0, 255));
}

std::string Repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

// Kanji are two bytes, half-width katakana one; ＝ is 81 81, a trail byte with a lead byte's value.
TEST_F(DataFolder, LongPathIsCutAfterItsLastWholeCharacter) {
    struct Case {
        std::string path;
        std::string stored;
        int bytes;
    };
    // The limit is 255 bytes. 200 kanji need 400, and 127 of them fill 254; byte 255 would be half
    // a character and is dropped. A one-byte character in front shifts the pairs, so that 1 + 254
    // fits exactly. In the group of one katakana and one kanji, 85 × 3 is 255. Because a trail
    // byte can look like a lead byte, the last byte alone does not tell where to cut; the pairs
    // must be followed from the start.
    const Case cases[] = {
        {Repeat("漢", 200), Repeat("漢", 127), 254},
        {"/" + Repeat("漢", 200), "/" + Repeat("漢", 127), 255},
        {Repeat("＝", 200), Repeat("＝", 127), 254},
        {"/" + Repeat("＝", 200), "/" + Repeat("＝", 127), 255},
        {"ｶ" + Repeat("漢", 200), "ｶ" + Repeat("漢", 127), 255},
        {"ｶﾅ" + Repeat("表", 200), "ｶﾅ" + Repeat("表", 126), 254},
        {Repeat("ｱｲ漢", 100), Repeat("ｱｲ漢", 63) + "ｱｲ", 254},
        {Repeat("ｱ漢", 100), Repeat("ｱ漢", 85), 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 12));
        setting.imageFile.AssignUtf8(c.path);
        EXPECT_EQ(setting.imageFile.bytes[0], c.bytes);
        EXPECT_EQ(setting.imageFile.Utf8(), c.stored);
        // What the dialog shows can be applied again unchanged.
        const ShortString shown = setting.imageFile;
        EXPECT_NO_THROW(setting.imageFile.AssignUtf8(shown.Utf8()));
        // Compares the whole field, including the bytes behind the text, so applying the same path
        // again must leave those as they were too.
        EXPECT_EQ(setting.imageFile.bytes, shown.bytes);
    }
}

TEST_F(DataFolder, PathOutsideCodePage932IsRefusedAndNothingIsStored) {
    setting.imageFile.AssignUtf8("/pictures/cat.bmp");
    const ShortString before = setting.imageFile;
    // Only the Hangul cannot be encoded; the characters around it can. The conversion has to
    // succeed as a whole before the field is touched, or a half-written path would replace the old
    // one.
    EXPECT_THROW(setting.imageFile.AssignUtf8("/사진/고양이.bmp"), EncodingError);
    EXPECT_EQ(setting.imageFile.bytes, before.bytes);

    // A data folder with such a name leaves the default picture empty instead of failing.
    dataDir = (dir_ / "사진").string();
    SetDefaults();
    // An empty path is a zero length byte. The music path is still filled in afterwards, so one
    // path that cannot be encoded must not stop SetDefaults from setting the others.
    EXPECT_EQ(setting.imageFile.bytes[0], 0);
    EXPECT_EQ(setting.BGMFile.Utf8(), DefaultBGMFile());
}

// Opening any of these files for writing fails for an unprivileged user, so the child drops root
// first: a loader that opened them for writing would then fail instead of loading.
using ReadOnlyDeathTest = DataFolder;

TEST_F(ReadOnlyDeathTest, ReadOnlyFilesLoad) {
    // The board must be a valid one, with every home once and the empty cell on it, because
    // LoadGame refuses anything else and the child would then fail for the wrong reason.
    SavedGame game;
    game.NX = 4;
    game.NY = 3;
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 4; ++col) game.board.at(row, col) = {col, row};
    }
    game.emptyPos = {2, 2};
    game.steps = 9;
    HiScore scores;
    scores.at(4, 3) = 55;
    Write(kSettingFileName, EncodeSetting(Custom()));
    Write(kScoreFileName, EncodeScore(scores));
    Write(kGameFileName, EncodeGame(game));
    for (const char* name : {kSettingFileName, kScoreFileName, kGameFileName}) {
        fs::permissions(File(name), fs::perms(0444));
    }
    // The other user needs search permission on the folder to reach the files, but gets no write
    // permission, so creating or replacing a file there fails as well.
    fs::permissions(dir_, fs::perms(0755));

    auto loadAsOtherUser = [] {
        // The group is changed first, since a process that has given up root may no longer change
        // its group. Exit codes tell the failures apart: 3 for privileges not dropped, 2 for an
        // exception, 1 for wrong values.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
        try {
            LoadSetting();
            LoadHiScore();
            const std::optional<SavedGame> loaded = LoadGame();
            const bool ok = setting.lineColor == 0x445566 && hiScore.at(4, 3) == 55 && loaded &&
                            loaded->NX == 4 && loaded->steps == 9;
            std::cerr << (ok ? "" : "loaded wrong values");
            std::_Exit(ok ? 0 : 1);
        } catch (const std::exception& e) {
            std::cerr << e.what();
            std::_Exit(2);
        }
    };
    // EXPECT_EXIT runs the call in a child process, so neither the changed user nor the globals
    // loaded there reach the tests that follow.
    EXPECT_EXIT(loadAsOtherUser(), ::testing::ExitedWithCode(0), "");
}

// ---- board ----

TEST(Board, ResetBoardOrdersOnlyTheUsedCells) {
    Board board;
    board.at(1, 1) = {9, 9};
    board.at(3, 5) = {7, 7};
    // A marker one row below the 5 × 3 board. ResetBoard must leave it alone, because cells
    // outside the played size are part of the saved file and are kept through save and load.
    board.at(4, 1) = {-1, -1};
    ResetBoard(board, 5, 3);
    for (int row = 1; row <= 3; ++row) {
        // The board is addressed as (row, column), while a cell's home is stored as {column, row}.
        // Row 2, column 4 therefore holds {4, 2}.
        for (int col = 1; col <= 5; ++col) EXPECT_EQ(board.at(row, col), (TCellHome{col, row}));
    }
    EXPECT_EQ(board.at(4, 1), (TCellHome{-1, -1})) << "row 4 is outside a 5 × 3 board";
}

TEST(RangeChecks, BoardAndScoreTableRefuseIndicesOutsideTheirRange) {
    Board b;
    b.at(1, 10) = {1, 2};
    b.at(10, 1) = {3, 4};
    EXPECT_EQ(b.at(1, 10), (TCellHome{1, 2})) << "row and column address different cells";
    HiScore h;
    h.at(3, 5) = 11;
    h.at(5, 3) = 22;
    // The table is addressed as (NX, NY) and stored with NX running fastest, eight entries for
    // each NY from 3 to 10: (3, 5) gives (5 - 3) * 8 + 0 = 16, and (5, 3) gives 0 * 8 + 2 = 2.
    EXPECT_EQ(h.entries[16], 11);
    EXPECT_EQ(h.entries[2], 22);
    struct Case {
        int a, b;
    };
    // Each case puts one index just outside the range and keeps the other valid, so both indices
    // and both ends are tested. The board accepts 1 to 10, the score table 3 to 10.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{11, 1}, Case{1, 11}}) {
        EXPECT_THROW(b.at(c.a, c.b), RangeError) << c.a << "," << c.b;
    }
    for (const Case c : {Case{2, 3}, Case{3, 2}, Case{11, 3}, Case{3, 11}}) {
        EXPECT_THROW(h.at(c.a, c.b), RangeError) << c.a << "," << c.b;
    }
}

// ---- high scores ----

TEST_F(DataFolder, CheckRecordSequenceOn4x4RewritesTheFileEveryTime) {
    setting.NX = 4;
    setting.NY = 4;
    struct Case {
        std::int32_t steps;
        TRecordResult result;
        std::int32_t entry;
    };
    // The order matters: each case is judged against the entry the one before left in memory. An
    // entry of 0 means no record yet, so 120 is the first, 130 is worse, 120 ties and 90 beats it.
    const Case cases[] = {
        {120, rcFirst, 120}, {130, rcNone, 120}, {120, rcTie, 120}, {90, rcNew, 90}};
    for (const Case& c : cases) {
        Write(kScoreFileName, Bytes(256, 0));  // so that an unchanged table must be rewritten too
        EXPECT_EQ(CheckRecord(c.steps), c.result) << c.steps;
        EXPECT_EQ(hiScore.at(4, 4), c.entry) << c.steps;
        const Bytes file = Read(kScoreFileName);
        ASSERT_EQ(file.size(), 256u);
        // Entries are four bytes with the low byte first, and the step counts used here are below
        // 256, so this single byte is the whole value.
        EXPECT_EQ(file[36], c.entry) << c.steps;  // ((4 - 3) * 8 + (4 - 3)) * 4
    }
}

// Two copies of the game on one folder, each with the table it read at start-up: the record of
// the one that finished first is judged against and kept, whichever set the better one.
TEST_F(DataFolder, TwoCopiesOnOneFolderKeepTheBetterRecordOfEach) {
    struct Case {
        const char* what;
        std::int32_t first, second;  // steps of copy A, then of copy B, on 3 × 3
        TRecordResult result;        // what B is told
        std::int32_t kept;
    };
    const Case cases[] = {
        {"B worse", 16, 24, rcNone, 16},
        {"B better", 24, 16, rcNew, 16},
        {"B ties", 16, 16, rcTie, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(File(kScoreFileName));
        setting.NX = setting.NY = 3;
        hiScore = {};
        LoadHiScore();
        // One process plays both copies by exchanging the global table. This snapshot is taken
        // before A's result is written, so B's table still has 0 for 3 × 3.
        HiScore copyB = hiScore;  // B started before A finished
        copyB.at(5, 4) = 70;      // a record of B's own, not yet written

        hiScore.at(4, 4) = 50;  // A's own, written with its game
        EXPECT_EQ(CheckRecord(c.first), rcFirst);
        hiScore = copyB;
        // B's own table would call any result the first. The expected answers need CheckRecord to
        // read the file again and merge it first: with 16 in the file, 24 is no record, although B
        // has never seen the 16.
        EXPECT_EQ(CheckRecord(c.second), c.result);

        EXPECT_EQ(hiScore.at(3, 3), c.kept);
        HiScore file;
        ASSERT_TRUE(DecodeScore(Read(kScoreFileName), file));
        EXPECT_EQ(file.at(3, 3), c.kept);
        // The merge covers the whole table, not just the size being played. Writing B's table as
        // it stood would erase A's 50, and taking only the file's would lose B's 70.
        EXPECT_EQ(file.at(4, 4), 50) << "A's record of another size";
        EXPECT_EQ(file.at(5, 4), 70) << "B's record of another size";
        EXPECT_EQ(Strays(), std::vector<std::string>{}) << "the lock is released";
    }
}

// The lock is taken over from a copy that is gone, and waited for while a running one holds it.
TEST_F(DataFolder, ScoreLockOfAGoneCopyIsTakenOverAndARunningOnesIsWaitedFor) {
    const fs::path guard = File(std::string(kScoreFileName) + ".guard");
    // A child that exits at once supplies a process id that was real but no longer runs. It has to
    // be reaped by waitpid as well, since an unreaped child still exists as a process.
    const pid_t gone = ::fork();
    if (gone == 0) std::_Exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The guard file holds the owner's process id as text. It ends with a newline here and has
    // none further down, and both forms must be understood.
    Write(std::string(kScoreFileName) + ".guard", AsBytes(std::to_string(gone) + "\n"));
    setting.NX = setting.NY = 3;
    EXPECT_EQ(CheckRecord(30), rcFirst);
    EXPECT_FALSE(fs::exists(guard));
    EXPECT_EQ(Read(kScoreFileName)[0], 30);

    // A running holder: our own pid stands for the other copy.
    Write(std::string(kScoreFileName) + ".guard", AsBytes(std::to_string(::getpid())));
    const std::string message =
        MessageOf<IoError>([&] { FileLock lock(guard, File(kScoreFileName), 50); });
    EXPECT_TRUE(Contains(message, kScoreFileName) && Contains(message, "使用中")) << message;
    EXPECT_TRUE(fs::exists(guard)) << "a running copy's lock is never removed";
}

// A score that cannot be written still gives the result, judged on the table in memory.
TEST_F(DataFolder, CheckRecordThatCannotWriteStillJudgesAndKeepsTheError) {
    // A folder under the score file's name makes the write fail even for root, because a file
    // cannot replace a folder.
    fs::create_directory(File(kScoreFileName));
    setting.NX = setting.NY = 4;
    std::exception_ptr failure;
    EXPECT_EQ(CheckRecord(40, &failure), rcFirst);
    EXPECT_EQ(hiScore.at(4, 4), 40);
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), IoError);
    // 41 is no record only because the 40 stayed in memory although its write failed.
    EXPECT_EQ(CheckRecord(41, &failure), rcNone);
    EXPECT_THROW(CheckRecord(39), IoError) << "raised when no place for the error is given";
    // The table is updated before the error is raised, so the 39 counts for the rest of the
    // session even when the caller gets an exception.
    EXPECT_EQ(hiScore.at(4, 4), 39);
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

TEST_F(DataFolder, NonSquareBoardsHaveTheirOwnSlots) {
    setting.NX = 3;
    setting.NY = 5;
    EXPECT_EQ(CheckRecord(11), rcFirst);
    setting.NX = 5;
    setting.NY = 3;
    EXPECT_EQ(CheckRecord(22), rcFirst);
    Bytes expected(256, 0);
    // In bytes, 3 × 5 lies at ((5 - 3) * 8 + 0) * 4 = 64 and 5 × 3 at (0 * 8 + 2) * 4 = 8.
    // Comparing all 256 bytes also shows that no other slot was written.
    expected[64] = 11;
    expected[8] = 22;
    EXPECT_EQ(Read(kScoreFileName), expected);
}

TEST_F(DataFolder, CheckRecordOutsideTheTableRaisesAndWritesNothing) {
    setting.NX = 11;
    setting.NY = 3;
    EXPECT_THROW(CheckRecord(5), RangeError);
    EXPECT_FALSE(fs::exists(File(kScoreFileName)));
}

TEST_F(DataFolder, ScoreFileIsCreatedEmptyOrReadBack) {
    // Nonzero entries beforehand, so that the zeros found later prove that the load cleared the
    // table.
    hiScore.entries.fill(7);
    LoadHiScore();
    for (std::int32_t e : hiScore.entries) ASSERT_EQ(e, 0);
    EXPECT_EQ(Read(kScoreFileName), Bytes(256, 0));

    // (10, 10) is the last entry, 7 * 8 + 7 = 63, and (3, 3) the first. 1234 does not fit one
    // byte, so the round trip depends on more than the low byte.
    hiScore.at(10, 10) = 1234;
    hiScore.at(3, 3) = 5;
    SaveHiScore();
    hiScore = {};
    LoadHiScore();
    EXPECT_EQ(hiScore.at(10, 10), 1234);
    EXPECT_EQ(hiScore.at(3, 3), 5);
}

TEST_F(DataFolder, ShortScoreFileClearsTheTableAndStaysAsItWas) {
    // These 100 bytes would fill 25 entries with nonzero values. A partial table is not accepted:
    // all entries become 0, and the damaged file is not overwritten by the load.
    const Bytes file(100, 0x05);
    Write(kScoreFileName, file);
    hiScore.entries.fill(7);
    LoadHiScore();
    for (std::int32_t e : hiScore.entries) ASSERT_EQ(e, 0);
    EXPECT_EQ(Read(kScoreFileName), file);
}

// ---- saved game ----

TEST_F(DataFolder, SmallGameAfterLargeOneKeepsTheLeftoverCellsThroughSaveAndLoad) {
    SavedGame game{3, 3, {}, {3, 2}, 17};
    for (int row = 1; row <= 10; ++row) {
        // Fills all 100 cells as a finished larger game might leave them; ResetBoard then reorders
        // just the 3 × 3 corner. Cell (10, 10) keeps {11 - 10, 11 - 10} = {1, 1}.
        for (int col = 1; col <= 10; ++col) game.board.at(row, col) = {11 - col, 11 - row};
    }
    ResetBoard(game.board, 3, 3);
    std::swap(game.board.at(2, 2), game.board.at(2, 3));
    SaveGame(game);
    // The size does not depend on the board: two sizes (8 bytes), 100 cells of 8 bytes, the empty
    // cell (8) and the steps (4) make 820.
    EXPECT_EQ(Read(kGameFileName).size(), 820u);

    setting.NX = 8;
    setting.NY = 6;
    const std::optional<SavedGame> loaded = LoadGame();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->NX, 3);
    EXPECT_EQ(loaded->NY, 3);
    EXPECT_EQ(loaded->board, game.board);
    EXPECT_EQ(loaded->board.at(10, 10), (TCellHome{1, 1})) << "leftover of the 10 × 10 game";
    EXPECT_EQ(loaded->emptyPos, (TCellHome{3, 2}));
    EXPECT_EQ(loaded->steps, 17);
    EXPECT_EQ(setting.NX, 8) << "the settings take the size where the game is played";
    EXPECT_TRUE(fs::exists(File(kGameFileName))) << "the saved game can be loaded again";
}

// A save writes only what the loader takes back: what it accepts loads back equal, what it
// refuses leaves the saved game as it was.
TEST_F(DataFolder, SaveWritesOnlyGamesThatLoadBackEqual) {
    SavedGame kept;
    kept.NX = 5;
    kept.NY = 4;
    ResetBoard(kept.board, 5, 4);
    kept.emptyPos = {5, 4};
    kept.steps = 3;
    const GameBytes keptBytes = EncodeGame(kept);

    struct Case {
        const char* what;
        int nx, ny;
        std::function<void(SavedGame&)> spoil;  // of the completed board
        bool saves;
    };
    const auto none = [](SavedGame&) {};
    // The rules for a game that may be saved: both sizes from 3 to 10, each home on the board
    // exactly once, the empty cell on the board, and a step count from 0 to one below the maximum,
    // so that the next move can still be counted.
    const Case cases[] = {
        {"3 × 3 in play", 3, 3, [](SavedGame& g) { std::swap(g.board.at(1, 1), g.board.at(1, 2)); },
         true},
        {"10 × 3 completed, empty cell home", 10, 3, none, true},
        {"the last step count that can be played on", 3, 3,
         [](SavedGame& g) { g.steps = std::numeric_limits<std::int32_t>::max() - 1; }, true},
        {"completed, empty cell (0, 0)", 3, 3,
         [](SavedGame& g) {
             g.emptyPos = {0, 0};
         },
         false},
        {"empty cell beyond the board", 3, 3,
         [](SavedGame& g) {
             g.emptyPos = {4, 3};
         },
         false},
        {"a home twice", 3, 3,
         [](SavedGame& g) {
             g.board.at(2, 2) = {1, 1};
         },
         false},
        {"a home off the board", 3, 3,
         [](SavedGame& g) {
             g.board.at(3, 3) = {0, 1};
         },
         false},
        {"size 2 × 3", 2, 3, none, false},
        {"negative steps", 3, 3, [](SavedGame& g) { g.steps = -1; }, false},
        {"steps with no successor", 3, 3,
         [](SavedGame& g) { g.steps = std::numeric_limits<std::int32_t>::max(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back for every case, since an accepted save replaces the file and a later refusal is
        // checked against these bytes.
        Write(kGameFileName, keptBytes);
        SavedGame g;
        g.NX = c.nx;
        g.NY = c.ny;
        // For the 2 × 3 case the board is laid out three wide, so ResetBoard is not called with a
        // width below 3; the size stored in NX is still 2.
        ResetBoard(g.board, std::max(c.nx, 3), c.ny);
        g.emptyPos = {c.nx, c.ny};
        c.spoil(g);
        if (!c.saves) {
            const std::string message = MessageOf<FormatError>([&g] { SaveGame(g); });
            EXPECT_TRUE(message.starts_with("このゲームは保存できません: ")) << message;
            EXPECT_EQ(Read(kGameFileName), AsBytes(keptBytes));
            EXPECT_EQ(Strays(), std::vector<std::string>{});
            continue;
        }
        SaveGame(g);
        const std::optional<SavedGame> loaded = LoadGame();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(EncodeGame(*loaded), EncodeGame(g));
    }
}

// No file at all is an ordinary state and gives an empty result, unlike a damaged file, which
// raises FormatError.
TEST_F(DataFolder, MissingGameFileLoadsNothing) { EXPECT_FALSE(LoadGame()); }

TEST_F(DataFolder, LongerGameFileIsReadForItsFirst820Bytes) {
    SavedGame g;
    g.NX = 3;
    g.NY = 4;
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= 3; ++col) g.board.at(row, col) = {col, row};
    }
    g.emptyPos = {1, 4};
    g.steps = 2;
    const GameBytes bytes = EncodeGame(g);
    Bytes file(bytes.begin(), bytes.end());
    file.resize(5000, 0xFF);
    Write(kGameFileName, file);
    const std::optional<SavedGame> loaded = LoadGame();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(EncodeGame(*loaded), bytes);
}

TEST_F(DataFolder, BadGameFileIsRefusedAndChangesNothing) {
    // A valid 3 × 5 game (three across, five down) that each case spoils in one way; the narrow
    // board catches a check that mixes up columns and rows.
    SavedGame valid;
    valid.NX = 3;
    valid.NY = 5;
    for (int row = 1; row <= 5; ++row) {
        for (int col = 1; col <= 3; ++col) valid.board.at(row, col) = {col, row};
    }
    valid.emptyPos = {3, 5};
    valid.steps = 4;
    const GameBytes validBytes = EncodeGame(valid);

    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    // Offsets follow the record: NX at 0, NY at 4, then the cells, the empty cell's column at 808
    // and row at 812, the steps at 816. Within a cell the home's column comes first and its row
    // four bytes later. "home twice" turns {2, 2} into {1, 2}, which row 2, column 1 already
    // holds.
    const Case cases[] = {
        {"819 bytes", [](Bytes& b) { b.resize(819); }},
        {"empty file", [](Bytes& b) { b.clear(); }},
        {"NX 2", [](Bytes& b) { SetI32(b, 0, 2); }},
        {"NX 11", [](Bytes& b) { SetI32(b, 0, 11); }},
        {"NY 2", [](Bytes& b) { SetI32(b, 4, 2); }},
        {"NY -1", [](Bytes& b) { SetI32(b, 4, -1); }},
        {"home column 0", [](Bytes& b) { SetI32(b, CellOffset(1, 1), 0); }},
        {"home column 4 of 3", [](Bytes& b) { SetI32(b, CellOffset(5, 1), 4); }},
        {"home row 6 of 5", [](Bytes& b) { SetI32(b, CellOffset(1, 3) + 4, 6); }},
        {"home twice", [](Bytes& b) { SetI32(b, CellOffset(2, 2), 1); }},
        {"empty cell (0, 0)",
         [](Bytes& b) {
             SetI32(b, 808, 0);
             SetI32(b, 812, 0);
         }},
        {"empty cell column 4", [](Bytes& b) { SetI32(b, 808, 4); }},
        {"empty cell row 6", [](Bytes& b) { SetI32(b, 812, 6); }},
        {"negative steps", [](Bytes& b) { SetI32(b, 816, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file(validBytes.begin(), validBytes.end());
        c.spoil(file);
        Write(kGameFileName, file);
        // Distinct settings with a size other than the file's, so that a loader that copied
        // anything into them before finding the damage would be noticed.
        setting = Custom();
        setting.NX = 4;
        setting.NY = 4;

        const std::string message = MessageOf<FormatError>([] { LoadGame(); });
        EXPECT_TRUE(message.starts_with("保存されたゲームのファイルが壊れています: ")) << message;
        EXPECT_EQ(EncodeSetting(setting), EncodeSetting([] {
                      TGameSetting s = Custom();
                      s.NX = s.NY = 4;
                      return s;
                  }()));
    }
    // The unspoilt file loads, so each refusal above came from its one change.
    Write(kGameFileName, validBytes);
    EXPECT_TRUE(LoadGame());
}

// ---- file access ----

TEST_F(DataFolder, ReadErrorsNameTheFileAndTheReason) {
    // On Linux a folder can be opened for reading and fails only at the read itself, so this case
    // reaches a different error than a name that does not exist.
    fs::create_directory(File("folder.dat"));
    struct Case {
        std::string name, reason;
    };
    for (const Case& c :
         {Case{"missing.dat", "見つかりません"}, Case{"folder.dat", "フォルダー"}}) {
        const std::string message = MessageOf<IoError>([&] { ReadFilePrefix(File(c.name), 10); });
        EXPECT_TRUE(Contains(message, c.name)) << message;
        EXPECT_TRUE(Contains(message, c.reason)) << message;
    }
}

TEST_F(DataFolder, WriteOverAFolderFailsAndLeavesNoTemporaryFile) {
    fs::create_directory(File(kScoreFileName));
    const std::string message = MessageOf<IoError>(SaveHiScore);
    EXPECT_TRUE(Contains(message, kScoreFileName)) << message;
    EXPECT_TRUE(fs::is_directory(File(kScoreFileName)));
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

TEST_F(DataFolder, WriteIntoAMissingFolderFails) {
    dataDir = (dir_ / "gone").string();
    const std::string message = MessageOf<IoError>(SaveSetting);
    EXPECT_TRUE(Contains(message, "gone")) << message;
    EXPECT_TRUE(Contains(message, "見つかりません")) << message;
}

// What a writer killed mid-way leaves is removed, and nothing else: not a running copy's file,
// nor anything only named like ours.
TEST_F(DataFolder, StaleTemporaryFilesAreRemovedAndEverythingElseKept) {
    const pid_t gone = ::fork();
    if (gone == 0) std::_Exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    // The pattern is name, process id, attempt number and ".tmp". Both the id and the attempt are
    // numbers, and the attempt may have several digits.
    const std::vector<std::string> stale = {
        "game.dat." + dead + ".0.tmp",
        "solver-4x4-15.tables." + dead + ".12.tmp",
    };
    const std::vector<std::string> kept = {
        kScoreFileName,
        "game.dat." + alive + ".0.tmp",  // a copy still writing
        "game.dat." + dead + ".tmp",     // not our name: no attempt
        "game.dat.x" + dead + ".0.tmp",
        "game.dat." + dead + ".0.tmp.bak",
        "." + dead + ".0.tmp",  // no name before the pid
    };
    for (const auto& name : stale) Write(name, Bytes(3, 1));
    for (const auto& name : kept) Write(name, Bytes(3, 1));
    // A folder and a symbolic link with fully matching names and a dead process id must stay too:
    // only regular files are removed, and a link is judged as itself, not by its target.
    fs::create_directory(File("score.dat." + dead + ".1.tmp"));
    fs::create_symlink(kScoreFileName, File("Plavendo.dat." + dead + ".2.tmp"));

    RemoveStaleTempFiles(dir_);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(File(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(File(name))) << name;
    EXPECT_TRUE(fs::is_directory(File("score.dat." + dead + ".1.tmp")));
    EXPECT_TRUE(fs::is_symlink(File("Plavendo.dat." + dead + ".2.tmp")));
    EXPECT_NO_THROW(RemoveStaleTempFiles(dir_ / "gone"));
}

// Makes every write past a few bytes fail with EFBIG, even for root, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write
        // returns an error that the code under test can report. This comes before the limit is
        // set, so the limit is never active with the default action.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, because an unprivileged process
        // could not raise it again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: first the limit, then the signal handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(DataFolder, WriteThatFailsHalfwayKeepsTheOldFileWhole) {
    setting = Custom();
    SaveSetting();
    const Bytes old = Read(kSettingFileName);
    setting.NX = 9;
    {
        // 100 bytes is less than the 800 of a settings record, so the write breaks off partway.
        // The limit holds for the whole process, including any file the test output goes to, so
        // the block confines it to this one save.
        FileSizeLimit limit(100);
        EXPECT_THROW(SaveSetting(), IoError);
    }
    // The old bytes can survive only if the new record goes to another file first and replaces
    // this one after it has been written completely.
    EXPECT_EQ(Read(kSettingFileName), old);
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

TEST_F(DataFolder, RewrittenFileKeepsItsPermissions) {
    SaveHiScore();
    // 0604 is a mode that a newly created file would not normally get, so finding it after the
    // second save shows that the mode was carried over to the replacement.
    fs::permissions(File(kScoreFileName), fs::perms(0604));
    hiScore.at(3, 3) = 1;
    SaveHiScore();
    EXPECT_EQ(fs::status(File(kScoreFileName)).permissions(), fs::perms(0604));
    EXPECT_EQ(Read(kScoreFileName)[0], 1);
}

}  // namespace
}  // namespace plavendo
