// Whole frames of the game read back: the drawing order, the wall of
// bricks in the upper half in the tile colours, and the picture after the
// window has grown.
#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLCamera.h"
#include "framework/gl/KrGLParticleGenerator.h"
#include "framework/gl/KrGLResourceManager.h"
#include "framework/gl/KrGLShader.h"
#include "game/BallObject.h"

#include "tests/game/GameTest.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Rgba = PixelRect::Rgba;

// The clear colour, 0.1 grey, as 8-bit channels.
const Rgba kClearGrey{26, 26, 26, 255};

// The shipped background is a dark blue picture: never bright, always
// bluer than it is red, unlike the clear colour's neutral grey.
bool IsBackground(const Rgba& p) {
    return std::max({p.r, p.g, p.b}) < 70 && p.b > p.r + 2;
}

// The ball's picture a little above its centre: the face's yellow.
bool IsBallYellow(const Rgba& p) {
    return p.r > 200 && p.g > 150 && p.b < 100;
}

// A light neutral texture tinted by colour: every channel is the tint's
// share of one common lightness.
testing::AssertionResult IsTinted(const Rgba& p, glm::vec4 tint, int tolerance) {
    const float strongest = std::max({tint.r, tint.g, tint.b});
    const float lightness = (tint.r == strongest   ? p.r
                             : tint.g == strongest ? p.g
                                                   : p.b) /
                            strongest;
    const float channels[] = {static_cast<float>(p.r), static_cast<float>(p.g),
                              static_cast<float>(p.b)};
    const float shares[] = {tint.r, tint.g, tint.b};
    for (int c = 0; c < 3; ++c) {
        if (std::abs(channels[c] - shares[c] * lightness) > static_cast<float>(tolerance)) {
            return testing::AssertionFailure() << p << " is not tinted by (" << tint.r << ", "
                                               << tint.g << ", " << tint.b << ")";
        }
    }
    if (lightness < 120.0f) {
        return testing::AssertionFailure() << p << " is too dark for a brick";
    }
    return testing::AssertionSuccess();
}

// The right and bottom edges of the wall: the farthest brick edges.
glm::vec2 WallExtent(const std::vector<KrGL2DObject>& bricks) {
    glm::vec2 extent(0.0f);
    for (const KrGL2DObject& brick : bricks) {
        extent = glm::max(extent, glm::vec2(brick.mPosition) +
                                      glm::vec2(static_cast<float>(brick.mWidth),
                                                static_cast<float>(brick.mHeight)));
    }
    return extent;
}

class GameFrameTest : public GameTest {
protected:
    Rgba Pixel(float x, float y) {
        return gl().ReadPixel(static_cast<int>(x), static_cast<int>(y));
    }
    Rgba CenterOf(const KrGL2DObject& object) {
        return Pixel(object.mPosition.x + static_cast<float>(object.mWidth) / 2,
                     object.mPosition.y + static_cast<float>(object.mHeight) / 2);
    }
};

TEST_F(GameFrameTest, DrawsTheBackgroundFirstAndTheBallLast) {
    ASSERT_TRUE(StartGame());
    // The ball over a brick of the top row, with a fresh trail on it.
    const KrGL2DObject& brick = game().mLevels[0].mBricks[7];
    game().mBall->mPosition = glm::vec3(brick.mPosition.x + 20, 20.0f, 0.0f);
    game().mParticles->UpdateParticles(game().mBall.get(), 0.01, 5, glm::vec3(6.25f, 6.25f, 0));
    game().DisplayFunc();

    const glm::vec3 ball = game().mBall->mPosition;
    EXPECT_PRED1(IsBallYellow, Pixel(ball.x + 12, ball.y + 11))
        << "the ball is drawn over the brick and over its trail";
    EXPECT_TRUE(IsTinted(CenterOf(game().mLevels[0].mBricks[0]), brick.mColor, 8))
        << "the bricks are drawn over the background";
    EXPECT_PRED1(IsBackground, Pixel(512, 500));
    const Rgba paddle = CenterOf(*game().mPaddle);
    EXPECT_FALSE(IsBackground(paddle)) << paddle;
    EXPECT_GT(paddle.g, 120) << "the paddle's picture is drawn over the background";
}

TEST_F(GameFrameTest, BricksFillTheUpperHalfInTheTileColors) {
    ASSERT_TRUE(StartGame());
    game().DisplayFunc();
    const std::vector<KrGL2DObject>& bricks = game().mLevels[0].mBricks;
    ASSERT_FALSE(bricks.empty());
    for (const KrGL2DObject& brick : bricks) {
        SCOPED_TRACE(testing::Message()
                     << "brick at (" << brick.mPosition.x << ", " << brick.mPosition.y << ")");
        EXPECT_TRUE(IsTinted(CenterOf(brick), brick.mColor, brick.mIsSolid ? 16 : 8));
    }
    // Six rows of 64 pixels; 15 columns of 68 every 1024/15 pixels.
    EXPECT_NEAR(WallExtent(bricks).x, 1024.0f, 1.0f);
    EXPECT_FLOAT_EQ(WallExtent(bricks).y, 384.0f);
    for (int x = 10; x < 1024; x += 100) {
        EXPECT_PRED1(IsBackground, Pixel(static_cast<float>(x), 390)) << "no brick below the wall";
    }
}

TEST_F(GameFrameTest, AfterGrowingTheLevelFillsTheNewSizeAndTheClearColorShows) {
    ASSERT_TRUE(StartGame(640, 480));
    game().SizeTo(1024, 768);
    game().DisplayFunc();

    const std::vector<KrGL2DObject>& bricks = game().mLevels[0].mBricks;
    ASSERT_FALSE(bricks.empty());
    EXPECT_NEAR(WallExtent(bricks).x, 1024.0f, 1.0f);
    EXPECT_FLOAT_EQ(WallExtent(bricks).y, 384.0f);
    const KrGL2DObject& last = bricks.back();
    // Right of the old width and below the old upper half, bricks show.
    EXPECT_TRUE(IsTinted(Pixel(1000, 30), bricks.front().mColor, 8));
    EXPECT_TRUE(IsTinted(CenterOf(last), last.mColor, 8));

    // The background keeps its first size, 640 by 480.
    EXPECT_PRED1(IsBackground, Pixel(600, 450));
    EXPECT_TRUE(Pixel(700, 450).Near(kClearGrey, 1)) << Pixel(700, 450);
    EXPECT_TRUE(Pixel(300, 600).Near(kClearGrey, 1)) << Pixel(300, 600);

    EXPECT_EQ(game().mPaddle->mPosition, glm::vec3(462.0f, 748.0f, 0.0f));
    EXPECT_EQ(game().mBall->mPosition, glm::vec3(499.5f, 723.0f, 0.0f));
    EXPECT_GT(CenterOf(*game().mPaddle).g, 120) << "the paddle on the new bottom edge";
}

// The projection a program draws with, read back from GL.
glm::mat4 ProjectionOf(const char* shaderName) {
    const GLuint program = KrGLResourceManager::GetShader(shaderName)->mProgram;
    glm::mat4 projection(0.0f);
    glGetUniformfv(program, glGetUniformLocation(program, "projection"), &projection[0][0]);
    return projection;
}

// Both programs, the sprites' and the trail's, project the new size: a
// trail drawn with the old projection would stray from the ball.
TEST_F(GameFrameTest, AfterAResizeBothProgramsProjectTheNewSize) {
    ASSERT_TRUE(StartGame(640, 480));
    game().SizeTo(1024, 768);
    const glm::mat4 expected = glm::ortho(0.0f, 1024.0f, 768.0f, 0.0f, -1.0f, 1.0f);
    EXPECT_EQ(game().mCamera->mProjection, expected);
    for (const char* shader : {"sprite", "shdParticle"}) {
        EXPECT_EQ(ProjectionOf(shader), expected) << shader;
    }
}

} // namespace
