// Texts kept as their Japanese source and shown later in a language: the filling of values, the
// English catalogue's table, and the core's own messages read through it.
#include "core/text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/formats.h"
#include "core/puzzle_code.h"

namespace plavendo {
namespace {

TEST(Filled, PutsEachValueWhereItsNumberStands) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* filled;
    };
    const Case cases[] = {
        {"%1 and %2", {"a", "b"}, "a and b"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1, %1 again", {"x"}, "x, x again"},
        {"100%%", {}, "100%"},
        {"%%1 is not %1", {"v"}, "%1 is not v"},
        {"a lone % and %0 and %x stay", {"v"}, "a lone % and %0 and %x stay"},
        {"ends in %", {}, "ends in %"},
        {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
        // A value is put in as it is: a "%2" inside it is no place for another value.
        {"%1 %2", {"%2", "z"}, "%2 z"},
        {"盤 %1 の外", {"3 × 3"}, "盤 3 × 3 の外"},
    };
    for (const Case& c : cases) EXPECT_EQ(Filled(c.pattern, c.values), c.filled) << c.pattern;
}

// A catalogue of its own, so that these cases hold whatever the game's English says.
std::string TestEnglish(const char* context, const char* source) {
    if (std::strcmp(context, "test") != 0) return source;
    if (std::strcmp(source, "%1 の %2") == 0) return "%2 of %1";
    if (std::strcmp(source, "理由: %1") == 0) return "Reason: %1";
    if (std::strcmp(source, "見つかりません") == 0) return "Not found";
    return source;
}

TEST(Text, ShowsItsSourceOrItsTranslationWithTheValuesInTheirPlaces) {
    const Text reordered = Tr("test", "%1 の %2").With("盤").With(42);
    EXPECT_EQ(reordered.Shown(), "盤 の 42");
    EXPECT_EQ(reordered.Shown(&TestEnglish), "42 of 盤");
    EXPECT_STREQ(reordered.context(), "test");
    EXPECT_STREQ(reordered.source(), "%1 の %2");

    // A value that is itself a text is shown in the same language; a plain value never is.
    const Text nested = Tr("test", "理由: %1").With(Tr("test", "見つかりません"));
    EXPECT_EQ(nested.Shown(), "理由: 見つかりません");
    EXPECT_EQ(nested.Shown(&TestEnglish), "Reason: Not found");
    const Text plain = Tr("test", "理由: %1").With("見つかりません");
    EXPECT_EQ(plain.Shown(&TestEnglish), "Reason: 見つかりません");

    const Text value = std::string("見つかりません");
    EXPECT_EQ(value.Shown(&TestEnglish), "見つかりません");
    EXPECT_EQ(value.source(), nullptr);
    // Values given to a kept text one call at a time go in order too; a sign stays with its number.
    Text kept = Tr("test", "%1 の %2");
    kept.With(-7).With(Text("x"));
    EXPECT_EQ(kept.Shown(&TestEnglish), "x of -7");
}

TEST(EnglishText, FindsATextByContextAndSourceAndGivesTheSourceOtherwise) {
    EXPECT_EQ(EnglishText("puzzle code", "問題コードが空です"), "The puzzle code is empty");
    EXPECT_EQ(EnglishText("puzzle code", "どこにもない文"), "どこにもない文");
    // The same source under another context is another text.
    EXPECT_EQ(EnglishText("files", "問題コードが空です"), "問題コードが空です");
    EXPECT_EQ(EnglishText("", ""), "");
}

TEST(EnglishText, EveryEntryIsFoundAndKeepsItsSourcesPlaceholders) {
    ASSERT_GT(kEnglishCatalogueSize, 0u);
    const std::regex placeholder("%[1-9]");
    auto placeholders = [&](const char* text) {
        std::multiset<std::string> found;
        for (auto it = std::cregex_iterator(text, text + std::strlen(text), placeholder);
             it != std::cregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    for (std::size_t i = 0; i < kEnglishCatalogueSize; ++i) {
        const CatalogueEntry& e = kEnglishCatalogue[i];
        EXPECT_EQ(EnglishText(e.context, e.source), e.english) << e.context << ": " << e.source;
        EXPECT_EQ(placeholders(e.english), placeholders(e.source))
            << e.context << ": " << e.source << " -> " << e.english;
    }
}

// The core's messages keep their Japanese in what(), and read in English with every value in
// place, nested reasons too.
TEST(CoreErrorsInEnglish, AFileErrorNamesThePathAndTheSystemsReason) {
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "plavendo-no-such-folder" / "game.dat";
    try {
        ReadFilePrefix(missing, 16);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ファイル「" + missing.string() +
                      "」を読み込めません: ファイルまたはフォルダーが見つかりません");
        EXPECT_EQ(e.text().Shown(&EnglishText),
                  "Cannot read the file “" + missing.string() + "”: No such file or folder");
    }
    EXPECT_EQ(SystemErrorText(EIO).Shown(&EnglishText), "Input/output error (errno 5)");
    EXPECT_EQ(SystemErrorText(EIO).Shown(), "入出力エラー (errno 5)");
}

TEST(CoreErrorsInEnglish, APuzzleCodeErrorAndASavedGameErrorCarryTheirValues) {
    const std::string body = "P3300";
    try {
        ReadPuzzleCode(body + PuzzleCodeCheck(body));
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "問題コードの長さが合いません: 6 文字 (3 × 3 の盤は 9 文字)");
        EXPECT_EQ(e.text().Shown(&EnglishText),
                  "The puzzle code has the wrong length: 6 characters (a 3 × 3 board takes 9)");
    }
    const std::vector<std::uint8_t> shortFile(10);
    try {
        DecodeGame(shortFile);
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(),
                     "保存されたゲームのファイルが壊れています: 10 バイトしかありません (820 "
                     "バイト必要です)");
        EXPECT_EQ(e.text().Shown(&EnglishText),
                  "The saved game's file is damaged: It has only 10 bytes (820 are needed)");
    }
}

}  // namespace
}  // namespace plavendo
