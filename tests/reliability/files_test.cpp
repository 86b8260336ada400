// Damaged, foreign and unwritable data files through the real load and save paths, each in a
// fresh data folder: what a player's folder can hold, and what a failing disk can do to a save.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/data.h"
#include "core/errors.h"
#include "core/formats.h"
#include "core/startup.h"
#include "shared_folder.h"

namespace plavendo {
namespace {

namespace fs = std::filesystem;
using namespace test_support;

class Folder : public SharedFolderTest {
protected:
    Folder() : SharedFolderTest("plavendo-reliability") {}
};

// A 4 × 3 game in progress: two panels exchanged, the empty cell inside, unused cells holding
// what an earlier 10 × 10 game left there.
SavedGame SampleGame() {
    SavedGame g;
    g.NX = 4;
    g.NY = 3;
    for (int row = 1; row <= 10; ++row) {
        for (int col = 1; col <= 10; ++col) g.board.at(row, col) = {col, row};
    }
    g.board.at(1, 1) = {2, 1};
    g.board.at(1, 2) = {1, 1};
    g.emptyPos = {3, 2};
    g.steps = 41;
    return g;
}

// The settings before a load that must change nothing; the game itself takes only a position
// that has loaded, so a refused file never reaches it.
void SetPlayingState() {
    setting = {};
    setting.NX = 5;
    setting.NY = 6;
}

void ExpectPlayingState() {
    EXPECT_EQ(setting.NX, 5);
    EXPECT_EQ(setting.NY, 6);
}

// ---- game.dat ----

TEST_F(Folder, GameFileOfEveryLengthBelow820IsRefusedAndChangesNothing) {
    const GameBytes full = EncodeGame(SampleGame());
    for (std::size_t size = 0; size < kGameFileSize; ++size) {
        SCOPED_TRACE(size);
        const Bytes file(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        Write(kGameFileName, file);
        SetPlayingState();
        const std::string message = MessageOf<FormatError>([] { LoadGame(); });
        EXPECT_TRUE(Contains(message, std::to_string(size) + " バイトしかありません")) << message;
        ExpectPlayingState();
        ASSERT_EQ(Read(kGameFileName), file) << "a refused file is left as it was";
    }
    // From 820 bytes on the game loads, whatever follows it.
    for (std::size_t size : {std::size_t{820}, std::size_t{821}, std::size_t{4096}}) {
        SCOPED_TRACE(size);
        Bytes file(full.begin(), full.end());
        file.resize(size, 0xAB);
        Write(kGameFileName, file);
        SetPlayingState();
        const std::optional<SavedGame> loaded = LoadGame();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(EncodeGame(*loaded), full);
    }
}

TEST_F(Folder, GameFileWithAnyFieldOutOfRangeIsRefusedAndChangesNothing) {
    struct Case {
        const char* field;
        std::size_t offset;
        std::vector<std::int32_t> values;
    };
    // The sample game is 4 across, 3 down, so each field has its own bounds.
    const Case cases[] = {
        {"NX", 0, {INT_MIN, -1, 0, 2, 11, INT_MAX}},
        {"NY", 4, {INT_MIN, -1, 0, 2, 11, INT_MAX}},
        {"used cell's home column", CellOffset(3, 4), {INT_MIN, -1, 0, 5, INT_MAX}},
        {"used cell's home row", CellOffset(3, 4) + 4, {INT_MIN, 0, 4, INT_MAX}},
        {"used cell's home taken twice", CellOffset(2, 2), {1}},
        {"empty cell's column", 808, {INT_MIN, 0, 5, INT_MAX}},
        {"empty cell's row", 812, {INT_MIN, 0, 4, INT_MAX}},
        {"steps", 816, {INT_MIN, -1}},
        {"steps the next move would overflow", 816, {INT_MAX}},
    };
    const GameBytes valid = EncodeGame(SampleGame());
    for (const Case& c : cases) {
        for (std::int32_t v : c.values) {
            SCOPED_TRACE(std::string(c.field) + " = " + std::to_string(v));
            Bytes file(valid.begin(), valid.end());
            SetI32(file, c.offset, v);
            Write(kGameFileName, file);
            SetPlayingState();
            const std::string message = MessageOf<FormatError>([] { LoadGame(); });
            EXPECT_TRUE(message.starts_with("保存されたゲームのファイルが壊れています: "))
                << message;
            ExpectPlayingState();
        }
    }
}

TEST_F(Folder, GameFileAtTheEdgesOfEveryRangeLoads) {
    struct Case {
        const char* what;
        std::function<void(SavedGame&)> change;
    };
    const Case cases[] = {
        {"10 x 10 with the empty cell in the far corner",
         [](SavedGame& g) {
             g.NX = g.NY = 10;
             g.board = {};
             for (int r = 1; r <= 10; ++r) {
                 for (int c = 1; c <= 10; ++c) g.board.at(r, c) = {c, r};
             }
             g.emptyPos = {10, 10};
         }},
        {"3 x 3 with the empty cell at (1, 1)",
         [](SavedGame& g) {
             g.NX = g.NY = 3;
             g.emptyPos = {1, 1};
             g.board.at(1, 3) = {3, 1};
         }},
        {"the largest step count a move can still add to",
         [](SavedGame& g) { g.steps = INT_MAX - 1; }},
        {"no steps", [](SavedGame& g) { g.steps = 0; }},
        {"unused cells hold anything",
         [](SavedGame& g) {
             g.board.at(4, 1) = {INT_MIN, INT_MAX};
             g.board.at(1, 5) = {-1, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedGame game = SampleGame();
        c.change(game);
        const GameBytes file = EncodeGame(game);
        Write(kGameFileName, file);
        SetPlayingState();
        const std::optional<SavedGame> loaded = LoadGame();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(EncodeGame(*loaded), file);
    }
}

// ---- Plavendo.dat ----

// Lengths 0, 20, 500, 800 and 1000 are in tests/core/data_test.cpp; these are the two next to
// the boundaries the record's fields lie on.
TEST_F(Folder, SettingFileOneByteAndOneByteShortLoadAsShortFiles) {
    TGameSetting stored;
    stored.NX = 9;
    stored.NY = 8;
    stored.lineColor = 0x00ABCDEF;
    stored.speed = 5;
    stored.align799 = 0x99;
    const SettingBytes full = EncodeSetting(stored);
    for (std::size_t size : {std::size_t{1}, std::size_t{799}}) {
        SCOPED_TRACE(size);
        const Bytes file(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        Write(kSettingFileName, file);
        setting = {};
        LoadSetting();
        // Every short file gets the defaults; only what the defaults leave comes from the file.
        EXPECT_EQ(setting.NX, 3);
        EXPECT_EQ(setting.speed, 2);
        EXPECT_EQ(setting.imageFile.Utf8(), DefaultImageFile());
        EXPECT_EQ(setting.lineColor, size >= 24 ? 0x00ABCDEFu : 0u);
        EXPECT_EQ(setting.align799, 0) << "byte 799 is the one a 799-byte file lacks";
        EXPECT_EQ(Read(kSettingFileName), file) << "reading never rewrites the file";
    }
}

TEST_F(Folder, SettingFileWithAnyNumericFieldOutOfRangeLoadsAtTheNearestLegalValue) {
    struct Case {
        const char* field;
        std::int32_t TGameSetting::*member;
        std::int32_t lo, hi;
    };
    const Case cases[] = {
        {"NX", &TGameSetting::NX, 3, 10},
        {"NY", &TGameSetting::NY, 3, 10},
        {"sizeIndex", &TGameSetting::sizeIndex, 0, 2},
        {"speed", &TGameSetting::speed, 1, 7},
    };
    TGameSetting base;
    base.NX = 6;
    base.NY = 7;
    base.sizeIndex = 1;
    base.speed = 4;
    base.lineColor = 0x123456;
    base.imageFile.AssignCp932("/pictures/cat.bmp");
    for (const Case& c : cases) {
        for (std::int32_t v : {INT_MIN, -1, 0, c.lo - 1, c.lo, c.hi, c.hi + 1, INT_MAX}) {
            SCOPED_TRACE(std::string(c.field) + " = " + std::to_string(v));
            TGameSetting stored = base;
            stored.*c.member = v;
            const SettingBytes file = EncodeSetting(stored);
            Write(kSettingFileName, file);
            setting = {};
            LoadSetting();

            TGameSetting expected = stored;
            expected.*c.member = std::clamp(v, c.lo, c.hi);
            EXPECT_EQ(EncodeSetting(setting), EncodeSetting(expected)) << "the other fields stay";
            EXPECT_EQ(Read(kSettingFileName), Bytes(file.begin(), file.end()));
        }
    }
}

// The flags and colours have no range to leave: any byte is a flag that is on, any word a colour.
TEST_F(Folder, SettingFileFlagsAndColoursTakeAnyValue) {
    TGameSetting stored;
    stored.NX = stored.NY = 3;
    stored.speed = 1;
    const SettingBytes base = EncodeSetting(stored);
    Bytes file(base.begin(), base.end());
    for (std::size_t flag : {8u, 9u, 28u, 29u, 30u}) file[flag] = 0xFF;
    SetI32(file, 16, -1);
    SetI32(file, 20, INT_MIN);
    Write(kSettingFileName, file);
    LoadSetting();
    EXPECT_TRUE(setting.numPanel && setting.pickup && setting.BGMOn && setting.soundOn &&
                setting.shuffle);
    EXPECT_EQ(setting.BGColor, 0xFFFFFFFFu);
    EXPECT_EQ(setting.lineColor, 0x80000000u);
}

// ---- score.dat ----

TEST_F(Folder, ScoreFileShorterThan256BytesClearsTheTableAndLongerIsReadForItsFirst256) {
    HiScore stored;
    for (std::size_t i = 0; i < stored.entries.size(); ++i) {
        stored.entries[i] = static_cast<std::int32_t>(100 + i);
    }
    const ScoreBytes full = EncodeScore(stored);
    struct Case {
        std::size_t size;
        bool read;
    };
    for (const Case c :
         {Case{0, false}, Case{100, false}, Case{255, false}, Case{256, true}, Case{300, true}}) {
        SCOPED_TRACE(c.size);
        Bytes file(full.begin(), full.end());
        file.resize(c.size, 0xFF);  // past 256 bytes: -1 in every entry, were they read
        Write(kScoreFileName, file);
        hiScore.entries.fill(7);
        LoadHiScore();
        for (std::size_t i = 0; i < hiScore.entries.size(); ++i) {
            ASSERT_EQ(hiScore.entries[i], c.read ? stored.entries[i] : 0) << "entry " << i;
        }
        EXPECT_EQ(Read(kScoreFileName), file) << "reading never rewrites the file";
    }
}

TEST_F(Folder, NegativeScoreEntriesCountAsNeverCompleted) {
    HiScore stored;
    stored.at(3, 3) = -1;
    stored.at(4, 3) = INT_MIN;
    stored.at(10, 10) = 250;
    Write(kScoreFileName, EncodeScore(stored));
    LoadHiScore();
    EXPECT_EQ(hiScore.at(3, 3), 0);
    EXPECT_EQ(hiScore.at(4, 3), 0);
    EXPECT_EQ(hiScore.at(10, 10), 250);

    // The board can get a record again, and the file is repaired by the save that records it.
    setting.NX = 4;
    setting.NY = 3;
    EXPECT_EQ(CheckRecord(90), rcFirst);
    const Bytes file = Read(kScoreFileName);
    EXPECT_EQ(file[4], 90);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), Bytes(4, 0));
}

// ---- unwritable folders and failing writes ----

// Runs f in a child process as an unprivileged user (root ignores permissions), and gives what
// it reports: empty when every check in it held.
std::string AsUnprivilegedUser(const std::function<std::string()>& f) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string report;
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            report = "cannot drop root";
        } else {
            try {
                report = f();
            } catch (const std::exception& e) {
                report = std::string("unexpected exception: ") + e.what();
            }
        }
        (void)!::write(pipeFds[1], report.data(), report.size());
        std::_Exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "the child died: " + report;
    return report;
}

// Empty when f raises IoError naming the file; otherwise what went wrong.
std::string RaisesIoErrorNaming(const std::function<void()>& f, const std::string& name) {
    try {
        f();
    } catch (const IoError& e) {
        const std::string message = e.what();
        return Contains(message, name) && Contains(message, "アクセスが拒否されました")
                   ? ""
                   : "unclear message: " + message;
    }
    return "nothing was raised for " + name;
}

TEST_F(Folder, FirstRunInAFolderThatCannotBeWrittenFailsAndCreatesNothing) {
    fs::permissions(dir_, fs::perms(0555));
    const std::string report = AsUnprivilegedUser([] {
        std::string r = RaisesIoErrorNaming(LoadSetting, kSettingFileName);
        r += RaisesIoErrorNaming(LoadHiScore, kScoreFileName);
        // A game the save accepts, so that the folder refuses it.
        r += RaisesIoErrorNaming([] { SaveGame(SampleGame()); }, kGameFileName);
        return r;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

// What is left of a data file after a save: a temporary file renamed over it is a new inode, a
// file rewritten where it lies keeps its inode, and owner and mode must survive either way.
struct FileState {
    Bytes bytes;
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    fs::perms mode{};
};

FileState StateOf(const fs::path& file) {
    FileState state;
    std::ifstream in(file, std::ios::binary);
    state.bytes.assign(std::istreambuf_iterator<char>(in), {});
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        state.inode = st.st_ino;
        state.owner = st.st_uid;
        state.group = st.st_gid;
        state.mode = static_cast<fs::perms>(st.st_mode & 07777);
    }
    return state;
}

// Every entry under folder, links not followed, as paths relative to it.
std::vector<std::string> Tree(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        names.push_back(e.path().lexically_relative(folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

template <std::size_t N>
Bytes AsBytes(const std::array<std::uint8_t, N>& file) {
    return Bytes(file.begin(), file.end());
}

enum class Save { Swapped, InPlace, Refused };

// The files are root's, the saving user is not: what a shared or system-installed data folder
// looks like to the player.
TEST_F(Folder, SavesInFoldersAndFilesOfEveryPermissionAsAnotherUser) {
    struct Case {
        const char* what;
        unsigned folder, file;  // modes of the data folder and of each data file
        bool linked;            // the data files are links to files in a folder the user can write
        Save save;
    };
    const Case cases[] = {
        {"a folder that cannot be written, files that can", 0555, 0666, false, Save::InPlace},
        {"a folder that cannot be written, read-only files", 0555, 0444, false, Save::Refused},
        {"a writable folder, read-only files", 0777, 0444, false, Save::Refused},
        {"a sticky folder, another user's files that can be written", 01777, 0666, false,
         Save::InPlace},
        {"a writable folder, files that can be written", 0777, 0666, false, Save::Swapped},
        {"links in a folder that cannot be written, to files in one that can", 0555, 0666, true,
         Save::Swapped},
    };
    TGameSetting stored;
    stored.NX = 4;
    stored.NY = 3;
    stored.speed = 3;
    stored.lineColor = 0x445566;
    HiScore scores;
    scores.at(4, 3) = 55;
    // What the child saves after it has changed the speed, the record and the step count.
    TGameSetting savedSetting = stored;
    savedSetting.speed = 7;
    HiScore savedScores = scores;
    savedScores.at(4, 3) = 12;
    SavedGame savedGame = SampleGame();
    savedGame.steps = 42;
    const std::pair<std::string, Bytes> files[] = {
        {kSettingFileName, AsBytes(EncodeSetting(stored))},
        {kScoreFileName, AsBytes(EncodeScore(scores))},
        {kGameFileName, AsBytes(EncodeGame(SampleGame()))},
    };
    const std::map<std::string, Bytes> saved = {
        {kSettingFileName, AsBytes(EncodeSetting(savedSetting))},
        {kScoreFileName, AsBytes(EncodeScore(savedScores))},
        {kGameFileName, AsBytes(EncodeGame(savedGame))},
    };

    std::vector<std::string> skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The files would be the saver's own; said at the end, so the run shows it.
        if (c.folder & 01000 && ::geteuid() != 0) {
            skipped.push_back(c.what);
            continue;
        }
        fs::permissions(dir_, fs::perms(0755));
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        const fs::path store = c.linked ? dir_ / "store" : dir_;
        if (c.linked) fs::create_directory(store);
        std::map<std::string, FileState> before;
        for (const auto& [name, bytes] : files) {
            Write((c.linked ? "store/" : "") + name, bytes);
            if (c.linked) fs::create_symlink(fs::path("store") / name, dir_ / name);
            fs::permissions(store / name, fs::perms(c.file));
            before[name] = StateOf(store / name);
        }
        if (c.linked) fs::permissions(store, fs::perms(0777));
        fs::permissions(dir_, fs::perms(c.folder));
        const std::vector<std::string> tree = Tree(dir_);

        const std::string report = AsUnprivilegedUser([&c] {
            LoadSetting();
            LoadHiScore();
            std::optional<SavedGame> game = LoadGame();
            if (!game) return std::string("the game did not load");
            if (setting.lineColor != 0x445566 || hiScore.at(4, 3) != 55 || game->steps != 41) {
                return std::string("loaded wrong values");
            }
            setting.speed = 7;
            hiScore.at(4, 3) = 12;
            game->steps = 42;
            if (c.save == Save::Refused) {
                return RaisesIoErrorNaming(SaveSetting, kSettingFileName) +
                       RaisesIoErrorNaming(SaveHiScore, kScoreFileName) +
                       RaisesIoErrorNaming([&game] { SaveGame(*game); }, kGameFileName);
            }
            SaveSetting();
            SaveHiScore();
            SaveGame(*game);
            return std::string();
        });
        EXPECT_EQ(report, "");
        EXPECT_EQ(Tree(dir_), tree) << "no temporary file is left, every link stays a link";
        for (const auto& [name, old] : before) {
            SCOPED_TRACE(name);
            const FileState now = StateOf(store / name);
            EXPECT_EQ(now.bytes, c.save == Save::Refused ? old.bytes : saved.at(name));
            EXPECT_EQ(now.mode, old.mode);
            if (c.save == Save::Swapped) {
                EXPECT_NE(now.inode, old.inode) << "the crash-safe swap is used where it works";
            } else {
                EXPECT_EQ(now.inode, old.inode);
                EXPECT_EQ(now.owner, old.owner);
            }
        }
    }
    // A failure above still fails the test; a skip only marks the rows that did not run.
    if (!skipped.empty())
        GTEST_SKIP() << "needs root to give the files to another user: " << skipped[0];
}

// The rewrite in place has no old copy to fall back on, but its failure is still reported, and
// the next save that can write puts the whole file back.
// It is never truncated first: a cut write leaves the old bytes behind the new, never a short
// file, and a longer file keeps its tail until the new bytes are whole.
TEST_F(Folder, SaveInPlaceThatFailsHalfwayIsReportedAndTheNextSaveRepairsIt) {
    setting.NX = setting.NY = 4;
    Bytes old = AsBytes(EncodeSetting(setting));
    old.resize(1000, 0xAB);
    Write(kSettingFileName, old);
    fs::permissions(File(kSettingFileName), fs::perms(0666));
    fs::permissions(dir_, fs::perms(0555));
    const std::vector<std::string> names = Names();
    setting.speed = 6;
    const Bytes now = AsBytes(EncodeSetting(setting));
    const std::string report = AsUnprivilegedUser([&] {
        std::string message;
        {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 100;
            std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                SaveSetting();
            } catch (const IoError& e) {
                message = e.what();
            }
            limit.rlim_cur = limit.rlim_max;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (!Contains(message, kSettingFileName) || !Contains(message, "書き込めません")) {
            return "unclear or no message: " + message;
        }
        Bytes cut = old;
        std::copy_n(now.begin(), 100, cut.begin());
        if (Read(kSettingFileName) != cut) return std::string("the cut write left a short file");
        SaveSetting();
        return std::string();
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Read(kSettingFileName), AsBytes(EncodeSetting(setting)));
}

// As root: the owner and group of a file survive the swap, and a link leads the save to the
// file at the end of its chain, a relative link read from the folder that holds it.
TEST_F(Folder, SaveThroughLinksWritesTheFileAtTheEndAndKeepsItsOwnerAndMode) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link under the folder → its text
        std::string file;  // where the chain ends, under the folder
        bool exists;
    };
    const std::string absolute = (dir_ / "store" / "hop").string();
    const Case cases[] = {
        {"no link", {}, kSettingFileName, true},
        {"a relative link into another folder",
         {{kSettingFileName, "store/real.dat"}},
         "store/real.dat",
         true},
        {"an absolute link to a relative one",
         {{kSettingFileName, absolute}, {"store/hop", "deeper/real.dat"}},
         "store/deeper/real.dat",
         true},
        {"a link to a file not made yet",
         {{kSettingFileName, "store/new.dat"}},
         "store/new.dat",
         false},
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        fs::create_directories(dir_ / "store" / "deeper");
        const fs::path file = dir_ / c.file;
        if (c.exists) {
            Write(c.file, Bytes(kSettingFileSize, 0xEE));
            if (root) {
                ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
            }
            fs::permissions(file, fs::perms(0640));
        }
        for (const auto& [link, text] : c.links) fs::create_symlink(text, dir_ / link);
        const FileState old = StateOf(file);
        std::vector<std::string> tree = Tree(dir_);
        if (!c.exists) {
            tree.push_back(c.file);
            std::sort(tree.begin(), tree.end());
        }

        setting.speed = 5;
        SaveSetting();
        const FileState now = StateOf(file);
        EXPECT_EQ(now.bytes, AsBytes(EncodeSetting(setting)));
        for (const auto& [link, text] : c.links) {
            std::error_code ec;  // read as empty when a plain file took the link's place
            EXPECT_EQ(fs::read_symlink(dir_ / link, ec), text) << link;
        }
        EXPECT_EQ(Tree(dir_), tree) << "no temporary file is left, none made beside a link";
        if (c.exists) {
            EXPECT_EQ(now.mode, fs::perms(0640));
            EXPECT_EQ(now.owner, old.owner);
            EXPECT_EQ(now.group, old.group);
        }
    }
}

TEST_F(Folder, SaveThroughALoopOfLinksIsRefusedAndChangesNothing) {
    fs::create_symlink("loop.dat", File(kSettingFileName));
    fs::create_symlink(kSettingFileName, File("loop.dat"));
    const std::string message = MessageOf<IoError>(SaveSetting);
    EXPECT_TRUE(Contains(message, kSettingFileName)) << message;
    EXPECT_TRUE(Contains(message, "シンボリックリンク")) << message;
    EXPECT_EQ(Names(), (std::vector<std::string>{kSettingFileName, "loop.dat"}));
    EXPECT_TRUE(fs::is_symlink(File(kSettingFileName)));
}

// The settings file's half-way failure is in tests/core/data_test.cpp; these are the other two.
TEST_F(Folder, SaveThatFailsHalfwayLeavesThePreviousFileWhole) {
    SavedGame game = SampleGame();
    struct Case {
        const char* name;
        std::function<void()> save;
        std::function<void()> change;
    };
    const Case cases[] = {
        {kGameFileName, [&game] { SaveGame(game); }, [&game] { game.steps = 999; }},
        {kScoreFileName, SaveHiScore, [] { hiScore.at(5, 5) = 999; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.save();
        const std::vector<std::string> names = Names();
        const Bytes old = Read(c.name);
        c.change();

        // Writes past 100 bytes fail with EFBIG, even for root, as a full disk fails them.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string message;
        try {
            c.save();
        } catch (const IoError& e) {
            message = e.what();
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_TRUE(Contains(message, c.name) && Contains(message, "書き込めません")) << message;
        EXPECT_EQ(Read(c.name), old);
        EXPECT_EQ(Names(), names) << "no temporary file is left";
    }
}

// A real full file system: a small tmpfs, where the machine lets us mount one.
TEST_F(Folder, SaveOnAFullDiskLeavesEveryFileWholeAndSaysTheDiskIsFull) {
    const fs::path mountPoint = dir_ / "disk";
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    }
    dataDir = mountPoint.string();
    TGameSetting stored;
    stored.NX = 4;
    stored.NY = 3;
    setting = stored;
    SavedGame game = SampleGame();
    SaveSetting();
    SaveGame(game);
    SaveHiScore();
    const Bytes settingFile = Read("disk/" + std::string(kSettingFileName));
    const Bytes gameFile = Read("disk/" + std::string(kGameFileName));
    const Bytes scoreFile = Read("disk/" + std::string(kScoreFileName));
    {
        std::ofstream filler(mountPoint / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 16 && filler.write(block.data(), 4096); ++i) filler.flush();
    }

    setting.speed = 6;
    game.steps = 5;
    hiScore.at(3, 3) = 9;
    for (const auto& [name, save] : std::vector<std::pair<std::string, std::function<void()>>>{
             {kSettingFileName, SaveSetting},
             {kGameFileName, [&game] { SaveGame(game); }},
             {kScoreFileName, SaveHiScore}}) {
        SCOPED_TRACE(name);
        const std::string message = MessageOf<IoError>(save);
        EXPECT_TRUE(Contains(message, name)) << message;
        EXPECT_TRUE(Contains(message, "ディスクの空き容量が足りません")) << message;
    }
    EXPECT_EQ(Read("disk/" + std::string(kSettingFileName)), settingFile);
    EXPECT_EQ(Read("disk/" + std::string(kGameFileName)), gameFile);
    EXPECT_EQ(Read("disk/" + std::string(kScoreFileName)), scoreFile);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(mountPoint)) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{kSettingFileName, "filler", kGameFileName,
                                              kScoreFileName}));
}

// ---- regressions from the fuzz targets ----

// The codec stored ¥ as "\" and ‾ as "~", so a chosen file was saved as the name of another.
TEST_F(Folder, LookAlikeCharactersOutsideCodePage932AreRefusedNotStoredAsOthers) {
    setting.imageFile.AssignUtf8("/pictures/cat.bmp");
    const ShortString before = setting.imageFile;
    for (const char* path : {"/pictures/¥100.bmp", "/pictures/‾.bmp", "/pictures/a〜b.bmp",
                             "/pictures/‖.bmp", "/pictures/−1.bmp", "/pictures/¢£¬.bmp"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(setting.imageFile.AssignUtf8(path), EncodingError);
        EXPECT_EQ(setting.imageFile.bytes, before.bytes);
        EXPECT_THROW(DirOptions({std::string("-d=") + path}), EncodingError);
    }
    // Their look-alikes inside the code page still go through unchanged.
    for (const char* path : {"C:\\pictures\\～.bmp", "/pictures/∥－￠￡￢.bmp"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(path)), path);
    }
}

}  // namespace
}  // namespace plavendo
