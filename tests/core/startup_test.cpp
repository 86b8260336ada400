// Start-up: splitting the command line, the -d= options, the data folder and default media.
#include "core/startup.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/catalogue.h"
#include "core/errors.h"

namespace plavendo {
namespace {

namespace fs = std::filesystem;
using Params = std::vector<std::string>;

// A quote only switches grouping on or off and is dropped; it does not end a parameter, so a"b c"d
// comes out as the one parameter ab cd. Quotes with nothing between them still make an empty
// parameter, blanks alone make none, and a quote never closed groups up to the end of the line.
TEST(SplitCommandLine, BlanksSplitAndQuotesGroup) {
    const std::pair<const char*, Params> cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b", {"a", "b"}},
        {"  a \t  b  ", {"a", "b"}},
        {"\"-d=C:\\My Games\" x", {"-d=C:\\My Games", "x"}},
        {"-d=\"C:\\My Games\"", {"-d=C:\\My Games"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" x", {"", "x"}},
        {"\"open to the end", {"open to the end"}},
        {"-d=花 表", {"-d=花", "表"}},
    };
    for (const auto& [line, params] : cases) EXPECT_EQ(SplitCommandLine(line), params) << line;
}

TEST(DirOptions, OnlyExactLowercaseDashDEqualsCounts) {
    // Three of the eight count, in the order given. A bare -d= is kept as an empty folder name,
    // not dropped.
    const Params params{"-D=X", "/d=X", "d=X", "-dX", "-d=first", "--d=X", "-d=", "-d=second"};
    EXPECT_EQ(DirOptions(params), (Params{"first", "", "second"}));
    EXPECT_TRUE(DirOptions({}).empty());
}

// The limit counts bytes of the stored text after -d=, where a Japanese character takes two, not
// the three of UTF-8. With 98 letters, 表 fills bytes 99 and 100 and fits; with 99 it would need
// byte 101, so only its first half is kept, and that reads back as U+FFFD.
TEST(DirOptions, CutsAfterTheHundredthByteOfTheStoredText) {
    const std::string a98(98, 'a');
    const std::string a99(99, 'a');
    struct Case {
        std::string param;
        std::string dir;
    };
    const Case cases[] = {
        {"-d=" + std::string(120, 'x'), std::string(100, 'x')},
        {"-d=" + a98 + "表", a98 + "表"},      // two bytes: exactly 100
        {"-d=" + a99 + "表", a99 + "\uFFFD"},  // the cut falls inside the character
        {"-d=" + std::string(100, 'x'), std::string(100, 'x')},
    };
    for (const Case& c : cases) EXPECT_EQ(DirOptions({c.param}), Params{c.dir});

    // 50 double-byte characters are 100 bytes, though only 50 characters.
    std::string wide;
    // 60 characters make 120 stored bytes; the cut at 100 falls between two characters, so exactly
    // 50 come back and no U+FFFD follows them.
    for (int i = 0; i < 60; ++i) wide += "花";
    std::string fifty;
    for (int i = 0; i < 50; ++i) fifty += "花";
    EXPECT_EQ(DirOptions({"-d=" + wide}), Params{fifty});
}

TEST(DirOptions, RefusesAFolderWithNoStoredForm) {
    // The é cannot be written in the stored text's encoding. This throws, unlike a character
    // halved by the cut, which is replaced.
    EXPECT_THROW(DirOptions({"-d=caf\u00E9"}), EncodingError);
    EXPECT_EQ(DirOptions({"caf\u00E9", "-d=x"}), Params{"x"});  // other parameters never matter
}

TEST(FindInfoRequest, OnlyTheExactOptionsCountAndTheFirstDecides) {
    using enum InfoRequest;
    // Each parameter is compared whole, so --version=1 and other spellings ask for nothing, and
    // -d=--version is a folder option.
    const std::pair<Params, InfoRequest> cases[] = {
        {{}, None},
        {{"-d=x", "game"}, None},
        {{"--version"}, Version},
        {{"--help"}, Help},
        {{"-d=missing", "--version"}, Version},  // answered before any folder is entered
        {{"--help", "--version"}, Help},
        {{"--version", "--help"}, Version},
        {{"-version", "--Version", "-v", "--version=1", "-h", "-help", "--HELP", "/?"}, None},
        {{"-d=--version"}, None},
    };
    for (const auto& [params, request] : cases) {
        EXPECT_EQ(FindInfoRequest(params), request) << ::testing::PrintToString(params);
    }
}

TEST(InfoText, VersionIsTheProjectsAndHelpListsEveryOption) {
    // The macro has to be a quoted string literal, since it is joined to the literals on both
    // sides at compile time.
    EXPECT_EQ(InfoText(InfoRequest::Version), "plavendo " PLAVENDO_EXPECTED_VERSION "\n");
    const std::string help = InfoText(InfoRequest::Help);
    EXPECT_TRUE(help.starts_with("使い方: plavendo ")) << help;
    EXPECT_TRUE(help.ends_with("\n"));
    for (const char* option : {"-d=フォルダ", "--version", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(InfoText(InfoRequest::None), "");
}

// The variables the C library picks the language of messages from, set for one test and put
// back as they were (set or not) after it.
class LocaleEnvironment : public ::testing::Test {
protected:
    // Set and TearDown match values to names by position, so this order has to stay that of Set's
    // parameters, and the 3 in Set's loop has to follow the length.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The flag keeps a variable that was unset apart from one set to the empty text. The
            // value is copied because a later setenv may invalidate the pointer getenv gave.
            saved_.emplace_back(value != nullptr, value ? value : "");
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) Put(kNames[i], saved_[i]);
    }

    // nullptr unsets the variable.
    static void Set(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (std::size_t i = 0; i < 3; ++i)
            Put(kNames[i], {values[i] != nullptr, values[i] ? values[i] : ""});
    }

private:
    // The flag alone decides between setting and unsetting: {true, ""} leaves the variable present
    // but empty, a case the tests below rely on.
    static void Put(const char* name, const std::pair<bool, std::string>& value) {
        if (value.first)
            setenv(name, value.second.c_str(), 1);
        else
            unsetenv(name);
    }

    std::vector<std::pair<bool, std::string>> saved_;
};

TEST_F(LocaleEnvironment, TheFirstOfLcAllLcMessagesAndLangThatIsSetDecides) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        bool japanese;
    };
    // The first variable that is set and not empty decides alone: LC_ALL=C gives English even with
    // a Japanese LANG. The language has to be ja as a whole word, with or without a country and a
    // character set, so jam_XX does not count.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "ja_JP.UTF-8", true},
        {nullptr, nullptr, "ja", true},
        {nullptr, nullptr, "ja_JP.eucJP", true},
        {nullptr, nullptr, "C", false},
        {nullptr, nullptr, "POSIX", false},
        {nullptr, nullptr, "C.UTF-8", false},
        {nullptr, nullptr, "jam_XX", false},
        {"C", nullptr, "ja_JP.UTF-8", false},
        {"ja_JP.UTF-8", "C", "C", true},
        {"", nullptr, "ja_JP.UTF-8", true},  // an empty one is passed over
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", false},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", true},
    };
    for (const Case& c : cases) {
        Set(c.all, c.messages, c.lang);
        const std::string shown = ::testing::PrintToString(std::vector<std::string>{
            c.all ? c.all : "-", c.messages ? c.messages : "-", c.lang ? c.lang : "-"});
        EXPECT_EQ(EnvironmentIsJapanese(), c.japanese) << shown;
        // No translator means the texts stay in Japanese, the language they are written in.
        EXPECT_EQ(CommandLineTranslator() == nullptr, c.japanese) << shown;
    }
}

TEST_F(LocaleEnvironment, HelpIsInTheEnvironmentsLanguageAndTheVersionTheSameInBoth) {
    Set(nullptr, nullptr, "ja_JP.UTF-8");
    EXPECT_EQ(InfoText(InfoRequest::Help, CommandLineTranslator()), InfoText(InfoRequest::Help));
    // Taken while the environment is Japanese, to be compared at the end with the version text
    // made in the English one.
    const std::string version = InfoText(InfoRequest::Version, CommandLineTranslator());

    Set("C", nullptr, "ja_JP.UTF-8");
    const std::string help = InfoText(InfoRequest::Help, CommandLineTranslator());
    EXPECT_TRUE(help.starts_with("Usage: plavendo [-d=FOLDER]... [--version] [--help]\n")) << help;
    EXPECT_TRUE(help.ends_with(".\n")) << help;
    // The blanks around each option match its own entry in the list; the usage line, where the
    // options stand in brackets, cannot satisfy the search.
    for (const char* option : {"  -d=FOLDER ", "  --version ", "  --help "}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(InfoText(InfoRequest::Version, CommandLineTranslator()), version);
}

// Runs each test in a fresh folder and puts the working directory and dataDir back.
class DirOptionsOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        savedCwd_ = fs::current_path();
        savedDataDir_ = dataDir;
        // mkdtemp writes the name it chose over the six X's, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/plavendo-startup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // current_path gives a path with symbolic links resolved. Where /tmp is itself a link, the
        // comparisons in the tests would fail without this.
        root_ = fs::canonical(pattern);
    }
    void TearDown() override {
        // The working directory is moved out of the folder before the folder is deleted.
        fs::current_path(savedCwd_);
        dataDir = savedDataDir_;
        fs::remove_all(root_);
    }

    // u8string gives char8_t units, while dataDir is a plain std::string; the bytes are copied
    // over unchanged.
    static std::string Utf8(const fs::path& p) {
        const std::u8string s = p.u8string();
        return std::string(s.begin(), s.end());
    }

    fs::path root_;

private:
    fs::path savedCwd_;
    std::string savedDataDir_;
};

TEST_F(DirOptionsOnDisk, EachFolderIsTakenFromTheOneBefore) {
    fs::create_directories(root_ / "PUZ" / "SUB");
    // SUB is found only because PUZ has been entered by then. -D=elsewhere is no option; if it
    // were taken as one, the missing folder would raise an error.
    ApplyDirOptions({"-d=" + Utf8(root_ / "PUZ"), "-D=elsewhere", "-d=SUB"});
    EXPECT_EQ(fs::current_path(), root_ / "PUZ" / "SUB");
    EXPECT_EQ(dataDir, Utf8(root_ / "PUZ" / "SUB"));
    EXPECT_EQ(DataFile("score.dat"), root_ / "PUZ" / "SUB" / "score.dat");
}

TEST_F(DirOptionsOnDisk, WithoutOptionsTheDataFolderIsTheCurrentOne) {
    fs::current_path(root_);
    ApplyDirOptions({"/d=x", "game"});
    EXPECT_EQ(dataDir, Utf8(root_));
}

TEST_F(DirOptionsOnDisk, JapaneseFolderNamesSurviveTheStoredForm) {
    const fs::path folder = root_ / fs::path(u8"表示/表");
    fs::create_directories(folder);
    fs::current_path(root_);
    // A relative path of two levels goes into the stored form and back, and has to name the same
    // folder on disk afterwards.
    ApplyDirOptions({"-d=表示/表"});
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_EQ(dataDir, Utf8(folder));
}

TEST_F(DirOptionsOnDisk, AFolderThatCannotBeEnteredIsNamedAndCreatesNothing) {
    fs::create_directories(root_ / "PUZ");
    fs::current_path(root_);
    // A marker: PUZ can be entered and only the second folder fails, so finding this value
    // unchanged shows that dataDir is set only after every folder has been entered.
    dataDir = "before";
    // Caught by hand rather than with EXPECT_THROW, so that both the Japanese message and its
    // English form can be looked at.
    try {
        ApplyDirOptions({"-d=PUZ", "-d=missing フォルダ"});
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("「missing フォルダ」"), std::string::npos)
            << e.what();
        EXPECT_EQ(e.text().Shown(&EnglishText),
                  "Cannot enter the folder “missing フォルダ”: No such file or folder");
    }
    EXPECT_EQ(dataDir, "before");
    EXPECT_FALSE(fs::exists(root_ / "PUZ" / "missing フォルダ"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "PUZ"), fs::directory_iterator{}), 0);
}

TEST_F(DirOptionsOnDisk, AnUnstorableFolderChangesNothing) {
    fs::create_directories(root_ / "PUZ");
    fs::current_path(root_);
    // PUZ exists, yet it is not entered: all options are converted before the first change of
    // folder, so one that cannot be stored stops the whole call.
    EXPECT_THROW(ApplyDirOptions({"-d=PUZ", "-d=caf\u00E9"}), EncodingError);
    EXPECT_EQ(fs::current_path(), root_);
}

// Both folders the game writes temporary files into are cleared of those whose writer is gone.
TEST_F(DirOptionsOnDisk, LeftoverTemporaryFilesGoFromTheDataAndCacheFolders) {
    // The child ends at once, which gives a process number that was real and is now free. _Exit
    // keeps it from running the test program's exit handlers or flushing its buffers. The waitpid
    // matters too: until it is collected, an ended child still holds its number.
    const pid_t gone = ::fork();
    if (gone == 0) std::_Exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The number after the first dot is the writer's process. The same ending with this test's own
    // number stands for a write still going on.
    const std::string stale = "." + std::to_string(gone) + ".0.tmp";
    const std::string running = "." + std::to_string(::getpid()) + ".0.tmp";
    const fs::path cache = root_ / "cache" / "plavendo";
    fs::create_directories(cache);
    fs::create_directories(root_ / "data");
    const std::vector<fs::path> removed = {root_ / "data" / ("game.dat" + stale),
                                           cache / ("solver-4x4-15.tables" + stale)};
    // The last of these has no temporary ending: finished tables stay, whoever wrote them.
    const std::vector<fs::path> kept = {root_ / "data" / ("score.dat" + running),
                                        cache / ("solver-4x4-15.tables" + running),
                                        cache / "solver-4x4-15.tables"};
    for (const auto& files : {removed, kept})
        for (const fs::path& file : files) std::ofstream(file) << "x";

    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    // Copied before setenv replaces the variable; afterwards savedXdg is only tested for null. The
    // fixture does not restore this variable, so the test does it itself.
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    dataDir = Utf8(root_ / "data");
    RemoveLeftoverTempFiles();
    if (savedXdg)
        ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");

    for (const fs::path& file : removed) EXPECT_FALSE(fs::exists(file)) << file;
    for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

// Keeps dataDir and mediaDir for one test.
class DefaultPaths : public ::testing::Test {
protected:
    void SetUp() override {
        savedData_ = dataDir;
        savedMedia_ = mediaDir;
    }
    void TearDown() override {
        dataDir = savedData_;
        mediaDir = savedMedia_;
    }

private:
    std::string savedData_, savedMedia_;
};

TEST_F(DefaultPaths, FilesLieInTheDataAndMediaFolders) {
    dataDir = "/games/表";
    EXPECT_EQ(DataFile("Plavendo.dat"), fs::path(u8"/games/表/Plavendo.dat"));
    EXPECT_EQ(DefaultImageFile(), "/games/表/images/花.bmp");

    dataDir = "/";  // a root keeps its one separator
    EXPECT_EQ(DefaultImageFile(), "/images/花.bmp");

    // An empty mediaDir selects the fixed Windows paths; any folder set there gives other file
    // names, bgm.mid and fanfare.wav.
    mediaDir.clear();
    EXPECT_EQ(DefaultBGMFile(), "C:\\WINDOWS\\MEDIA\\TOWN.MID");
    EXPECT_EQ(DefaultSoundFile(), "C:\\WINDOWS\\MEDIA\\TADA.WAV");
    mediaDir = "/usr/share/plavendo";
    EXPECT_EQ(DefaultBGMFile(), "/usr/share/plavendo/bgm.mid");
    EXPECT_EQ(DefaultSoundFile(), "/usr/share/plavendo/fanfare.wav");
}

}  // namespace
}  // namespace plavendo
