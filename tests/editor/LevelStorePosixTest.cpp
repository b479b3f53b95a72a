// The editor's saving on POSIX systems: the new file gets the old one's
// permissions, and a level reached through a symbolic link is saved where
// the link points, the link staying a link.
#include "editor/LevelStore.h"

#include "tests/support/TempFolder.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(LevelStorePosix, SavingKeepsPermissionsAndLinks) {
    TempFolder folder;
    const std::string path = folder.Write("one.lvl", "1 2 3\n");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(LevelStore::Save(path, "5 2 3\n"), "");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const std::string link = folder.File("link.lvl");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_EQ(LevelStore::Save(link, "2\n"), "");
    EXPECT_EQ(ReadWholeFile(path), "2\n");
    struct stat linkInfo {};
    ASSERT_EQ(::lstat(link.c_str(), &linkInfo), 0);
    EXPECT_TRUE(S_ISLNK(linkInfo.st_mode));
}

} // namespace
