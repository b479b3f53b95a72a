// The platform's code-page conversions, in their Windows calling shape.
#include "platform/api/Text.h"

#include <string>

#include <gtest/gtest.h>

using platform::CP_ACP;
using platform::MultiByteToWideChar;
using platform::WideCharToMultiByte;

// Checks the UTF-8 and UTF-16 conversions by asking for a length with a null buffer, then
// converting into a real one and expecting the same count. A source length of -1 reads up to the
// terminator and counts it, while an explicit length adds none. Failures answer 0.
TEST(PlatformText, MultiByteToWideCharSizesAndLengths) {
    const char* text = "\xC3\xA9t\xC3\xA9"; // five bytes, three characters
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 4) << "terminator counted";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 3, nullptr, 0), 2) << "no terminator";

    char16_t wide[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 3, wide, 4), 2);
    // Only two units were written, so the third still holds its u'x' filler.
    EXPECT_EQ(std::u16string(wide, 3), u"\u00E9tx") << "nothing past the converted units";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 4), 4);
    EXPECT_EQ(std::u16string(wide), u"\u00E9t\u00E9");
}

TEST(PlatformText, WideCharToMultiByteSizesAndLengths) {
    const char16_t* text = u"\u20ACa";
    // Three bytes for the euro sign, one for the letter, one for the terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 5);
    char narrow[5];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, 5, nullptr, nullptr), 5);
    // The letter is spelt \x61 because a plain 'a' would be read as another hex digit of \xAC.
    EXPECT_STREQ(narrow, "\xE2\x82\xAC\x61");
}

TEST(PlatformText, FailuresGiveZero) {
    char16_t wide[8];
    char narrow[8];
    bool used = false;
    // Eight letters and the terminator need nine units.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdefgh", -1, wide, 8), 0) << "too small";
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", -1, wide, 8), 0) << "unknown code page";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", 0, wide, 8), 0) << "empty source";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, wide, 8), 0) << "null source";
    // Three times three bytes plus the terminator make ten, over the eight available.
    EXPECT_EQ(
        WideCharToMultiByte(CP_ACP, 0, u"\u20AC\u20AC\u20AC", -1, narrow, 8, nullptr, nullptr), 0)
        << "too small";
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a", -1, narrow, 8, "?", &used), 0)
        << "UTF-8 has no default character";
}
