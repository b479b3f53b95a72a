// The platform's folder search and current folder.
#include "platform/api/Files.h"

#include "platform/api/Text.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

std::u16string wide(const std::string& narrow) {
    char16_t buffer[4096];
    int units =
        platform::MultiByteToWideChar(platform::CP_ACP, 0, narrow.c_str(), -1, buffer, 4096);
    return units > 0 ? std::u16string(buffer) : std::u16string();
}

std::string narrow(const char16_t* text) {
    char buffer[4096];
    int bytes = platform::WideCharToMultiByte(platform::CP_ACP, 0, text, -1, buffer, 4096, nullptr,
                                              nullptr);
    // The substitute equals none of the expected names, so a failed conversion shows up as a
    // mismatch.
    return bytes > 0 ? std::string(buffer) : std::string("<unconvertible>");
}

// Every name a search for pattern finds, in the order found.
std::vector<std::string> found(const std::string& pattern) {
    std::vector<std::string> names;
    platform::FindData data;
    platform::SearchHandle search = platform::FindFirstFileW(wide(pattern).c_str(), &data);
    // A failed search has no handle to close and counts as finding nothing.
    if (search == platform::INVALID_HANDLE_VALUE) {
        return names;
    }
    // The first call has already filled in an entry, so it is used before the next one is asked
    // for.
    do {
        names.push_back(narrow(data.cFileName));
    } while (platform::FindNextFileW(search, &data));
    EXPECT_TRUE(platform::FindClose(search));
    return names;
}

} // namespace

TEST(PlatformFiles, SearchFindsDotEntriesFirstThenTheFolder) {
    TempFolder folder;
    folder.Write("a.txt", "");
    folder.Write("noext", "");
    folder.Write("[x]y", "");
    // The name holds é as UTF-8 bytes, which checks the conversion in both directions.
    folder.Write("\xC3\xA9t\xC3\xA9.txt", "");
    folder.MakeFolder("sub");

    std::vector<std::string> all = found(folder.Path() + "\\*.*");
    // Guards the step to begin() + 2 below, which would be undefined on a shorter list.
    ASSERT_GE(all.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(all.begin(), all.begin() + 2), ElementsAre(".", ".."));
    // The pattern *.* must also find names without a dot, such as "noext" and "sub".
    EXPECT_THAT(all, UnorderedElementsAre(".", "..", "a.txt", "noext", "[x]y",
                                          "\xC3\xA9t\xC3\xA9.txt", "sub"));
    EXPECT_EQ(found(folder.Path() + "/*").size(), all.size()) << "slash and * alike";

    EXPECT_THAT(found(folder.Path() + "/*.txt"),
                UnorderedElementsAre("a.txt", "\xC3\xA9t\xC3\xA9.txt"));
    EXPECT_THAT(found(folder.Path() + "\\?oext"), ElementsAre("noext"));
    EXPECT_THAT(found(folder.Path() + "\\[x]*"), ElementsAre("[x]y")) << "[ is no wildcard";
}

TEST(PlatformFiles, SearchFailsWithoutAMatchOrAFolder) {
    TempFolder folder;
    folder.Write("a.txt", "");
    // No match, no such folder, and a path that ends without a name to look for: each fails
    // outright instead of returning an empty search.
    for (const std::string& pattern :
         {folder.Path() + "/*.png", folder.File("missing") + "\\*.*", folder.Path() + "/"}) {
        platform::FindData data;
        EXPECT_EQ(platform::FindFirstFileW(wide(pattern).c_str(), &data),
                  platform::INVALID_HANDLE_VALUE)
            << pattern;
    }
}

TEST(PlatformFiles, CurrentDirectoryWithItsSizeRule) {
    std::u16string expected = wide(std::filesystem::current_path().string());
    // One more than the length, for the terminator. A call with too little room returns this size,
    // while a successful one returns the length without it: for "/tmp" that would be 5 and 4.
    auto needed = static_cast<std::uint32_t>(expected.size() + 1);
    EXPECT_EQ(platform::GetCurrentDirectoryW(0, nullptr), needed);

    // Any path needs at least one character and a terminator, so one unit is always too small.
    char16_t small[1] = {u'x'};
    EXPECT_EQ(platform::GetCurrentDirectoryW(1, small), needed) << "too small: size needed";
    EXPECT_EQ(small[0], u'x') << "nothing written";

    std::u16string buffer(needed, u'x');
    EXPECT_EQ(platform::GetCurrentDirectoryW(needed, buffer.data()), needed - 1);
    // Compared through c_str because the buffer also holds the terminator as its last unit.
    EXPECT_EQ(buffer.c_str(), expected);
}
