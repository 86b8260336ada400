// The CP932 codec: round trips of the bytes Windows paths rely on, refusal, and broken input.
#include "core/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/errors.h"

namespace plavendo {
namespace {

TEST(Cp932, RoundTripsTheStoredBytes) {
    const std::pair<const char*, std::string> cases[] = {
        {"", ""},
        {"C:\\WINDOWS\\MEDIA\\TOWN.MID~", "C:\\WINDOWS\\MEDIA\\TOWN.MID~"},
        // The second byte of 表 is 0x5C, the path separator: it must stay inside the character.
        {"\\表\\", "\\\x95\x5C\\"},
        {"×", "\x81\x7E"},
        {"\u3000", "\x81\x40"},
        {"images/花.bmp", "images/\x89\xD4.bmp"},
        {"ｺﾞ", "\xBA\xDE"},  // half-width katakana are single bytes
        {"①", "\x87\x40"},   // NEC extension
    };
    for (const auto& [utf8, cp932] : cases) {
        EXPECT_EQ(Utf8ToCp932(utf8), cp932) << utf8;
        EXPECT_EQ(Cp932ToUtf8(cp932), utf8) << utf8;
    }
}

TEST(Cp932, RefusesACharacterOutsideTheCodePageAndNamesTheText) {
    for (const char* text : {"ok\u00E9", "绿", "🎵.mid"}) {
        try {
            Utf8ToCp932(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const EncodingError& e) {
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    }
}

TEST(Cp932, RefusesMalformedUtf8) {
    EXPECT_THROW(Utf8ToCp932("a\xFF"), EncodingError);
    EXPECT_THROW(Utf8ToCp932("\xE8\x8A"), EncodingError);  // truncated sequence
}

TEST(Cp932, BrokenBytesDecodeToReplacementAndKeepTheRest) {
    // A lead byte left alone at the end by a cut.
    EXPECT_EQ(Cp932ToUtf8("ab\x95"), "ab\uFFFD");
    EXPECT_EQ(Cp932ToUtf8("\x89"), "\uFFFD");
    // A lead byte followed by a byte that cannot be a trail byte, inside the text.
    EXPECT_EQ(Cp932ToUtf8("\x89\x0A"
                          "\x89\xD4"),
              "\uFFFD\n花");
    // 0xFD..0xFF are no characters in code page 932.
    EXPECT_EQ(Cp932ToUtf8("x\xFFy"), "x\uFFFDy");
}

}  // namespace
}  // namespace plavendo
