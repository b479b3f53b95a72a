// Whole runs on an X display: the autopilot clears every shipped level and
// ends with the game's status 1, it gives up on a level with a status of its
// own when the budget is spent, and the benchmark prints its table. Uses
// DISPLAY when the caller set one (scripts/test does), else a private
// virtual display.
#include "ToolRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

const std::string kAutopilot = KLINKERT_BINARY_DIR "/tools/autopilot/klinkert_autopilot";
const std::string kBench = KLINKERT_BINARY_DIR "/tools/bench/klinkert_bench";
const std::string kAssets = KLINKERT_SOURCE_DIR "/assets";

class ToolRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDisplay = displayFromEnvironment();
        if (mDisplay.empty()) {
            mOwnDisplay = std::make_unique<VirtualDisplay>(1280, 1024);
            ASSERT_TRUE(mOwnDisplay->started()) << "no DISPLAY set and Xvfb did not start";
            mDisplay = mOwnDisplay->name();
        }
    }

    std::string mDisplay;
    std::unique_ptr<VirtualDisplay> mOwnDisplay;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(ToolRunTest, AutopilotClearsEveryShippedLevelAndEndsWithStatusOne) {
    const ToolRun run = runTool(kAutopilot, {"--assets", kAssets, "--fps", "20"}, mDisplay, 590s);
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
        runTool(kAutopilot, {"--assets", kAssets, "--frame-budget", "20"}, mDisplay, 60s);
    ASSERT_TRUE(run.status.has_value()) << run.output << run.errors;
    EXPECT_EQ(*run.status, 2);
    EXPECT_TRUE(contains(run.output, "giving up on level 1 (levels/one.lvl) after 20 frames"))
        << run.output;
}

TEST_F(ToolRunTest, AutopilotWithoutItsAssetsFolderSaysSo) {
    const ToolRun run = runTool(kAutopilot, {"--assets", "/nonexistent/klinkert"}, mDisplay, 30s);
    ASSERT_TRUE(run.status.has_value());
    EXPECT_EQ(*run.status, 66);
    EXPECT_TRUE(contains(run.errors, "cannot run in /nonexistent/klinkert")) << run.errors;
}

TEST_F(ToolRunTest, BenchmarkPrintsItsTable) {
    const ToolRun run = runTool(kBench, {"--assets", kAssets, "--frames", "30"}, mDisplay, 120s);
    ASSERT_TRUE(run.status.has_value()) << run.output << run.errors;
    EXPECT_EQ(*run.status, 0) << run.output << run.errors;
    for (const char* row :
         {"start to first frame", "display + update, median", "display + update, 99th percentile",
          "frames per second", "peak resident memory"}) {
        EXPECT_TRUE(contains(run.output, row)) << row << "\n" << run.output;
    }
}

} // namespace
