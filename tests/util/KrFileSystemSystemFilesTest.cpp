// Reads of what is no regular file (a FIFO, a device, a folder) and of
// files past a limit, checked through what the process really read. They
// rest on POSIX calls and Linux's /proc, so only the Linux build runs them.
#include "framework/util/KrFileSystem.h"

#include "tests/support/TempFolder.h"
#include "tests/util/FileTestHelpers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Paths that name no regular file: a FIFO without a writer (whose plain
// open waits for one for good), an endless device and a folder. Every read
// refuses them at once and says what they are.
class KrFileSystemNotFiles : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::filesystem::create_symlink("/dev/zero", zero);
    }

    TempFolder folder;
    const std::string fifo = folder.File("pipe");
    const std::string zero = folder.File("zero");
    const struct {
        std::string path;
        std::string problem;
    } cases[3] = {
        {fifo, "it is a named pipe (FIFO), not a regular file"},
        {zero, "it is a device, not a regular file"},
        {folder.Path(), "Is a directory"},
    };
};

TEST_F(KrFileSystemNotFiles, AreRefusedWithoutWaitingAndSayWhatTheyAre) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string problem;
        EXPECT_EQ(KrFileSystem::OpenForReading(c.path.c_str(), &problem), nullptr);
        EXPECT_EQ(problem, c.problem);

        std::string content = "left over";
        problem.clear();
        EXPECT_EQ(KrFileSystem::ReadFileUpTo(c.path.c_str(), 1024, content, &problem),
                  KrFileSystem::ReadOutcome::Unreadable);
        EXPECT_EQ(content, "");
        EXPECT_EQ(problem, c.problem);

        int size = 77;
        EXPECT_EQ(KrFileSystem::ReadFileAsBytes(c.path.c_str(), size), nullptr);
        EXPECT_EQ(size, 77);

        testing::internal::CaptureStdout();
        EXPECT_EQ(take(KrFileSystem::ReadFileAsString(c.path.c_str())), "");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "failed to open file: " + c.path + "\n");
    }
}

TEST(KrFileSystemReadUpTo, ReadsFilesUpToTheLimitAndRefusesLargerOnesUnread) {
    TempFolder folder;
    const std::string atLimit = folder.Write("at-limit", std::string(1024, 'x'));
    const std::string overLimit = folder.Write("over-limit", std::string(1025, 'x'));
    // Half a gigabyte of hole: reading it would take seconds and the memory.
    const std::string sparse = folder.File("sparse");
    makeSparseFile(sparse, std::uintmax_t(512) << 20);

    std::string content;
    std::string problem;
    EXPECT_EQ(KrFileSystem::ReadFileUpTo(atLimit.c_str(), 1024, content, &problem),
              KrFileSystem::ReadOutcome::Read);
    EXPECT_EQ(content, std::string(1024, 'x'));
    EXPECT_EQ(problem, "");
    for (const std::string& path : {overLimit, sparse}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(KrFileSystem::ReadFileUpTo(path.c_str(), 1024, content, &problem),
                  KrFileSystem::ReadOutcome::TooLarge);
        EXPECT_EQ(content, "");
        EXPECT_EQ(problem, "the file is larger than 1 KiB, the most it may hold");
    }

    // Refused unread: far less than the half gigabyte goes through read().
    const long long before = bytesReadSoFar();
    ASSERT_GE(before, 0);
    KrFileSystem::ReadFileUpTo(sparse.c_str(), 1024, content);
    EXPECT_LT(bytesReadSoFar() - before, 1 << 20);

    // The text reader with a limit prints its own line, not the open failure's.
    testing::internal::CaptureStdout();
    EXPECT_EQ(take(KrFileSystem::ReadFileAsString(sparse.c_str(), 256 * 1024, &problem)), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "file too large: " + sparse + "\n");
    EXPECT_EQ(problem, "the file is larger than 256 KiB, the most it may hold");

    int size = 77;
    EXPECT_EQ(KrFileSystem::ReadFileAsBytes(overLimit.c_str(), size, 1024), nullptr);
    EXPECT_EQ(size, 77);
    std::unique_ptr<unsigned char[]> bytes(
        KrFileSystem::ReadFileAsBytes(atLimit.c_str(), size, 1024));
    EXPECT_NE(bytes, nullptr);
    EXPECT_EQ(size, 1024);
}
