// Whole runs on an X display: the autopilot clears every shipped level and
// ends with the game's status 1, it gives up on a level with a status of its
// own when the budget is spent, and the benchmark prints its table. Each
// test starts a private virtual display rather than sharing the caller's:
// tests there send keys to whatever window lies under the pointer, and an
// Escape meant for another window would end the run (or a key meant for
// the game would go astray).
#include "ToolRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const std::string kAutopilot = KLINKERT_BINARY_DIR "/tools/autopilot/klinkert_autopilot";
const std::string kBench = KLINKERT_BINARY_DIR "/tools/bench/klinkert_bench";
const std::string kAssets = KLINKERT_SOURCE_DIR "/assets";
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

class ToolRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mDisplay.started()) << "Xvfb did not start"; }

    VirtualDisplay mDisplay{kScreenWidth, kScreenHeight};
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(ToolRunTest, AutopilotClearsEveryShippedLevelAndEndsWithStatusOne) {
    const ToolRun run =
        runTool(kAutopilot, {"--assets", kAssets, "--fps", "20"}, mDisplay.name(), 590s);
    ASSERT_TRUE(run.status.has_value()) << "did not end in time\n" << run.output << run.errors;
    EXPECT_EQ(*run.status, 1) << run.output << run.errors;
    for (const char* level :
         {"level 1 (levels/one.lvl) cleared", "level 2 (levels/two.lvl) cleared",
          "level 3 (levels/three.lvl) cleared", "level 4 (levels/four.lvl) cleared",
          "all 4 levels cleared"}) {
        EXPECT_TRUE(contains(run.output, level)) << level << "\n" << run.output;
    }
}

TEST_F(ToolRunTest, AutopilotGivesUpOnALevelWhenItsBudgetIsSpent) {
    const ToolRun run =
        runTool(kAutopilot, {"--assets", kAssets, "--frame-budget", "20"}, mDisplay.name(), 60s);
    ASSERT_TRUE(run.status.has_value()) << run.output << run.errors;
    EXPECT_EQ(*run.status, 2);
    EXPECT_TRUE(contains(run.output, "giving up on level 1 (levels/one.lvl) after 20 frames"))
        << run.output;
}

TEST_F(ToolRunTest, AutopilotWithoutItsAssetsFolderSaysSo) {
    const ToolRun run =
        runTool(kAutopilot, {"--assets", "/nonexistent/klinkert"}, mDisplay.name(), 30s);
    ASSERT_TRUE(run.status.has_value());
    EXPECT_EQ(*run.status, 66);
    EXPECT_TRUE(contains(run.errors, "cannot run in /nonexistent/klinkert")) << run.errors;
}

TEST_F(ToolRunTest, BenchmarkPrintsItsTable) {
    const ToolRun run =
        runTool(kBench, {"--assets", kAssets, "--runs", "1", "--frames", "30", "--seconds", "0.5"},
                mDisplay.name(), 120s);
    ASSERT_TRUE(run.status.has_value()) << run.output << run.errors;
    EXPECT_EQ(*run.status, 0) << run.output << run.errors;
    for (const char* row :
         {"start to first frame", "display + update, median", "display + update, 99th percentile",
          "frames per second", "real time: CPU", "hidden: CPU", "peak resident memory"}) {
        EXPECT_TRUE(contains(run.output, row)) << row << "\n" << run.output;
    }
}

} // namespace
