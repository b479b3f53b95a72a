// The editor's files: levels refused for every reason the game's reader
// and bounds give (and left untouched), saving that round-trips the text
// byte for byte (line ends and byte-order mark) over the old file, and a
// failed write that leaves the old file whole with nothing beside it. On
// every system (the permissions and links of POSIX files are in
// LevelStorePosixTest.cpp).
#include "editor/LevelStore.h"

#include "editor/LevelCheck.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LevelStore, RefusesWhatTheGameCannotUseAndSaysWhy) {
    TempFolder folder;
    std::string row;
    for (int i = 0; i < 101; ++i) {
        row += "2 ";
    }
    const std::string wide = folder.Write("wide.lvl", row + "\n");
    const std::string large = folder.Write("large.lvl", std::string(300 * 1024, '0'));
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {folder.File("missing.lvl"), "No such file"},
        {folder.MakeFolder("folder.lvl"), "directory"},
        {large, "larger than 256 KiB"},
        {wide, "more than 100 rows or columns"},
    };
    for (const Case& c : cases) {
        const std::string before = ReadWholeFile(c.path);
        const LevelStore::Opened opened = LevelStore::Open(c.path);
        EXPECT_FALSE(opened.document) << c.path;
        EXPECT_NE(opened.why.find(c.why), std::string::npos) << c.path << ": " << opened.why;
        EXPECT_EQ(ReadWholeFile(c.path), before);
    }
}

TEST(LevelStore, SavesTheTextInPlaceByteForByte) {
    TempFolder folder;
    const std::string text = "\xEF\xBB\xBF"
                             "1 2 3\r\n0 0 4\r\n";
    const std::string path = folder.Write("one.lvl", text);
    LevelStore::Opened opened = LevelStore::Open(path);
    ASSERT_TRUE(opened.document) << opened.why;
    EXPECT_EQ(opened.document->Text(), text);
    opened.document->Put(1, 0, 5);
    ASSERT_EQ(LevelStore::Save(path, opened.document->Text()), "");
    EXPECT_EQ(ReadWholeFile(path), "\xEF\xBB\xBF"
                                   "1 2 3\r\n5 0 4\r\n");
    // LF stays LF (no text mode turns it into CR LF); a new file is made.
    ASSERT_EQ(LevelStore::Save(path, "2\n0\n"), "");
    EXPECT_EQ(ReadWholeFile(path), "2\n0\n");
    const std::string fresh = folder.File("new.lvl");
    ASSERT_EQ(LevelStore::Save(fresh, "3\n"), "");
    EXPECT_EQ(ReadWholeFile(fresh), "3\n");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"new.lvl", "one.lvl"}))
        << "nothing left beside";
}

// A disk that fills up halfway: the old file stays whole, nothing is left.
TEST(LevelStore, AFailedWriteLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.Write("one.lvl", "1 2 3\n");
    const LevelStore::Writer halfThenFull = [](int descriptor, std::string_view bytes) {
        LevelStore::WriteAll(descriptor, bytes.substr(0, bytes.size() / 2));
        errno = ENOSPC;
        return false;
    };
    const std::string why = LevelStore::Save(path, "5 5 5\n4 4 4\n", halfThenFull);
    EXPECT_NE(why.find("No space left"), std::string::npos) << why;
    EXPECT_EQ(ReadWholeFile(path), "1 2 3\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"one.lvl"});

    const std::string nowhere = folder.File("no folder/one.lvl");
    EXPECT_NE(LevelStore::Save(nowhere, "1\n"), "");
}

// A read-only level: POSIX replaces it (the folder allows it) and keeps it
// read-only; Windows refuses to replace it. Either way the level is whole,
// and the temporary file (read-only too by then) is not left beside it.
TEST(LevelStore, SavingOverAReadOnlyLevelLeavesOneWholeFile) {
    TempFolder folder;
    const std::string path = folder.Write("one.lvl", "1 2 3\n");
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string why = LevelStore::Save(path, "5 5 5\n");
    EXPECT_EQ(ReadWholeFile(path), why.empty() ? "5 5 5\n" : "1 2 3\n") << why;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"one.lvl"});
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST(LevelCheck, NamesEveryProblemAndPassesOnlyGoodFiles) {
    TempFolder folder;
    const std::string good = folder.Write("good.lvl", "2 2\n0 0\n");
    const std::string sealed = folder.Write("sealed.lvl", "1 2 1\n1 1 1\n0 0 0\n");
    const std::string missing = folder.File("missing.lvl");
    std::ostringstream out;
    EXPECT_EQ(LevelCheck::Run({good}, out), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(LevelCheck::Run({good, sealed, missing}, out), 1);
    EXPECT_EQ(out.str(), sealed +
                             ": row 1, column 2: the ball can never reach this brick, so the "
                             "level can never be finished\n" +
                             missing + ": cannot be used: No such file or directory\n");
}

} // namespace
