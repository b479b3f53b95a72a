// The level reader against what is no regular file. It rests on POSIX
// calls (a FIFO, /dev/zero), so only the Linux build runs it.
#include "game/LevelFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

// A FIFO without a writer (whose plain open waits for one for good) and an
// endless device are no level files: refused at once, unread.
TEST(LevelFileNotAFile, IsRefusedUnread) {
    TempFolder folder;
    const std::string fifo = folder.File("pipe.lvl");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = folder.File("zero.lvl");
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, zero}) {
        SCOPED_TRACE(path);
        LevelFile::Grid grid{{9, 9}};
        EXPECT_EQ(LevelFile::Read(path.c_str(), grid), LevelFile::Outcome::Unreadable);
        EXPECT_TRUE(grid.empty());
    }
}

} // namespace
