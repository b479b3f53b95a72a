// Set-up: a shader program that fails to load fails the start instead of
// leaving the frames to draw with a missing program.
#include "tests/game/GameTest.h"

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

} // namespace
