// Set-up: a shader program that fails to load fails the start instead of
// leaving the frames to draw with a missing program; so does a game of which
// not one level can be read, instead of ending by itself as if won. A level
// that can never be finished is named on standard error and played all the
// same.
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

// Levels that cannot be read are missing or too large; a level read with
// no brick in it counts as read (it is passed over in play).
TEST_F(GameTest, NoReadableLevelFailsTheStartWithOneLineSayingSo) {
    const std::string tooLarge(LevelFile::kMaxFileBytes + 1, '2');
    const struct {
        const char* name;
        GameAssets::Levels levels;
        bool starts;
    } cases[] = {
        {"none there", {}, false},
        {"three missing, one too large", {{"two.lvl", tooLarge}}, false},
        {"three missing, one empty", {{"three.lvl", ""}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameAssets assets(c.levels);
        GameProbe& game = MakeGame(1024, 768, assets.Path());
        CapturedOutput output;
        EXPECT_EQ(game.InitGL(), c.starts);
        const std::string& err = output.Err();
        const std::string line = "level files levels/one.lvl to levels/four.lvl (looked for in ";
        EXPECT_EQ(err.find(line) != std::string::npos, !c.starts) << err;
    }
}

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
