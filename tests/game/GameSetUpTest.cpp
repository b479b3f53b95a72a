// Set-up: a shader program that fails to load fails the start instead of
// leaving the frames to draw with a missing program; a level that can never
// be finished is named on standard error and played all the same.
#include "tests/game/GameTest.h"

#include "tests/support/CapturedOutput.h"

#include <gtest/gtest.h>

namespace {

class BrokenShaderTest : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(BrokenShaderTest, InitGLReportsFailure) {
    GameAssets assets;
    assets.BreakShader(GetParam());
    EXPECT_FALSE(MakeGame(1024, 768, assets.Path()).InitGL());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenShaderTest,
                         testing::Values("sprite.vs", "sprite.frag", "fragment.vs",
                                         "fragment.frag"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name[name.find('.')] = '_';
                             return name;
                         });

TEST_F(GameTest, ALevelThatCanNeverBeFinishedIsNamedAndStillPlayed) {
    GameAssets assets({{"one.lvl", "1 2 1\n1 1 1\n0 0 0\n"},
                       {"two.lvl", "2 2\n"},
                       {"three.lvl", "3\n"},
                       {"four.lvl", "4\n"}});
    CapturedOutput output;
    ASSERT_TRUE(StartGame(1024, 768, assets.Path()));
    EXPECT_EQ(output.Err(), "level can never be finished: levels/one.lvl: 1 brick(s) out of the "
                            "ball's reach, the first in row 1, column 2\n");
    EXPECT_EQ(game().mLevels[0].mBricks.size(), 6u) << "the level is played as it is";
}

} // namespace
