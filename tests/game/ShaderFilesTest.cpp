// The shader files the game ships, compiled and linked by the real OpenGL
// driver and drawn with into an offscreen framebuffer: the interface the
// scene objects and the particles upload to, where the quad lands, how the
// texture is oriented and tinted, and that no particle depth is clipped.
#include "tests/game/OffscreenGL.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace {

using Rgba = OffscreenGL::Rgba;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

std::string ShaderPath(const char* name) {
    return std::string(KLINKERT_SOURCE_DIR) + "/assets/shaders/" + name;
}

class ShaderFiles : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mGL.Start(kWidth, kHeight)) << mGL.Error();
        mSprite = mGL.LoadProgram(ShaderPath("sprite.vs"), ShaderPath("sprite.frag"));
        ASSERT_NE(mSprite, 0u) << mGL.Error();
        mParticle = mGL.LoadProgram(ShaderPath("fragment.vs"), ShaderPath("fragment.frag"));
        ASSERT_NE(mParticle, 0u) << mGL.Error();
        // A 2 x 2 picture, top row first: red green / blue white.
        mGL.UploadTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
        // The game's state: back faces culled, alpha blending, no depth test.
        mGL.EnableGameState();
    }

    // Sets the uniforms the way the scene objects do: the camera's y-down
    // projection, then translate, rotate and scale into uModel.
    void SetObject(unsigned program, glm::vec3 position, glm::vec2 size, glm::vec4 color) {
        glm::mat4 model = glm::translate(glm::mat4(1.0f), position);
        model = glm::scale(model, glm::vec3(size, 0.0f));
        const glm::mat4 projection =
            glm::ortho(0.0f, float(kWidth), float(kHeight), 0.0f, -1.0f, 1.0f);
        mGL.Use(program);
        mGL.SetMatrix(program, "projection", glm::value_ptr(projection));
        mGL.SetMatrix(program, "uModel", glm::value_ptr(model));
        mGL.SetVector4(program, "uColor", glm::value_ptr(color));
        mGL.SetVector3(program, "offset", glm::value_ptr(position));
        mGL.SetInt(program, "tex01", 0);
    }

    OffscreenGL mGL;
    unsigned mSprite = 0;
    unsigned mParticle = 0;
};

TEST_F(ShaderFiles, TakeTheQuadAtLocationZeroAndTheUniformsTheObjectsSet) {
    for (unsigned program : {mSprite, mParticle}) {
        EXPECT_EQ(mGL.ActiveAttributes(program), 1) << program;
        EXPECT_EQ(mGL.AttributeLocationOfOnlyInput(program), 0) << program;
        for (const char* name : {"projection", "uModel", "uColor", "tex01"}) {
            EXPECT_TRUE(mGL.IsActiveUniform(program, name)) << program << " " << name;
        }
    }
    EXPECT_TRUE(mGL.IsActiveUniform(mParticle, "offset"));
}

TEST_F(ShaderFiles, SpriteCoversItsRectangleWithThePictureUpright) {
    mGL.Clear(kBlack);
    SetObject(mSprite, {10, 20, 0}, {26, 20}, glm::vec4(1.0f));
    mGL.DrawQuad();
    const struct {
        int x, y;
        Rgba expected;
    } probes[] = {
        {10, 20, kRed},  {22, 29, kRed},   {23, 20, kGreen}, {35, 29, kGreen},
        {10, 30, kBlue}, {22, 39, kBlue},  {23, 30, kWhite}, {35, 39, kWhite},
        {9, 20, kBlack}, {36, 30, kBlack}, {20, 19, kBlack}, {20, 40, kBlack},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(mGL.Pixel(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(ShaderFiles, SpriteIsTintedByItsColourAndFadedByItsAlpha) {
    mGL.Clear(kBlack);
    SetObject(mSprite, {0, 0, 0}, {kWidth, kHeight}, glm::vec4(1.0f, 0.5f, 0.0f, 0.5f));
    mGL.DrawQuad();
    // White, tinted to (1, 0.5, 0), blended at alpha 0.5 over opaque black
    // (the alpha channel blends too: 0.5 * 0.5 + 1 * 0.5).
    EXPECT_TRUE(mGL.Pixel(kWidth - 1, kHeight - 1).Near({128, 64, 0, 191}, 2));
    // Red has no green to tint.
    EXPECT_TRUE(mGL.Pixel(0, 0).Near({128, 0, 0, 191}, 2));
}

TEST_F(ShaderFiles, ParticleShowsAtItsOffsetWhateverItsDepth) {
    for (float depth : {-5.0f, -1.5f, 0.0f, 1.5f, 4.9f}) {
        mGL.Clear(kBlack);
        SetObject(mParticle, {30, 8, depth}, {4, 4}, glm::vec4(1.0f));
        mGL.DrawQuad();
        EXPECT_EQ(mGL.Pixel(30, 8), kRed) << "depth " << depth;
        EXPECT_EQ(mGL.Pixel(33, 11), kWhite) << "depth " << depth;
        EXPECT_EQ(mGL.Pixel(34, 12), kBlack) << "depth " << depth;
        EXPECT_EQ(mGL.Pixel(29, 7), kBlack) << "depth " << depth;
    }
}

} // namespace
