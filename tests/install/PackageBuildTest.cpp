// Building the Debian package with CPack: the same bytes from every build
// of the same source, whenever it runs, and the record of the last install
// from the build folder left as it was.
#include "Command.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The date of debian/changelog's latest entry, as dpkg reads it.
std::time_t changelogDate() {
    Command parse({"dpkg-parsechangelog", "-l",
                   std::string(KLINKERT_SOURCE_DIR) + "/debian/changelog", "-STimestamp"});
    EXPECT_EQ(parse.run(), 0) << parse.describe();
    return static_cast<std::time_t>(std::stoll("0" + parse.output()));
}

std::string format(std::time_t when, const char* pattern) {
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[64];
    std::strftime(text, sizeof text, pattern, &parts);
    return text;
}

// Adds a failure for every line of `listing` (one member a line) that does
// not carry `stamp`.
void expectEveryLineStamped(const std::string& listing, const std::string& stamp,
                            const std::string& what) {
    std::istringstream lines(listing);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_NE(line.find(stamp), std::string::npos) << what << ": " << line;
    }
    EXPECT_GT(count, 0) << what << " lists nothing";
}

class PackageBuild : public testing::Test {
protected:
    // The package of the build folder, built with CPack into `folder` as the
    // `package` target builds it, with no SOURCE_DATE_EPOCH of our own.
    fs::path build(const fs::path& folder) {
        Command cpack({KLINKERT_CPACK_COMMAND, "-G", "DEB", "--config",
                       std::string(KLINKERT_BINARY_DIR) + "/CPackConfig.cmake", "-B",
                       folder.string()});
        cpack.in(KLINKERT_BINARY_DIR).without("SOURCE_DATE_EPOCH");
        EXPECT_EQ(cpack.run(), 0) << cpack.describe();
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".deb") {
                return entry.path();
            }
        }
        ADD_FAILURE() << "no package in " << folder;
        return {};
    }

    TempFolder mScratch{"klinkert package "};
};

TEST_F(PackageBuild, TwoBuildsGiveTheSameBytesStampedWithTheChangelogDate) {
    const fs::path first = build(fs::path(mScratch.Path()) / "first");
    const std::time_t started = std::time(nullptr);
    // The second build starts in a later second than the first ended in,
    // so a time stamp of the build's own would differ.
    while (std::time(nullptr) == started) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const fs::path second = build(fs::path(mScratch.Path()) / "second");
    ASSERT_FALSE(first.empty() || second.empty());
    EXPECT_EQ(first.filename(), second.filename());
    EXPECT_TRUE(readFile(first) == readFile(second)) << first << " and " << second << " differ";

    // Every member of the package and of its two archives carries the
    // changelog's date, so neither the clock nor the times of the checked
    // out or built files can make two builds differ.
    const std::time_t date = changelogDate();
    Command members({"ar", "tv", first.string()});
    members.with("TZ", "UTC");
    ASSERT_EQ(members.run(), 0) << members.describe();
    expectEveryLineStamped(members.output(), format(date, "%b %e %H:%M %Y"), "the package");
    for (const char* archive : {"--fsys-tarfile", "--ctrl-tarfile"}) {
        Command list({"sh", "-c", "dpkg-deb \"$1\" \"$0\" | tar --list --verbose --full-time --utc",
                      first.string(), archive});
        ASSERT_EQ(list.run(), 0) << list.describe();
        expectEveryLineStamped(list.output(), format(date, "%Y-%m-%d %H:%M:%S"), archive);
    }
}

// CPack installs into a staging folder and CMake then records that install
// in the build folder; the record of the install before it, which the
// uninstall target reads, is put back.
TEST_F(PackageBuild, KeepsTheRecordOfTheLastInstall) {
    const fs::path record = fs::path(KLINKERT_BINARY_DIR) / "install_manifest.txt";
    const bool hadRecord = fs::exists(record);
    const std::string earlier = hadRecord ? readFile(record) : "";
    const std::string standIn = "/home/player/.local/bin/klinkert\n";
    std::ofstream(record, std::ios::binary) << standIn;

    build(fs::path(mScratch.Path()) / "package");
    EXPECT_EQ(readFile(record), standIn);

    std::ofstream(record, std::ios::binary) << earlier;
    if (!hadRecord) {
        fs::remove(record);
    }
}

} // namespace
