#include "framework/util/KrStrings.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

std::string narrowOf(const char16_t* wide) {
    std::unique_ptr<char[]> narrow(KrStrings::ConvertWideToChar(wide));
    return narrow.get();
}

std::u16string wideOf(const char* narrow) {
    std::unique_ptr<char16_t[]> wide(KrStrings::ConvertCharToWide(narrow));
    return wide.get();
}

} // namespace

TEST(KrStringsIntToChar, FormatsAndCutsToNineCharacters) {
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {42, "42"},
        {-1, "-1"},
        {0, "0"},
        {123456789, "123456789"},
        {1234567890, "123456789"},
        {-99999999, "-99999999"},
        {INT_MIN, "-21474836"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<char[]> text(KrStrings::intToChar(c.value));
        EXPECT_STREQ(text.get(), c.text) << c.value;
    }
}

TEST(KrStringsSplit, PiecesBetweenDelimiters) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {",a", {"", "a"}},
        {"", {}},
        {"a\nb, c", {"a\nb", " c"}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(KrStrings::split(c.text, ','), ElementsAreArray(c.pieces)) << c.text;
    }
}

TEST(KrStringsSplit, AppendsToTheGivenListAndReturnsIt) {
    std::vector<std::string> out{"kept"};
    std::vector<std::string>& result = KrStrings::split("x;y", ';', out);
    EXPECT_EQ(&result, &out);
    EXPECT_THAT(out, ElementsAre("kept", "x", "y"));
}

TEST(KrStringsReplaceAll, ReplacesLeftToRightAndDropsOneTrailingSpace) {
    const struct {
        std::string text, from, to, expected;
    } cases[] = {
        {"banana", "a", "b", "bbnbnb"},
        {"aaaa", "aa", "a", "aa"}, // no overlap, no rescan of the inserted text
        {"aa", "a", "aa", "aaaa"}, // the inserted text is not searched again
        {"ab ", "x", "y", "ab"},   // the space goes though nothing was replaced
        {"ab  ", "x", "y", "ab "}, // only one space goes
        {"x", "x", " ", ""},       // the inserted space is the trailing one
        {"", "x", "y", ""},
        {"a b", " ", "_", "a_b"},
        {"abc", "abc", "", ""},
        {"ab ", "", "y", "ab"}, // an empty from replaces nothing
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        KrStrings::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << "'" << c.text << "' '" << c.from << "' -> '" << c.to << "'";
    }
}

TEST(KrStringsWidelen, CountsUnitsBeforeTheTerminator) {
    EXPECT_EQ(KrStrings::widelen(nullptr), 0);
    EXPECT_EQ(KrStrings::widelen(u""), 0);
    EXPECT_EQ(KrStrings::widelen(u"abc"), 3);
    EXPECT_EQ(KrStrings::widelen(u"\U0001F600"), 2); // a surrogate pair is two units
}

TEST(KrStringsConvert, NarrowTextsRoundTripThroughUtf16) {
    const struct {
        const char* narrow;
        std::u16string wide;
    } cases[] = {
        {"", u""},
        {"textures/block.png", u"textures/block.png"},
        {"Gr\xC3\xBC\xC3\x9F\x65", u"Gr\u00FC\u00DFe"}, // two-byte forms
        {"\xE2\x82\xAC 5", u"\u20AC 5"},                // a three-byte form
        {"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
        {"\xF0\x9F\x98\x80!", u"\U0001F600!"}, // a surrogate pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wideOf(c.narrow), c.wide) << c.narrow;
        EXPECT_EQ(narrowOf(c.wide.c_str()), c.narrow) << c.narrow;
    }
}

TEST(KrStringsConvert, WideToCharHoldsThreeBytesPerUnit) {
    // Every unit here needs three bytes; a result sized at one byte per unit
    // would overflow or come back cut.
    std::u16string euros(100, u'\u20AC');
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        expected += "\xE2\x82\xAC";
    }
    EXPECT_EQ(narrowOf(euros.c_str()), expected);

    // Lone surrogates are the worst case: three bytes of U+FFFD each.
    const char16_t lone[] = {0xDC00, 0xD800, 0};
    EXPECT_EQ(narrowOf(lone), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(KrStringsConvert, NullWideTextGivesANewEmptyText) {
    std::unique_ptr<char[]> narrow(KrStrings::ConvertWideToChar(nullptr));
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow[0], '\0');
}

TEST(KrStringsConvert, MalformedNarrowBytesBecomeReplacementCharacters) {
    // Each bad byte becomes one unit, so the wide buffer still suffices.
    EXPECT_EQ(wideOf("a\xFF\xC3"), u"a\uFFFD\uFFFD");
}
