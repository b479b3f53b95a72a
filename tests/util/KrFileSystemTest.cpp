/*
 * Pins down what the KrFileSystem functions give back for ordinary and edge-case input. The name,
 * extension and normalize tests work on plain strings, while the read, folder and free-space tests
 * build real files in a TempFolder of their own, so none depends on what another left on disk.
 * Several tests walk a table of cases and print the input beside a mismatch. A refused call has to
 * show in its result: empty text with one line on standard output, a null pointer, false or -1,
 * depending on the function.
 */
#include "framework/util/KrFileSystem.h"

#include "tests/support/TempFolder.h"
#include "tests/util/FileTestHelpers.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

TEST(KrFileSystemNames, GetFileNameTakesTheTextAfterTheLastSeparator) {
    // Both slashes count and the later one wins: in a/b\c the backslash comes last, so the name is
    // c. A path ending in a separator has an empty name.
    const struct {
        const char *path, *name;
    } cases[] = {
        {"textures/block.png", "block.png"},
        {"a/b\\c", "c"},
        {"name", "name"},
        {"dir/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(take(KrFileSystem::GetFileName(c.path)), c.name) << c.path;
    }
}

TEST(KrFileSystemNames, GetFileExtensionTakesTheTextAfterTheLastDot) {
    // With no dot past the first character the result is simply the text from the second character
    // on, which is why .png gives png but name gives ame. Upper case is kept, so callers comparing
    // extensions must allow for JPG as well as jpg.
    const struct {
        const char *path, *extension;
    } cases[] = {
        {"textures/background.jpg", "jpg"},
        {"../x.png", "png"},
        {"a.tar.gz", "gz"},
        {"file.", ""},
        {"photo.JPG", "JPG"},
        {"data.old/readme", "old/readme"}, // the search passes separators
        {".png", "png"},                   // no dot after the first character
        {"name", "ame"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(take(KrFileSystem::GetFileExtension(c.path)), c.extension) << c.path;
    }
}

TEST(KrFileSystemReadString, GivesLinesEachEndedByOneLineFeed) {
    // A CR is dropped only right before an LF, and a last line without an LF gains one, so a\r\nb
    // becomes a\nb\n. An empty file has no lines and stays empty.
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"a\r\nb", "a\nb\n"}, {"a\nb\n", "a\nb\n"},   {"", ""},
        {"\n\n", "\n\n"},     {"a\rb\r\n", "a\rb\n"}, // a lone CR is an ordinary character
    };
    TempFolder folder;
    for (const auto& c : cases) {
        std::string path = folder.Write("text", c.bytes);
        testing::internal::CaptureStdout();
        EXPECT_EQ(take(KrFileSystem::ReadFileAsString(path.c_str())), c.text);
        // A successful read must print nothing; standard output is where the failure message goes.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

TEST(KrFileSystemReadString, UnopenablePathGivesEmptyTextAndOneLine) {
    TempFolder folder;
    // A folder must be refused like a missing file, even though some platforms let a stream open
    // one and fail only at the first read.
    for (const std::string& path : {folder.File("missing"), folder.Path()}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(take(KrFileSystem::ReadFileAsString(path.c_str())), "");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "failed to open file: " + path + "\n");
    }
}

TEST(KrFileSystemReadBytes, GivesEveryByteUntranslated) {
    TempFolder folder;
    // The length 6 is needed because the text holds a zero byte; without it the string would end
    // after four bytes.
    const std::string bytes("a\r\nb\0\xFF", 6);
    std::string path = folder.Write("raw", bytes);
    // Starts at a value no file can have, so a call that never sets the size is noticed.
    int size = -1;
    // The caller owns the returned array, which is released with delete[].
    std::unique_ptr<unsigned char[]> data(KrFileSystem::ReadFileAsBytes(path.c_str(), size));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(size, 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), 6), bytes);

    path = folder.Write("empty", "");
    data.reset(KrFileSystem::ReadFileAsBytes(path.c_str(), size));
    // An empty file still gives a pointer, which keeps null free to mean failure alone.
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(size, 0);
}

TEST(KrFileSystemReadBytes, RefusesWithNullAndLeavesSize) {
    TempFolder folder;
    // Past 2 GiB a 32-bit count would wrap: 2^31 to a negative size, 2^32 + 1
    // to a plausible 1.
    makeSparseFile(folder.File("two-gib"), std::uintmax_t(1) << 31);
    makeSparseFile(folder.File("four-gib-and-one"), (std::uintmax_t(1) << 32) + 1);
    for (const std::string& path : {folder.File("missing"), folder.Path(), folder.File("two-gib"),
                                    folder.File("four-gib-and-one")}) {
        // A marker that is none of the possible sizes here, set afresh for each path, to show that
        // a refused read does not write to size.
        int size = 77;
        EXPECT_EQ(KrFileSystem::ReadFileAsBytes(path.c_str(), size), nullptr) << path;
        EXPECT_EQ(size, 77) << path;
    }
}

TEST(KrFileSystemFolders, CreateDirMakesOnlyTheLastFolder) {
    TempFolder folder;
    std::string made = folder.File("made");
    EXPECT_TRUE(KrFileSystem::CreateDir(made.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_FALSE(KrFileSystem::CreateDir(made.c_str())) << "exists already";
    EXPECT_FALSE(KrFileSystem::CreateDir(folder.File("no/parent").c_str()));

    // A backslash separates folders too.
    EXPECT_TRUE(KrFileSystem::CreateDir((made + "\\inner").c_str()));
    // Checked with a forward slash: where a backslash is an ordinary character, a folder named
    // made\inner beside made would not pass.
    EXPECT_TRUE(std::filesystem::is_directory(made + "/inner"));
}

TEST(KrFileSystemFolders, CountsFilesAndSubfoldersWhateverTheEnding) {
    TempFolder folder;
    std::string empty = folder.MakeFolder("empty");
    // Three entries lie directly in this folder: one.txt, .hidden and sub. The file inside sub is
    // one level too deep to count.
    std::string full = folder.MakeFolder("full");
    folder.Write("full/one.txt", "1");
    folder.Write("full/.hidden", "2");
    folder.MakeFolder("full/sub");
    folder.Write("full/sub/not-counted", "3");

    const struct {
        std::string path;
        int count;
    } cases[] = {
        {empty, 0},
        {full, 3},
        {full + "\\", 3},
        {full + "/", 3},
        {folder.File("missing"), -1},
        {folder.File("full/one.txt"), -1},
    };
    // Zero means an empty folder and -1 means no folder at all, so callers must not treat the two
    // alike.
    for (const auto& c : cases) {
        EXPECT_EQ(KrFileSystem::GetNumberOfFilesInFolder(c.path.c_str()), c.count) << c.path;
    }
}

TEST(KrFileSystemFolders, FreeSpaceOfAnExistingPath) {
    TempFolder folder;
    std::uint32_t sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, total = 0;
    ASSERT_TRUE(KrFileSystem::GetFreeSpaceLeft(folder.Path().c_str(), sectorsPerCluster,
                                               bytesPerSector, freeClusters, total));
    EXPECT_GT(sectorsPerCluster, 0u);
    EXPECT_GT(bytesPerSector, 0u);
    EXPECT_GT(total, 0u);
    EXPECT_LE(freeClusters, total);

    // Only the result is checked: the four variables held values from the first call, and nothing
    // is promised about them after a failure.
    EXPECT_FALSE(KrFileSystem::GetFreeSpaceLeft(folder.File("missing").c_str(), sectorsPerCluster,
                                                bytesPerSector, freeClusters, total));
}

TEST(KrFileSystemNormalize, RewritesToOneSeparator) {
    // Runs of separators shrink to one, even the leading pair of a server path, while . and ..
    // stay unresolved. Each replacement pass also costs one trailing space: a\\b with three spaces
    // needs one pass to turn the backslashes and one to join the slashes, leaving one space. A
    // separator that is neither slash leaves the path alone.
    const struct {
        std::string path;
        char separator;
        std::string expected;
    } cases[] = {
        {"a\\b\\\\c", '/', "a/b/c"},
        {"a///b", '/', "a/b"},
        {"a/b//c", '\\', "a\\b\\c"},
        {"\\\\server\\share", '/', "/server/share"},
        {"./a/../b/", '\\', ".\\a\\..\\b\\"},
        {"a\\b  ", '/', "a/b "},    // one pass, one trailing space gone
        {"a\\\\b   ", '/', "a/b "}, // two passes, two spaces gone
        {"a/b  ", '/', "a/b  "},    // no pass, spaces kept
        {"a/b", '-', "a/b"},
    };
    for (const auto& c : cases) {
        // The function edits its argument in place, so it gets a copy and the table row stays
        // intact for the message.
        std::string path = c.path;
        KrFileSystem::NormalizeFilePath(path, c.separator);
        EXPECT_EQ(path, c.expected) << "'" << c.path << "' with " << c.separator;
    }
}
