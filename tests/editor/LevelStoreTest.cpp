// The editor's files: levels refused for every reason the game's reader
// and bounds give (and left untouched), saving that round-trips the text,
// keeps the permissions and a symbolic link, and a failed write that
// leaves the old file whole with nothing beside it.
#include "editor/LevelStore.h"

#include "editor/LevelCheck.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (dirent* entry = dir ? ::readdir(dir) : nullptr) {
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") {
            names.push_back(entry->d_name);
        }
    }
    if (dir) {
        ::closedir(dir);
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
        const std::string before = ReadAll(c.path);
        const LevelStore::Opened opened = LevelStore::Open(c.path);
        EXPECT_FALSE(opened.document) << c.path;
        EXPECT_NE(opened.why.find(c.why), std::string::npos) << c.path << ": " << opened.why;
        EXPECT_EQ(ReadAll(c.path), before);
    }
}

TEST(LevelStore, SavesTheTextInPlaceKeepingPermissionsAndLinks) {
    TempFolder folder;
    const std::string text = "\xEF\xBB\xBF"
                             "1 2 3\r\n0 0 4\r\n";
    const std::string path = folder.Write("one.lvl", text);
    ::chmod(path.c_str(), 0640);
    LevelStore::Opened opened = LevelStore::Open(path);
    ASSERT_TRUE(opened.document) << opened.why;
    EXPECT_EQ(opened.document->Text(), text);
    opened.document->Put(1, 0, 5);
    ASSERT_EQ(LevelStore::Save(path, opened.document->Text()), "");
    EXPECT_EQ(ReadAll(path), "\xEF\xBB\xBF"
                             "1 2 3\r\n5 0 4\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"one.lvl"}) << "nothing left beside";

    const std::string link = folder.File("link.lvl");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_EQ(LevelStore::Save(link, "2\n"), "");
    EXPECT_EQ(ReadAll(path), "2\n");
    struct stat linkInfo {};
    ASSERT_EQ(::lstat(link.c_str(), &linkInfo), 0);
    EXPECT_TRUE(S_ISLNK(linkInfo.st_mode));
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
    EXPECT_EQ(ReadAll(path), "1 2 3\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"one.lvl"});

    const std::string nowhere = folder.File("no folder/one.lvl");
    EXPECT_NE(LevelStore::Save(nowhere, "1\n"), "");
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
