// The real program started with a standard stream closed, or with standard
// output on a full device, as a shell runs `klinkert >&-`: each case on a
// private virtual display, through a small shell script that sets up the
// streams and then becomes the program. The program answers the
// fullscreen question, plays, and ends with status 1 on Escape; a stream
// that was closed is open on /dev/null while it runs, so that nothing the
// program opens (the X connection first of all) takes its number.
#include "GameDriver.h"
#include "ProgramProcess.h"
#include "VirtualDisplay.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;
const std::string kProgram = KLINKERT_BINARY_DIR "/game/klinkert";
const std::string kAssets = KLINKERT_SOURCE_DIR "/assets";

struct StreamCase {
    const char* name;
    const char* redirection; // as a shell writes it
    // The descriptors that must be open on /dev/null while the program runs.
    std::vector<int> onNull;
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.name << " (" << c.redirection << ")";
}

// Where a descriptor of the process leads, as /proc shows it.
std::string Target(pid_t pid, int descriptor) {
    std::error_code error;
    const auto link = std::filesystem::read_symlink(
        "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(descriptor), error);
    return error ? "(closed)" : link.string();
}

class StandardStreamsTest : public testing::TestWithParam<StreamCase> {
protected:
    // A script that runs the program with the case's redirection.
    std::string Launcher() {
        const std::string path = mFolder.Write(
            "klinkert.sh", "#!/bin/sh\nexec '" + kProgram + "' " + GetParam().redirection + "\n");
        chmod(path.c_str(), 0755);
        return path;
    }

    TempFolder mFolder;
};

TEST_P(StandardStreamsTest, GamePlaysAndEscapeEndsItWithStatusOne) {
    VirtualDisplay display(1280, 1024);
    ASSERT_TRUE(display.started());
    GameDriver driver(display.name());
    ASSERT_TRUE(driver.connected());
    ProgramProcess program(Launcher(), kAssets, display.name());
    ASSERT_TRUE(program.started());

    ASSERT_TRUE(driver.answerWindowed(kPatience)) << "no fullscreen question: a hang";
    ASSERT_TRUE(driver.waitForGameWindow(kPatience)) << "no game window";
    for (int descriptor : GetParam().onNull) {
        EXPECT_EQ(Target(program.pid(), descriptor), "/dev/null") << "descriptor " << descriptor;
    }
    driver.playBriefly();
    ASSERT_TRUE(program.running()) << "ended while playing";
    driver.quitWithEscape();
    const std::optional<int> status = program.waitForExit(kPatience);
    ASSERT_TRUE(status.has_value())
        << (program.running() ? "still running after Escape: a hang" : "ended by a signal");
    EXPECT_EQ(*status, 1);
}

INSTANTIATE_TEST_SUITE_P(Streams, StandardStreamsTest,
                         testing::Values(StreamCase{"output_closed", ">&-", {1}},
                                         StreamCase{"errors_closed", "2>&-", {2}},
                                         StreamCase{"input_closed", "<&-", {0}},
                                         StreamCase{"all_three_closed", "<&- >&- 2>&-", {0, 1, 2}},
                                         StreamCase{"output_on_a_full_device", ">/dev/full", {}}),
                         [](const testing::TestParamInfo<StreamCase>& info) {
                             return info.param.name;
                         });

} // namespace
