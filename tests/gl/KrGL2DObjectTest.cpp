// KrGLObject, KrGL2DObject and KrGLSprite: the model transform, the uniform
// uploads, the rectangle a 2D object covers under the y-down camera, and
// the sprite that copies share.
#include "framework/gl/KrGL2DObject.h"

#include "GLDrawing.h"
#include "framework/gl/KrGLResourceManager.h"
#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLSprite.h"
#include "framework/gl/KrGLTexture2D.h"
#include "tests/support/GLTest.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

using Box = PixelRect::Box;
using Rgba = PixelRect::Rgba;

// Works only over a black background, and ignores alpha, so the cleared pixels count as unlit
// whatever their alpha is.
bool Lit(const Rgba& pixel) {
    return pixel.r != 0 || pixel.g != 0 || pixel.b != 0;
}

// Every test registers its shader and textures under unique names, because KrGLResourceManager is
// reached through static calls and entries of one name would meet there.
class KrGL2DObjectTest : public GLTest {
protected:
    void SetUp() override {
        // The base goes first, since loading the shader and enabling culling are GL work.
        GLTest::SetUp();
        shader = GLDrawing::LoadShader("sprite", GLDrawing::UniqueName("sprite"));
        // A quad with its corners in the wrong order would vanish, and the bounds checked by the
        // tests would fail.
        glEnable(GL_CULL_FACE); // as the game draws: only front faces show
    }

    // A name with a 1 x 1 white texture registered under it.
    std::string WhiteTextureName() {
        const std::string name = GLDrawing::UniqueName("white");
        GLDrawing::LoadTexture(folder, name, 1, 1, {255, 255, 255});
        return name;
    }

    // A 25 x 25 object drawn with the texture registered under name.
    KrGL2DObject Square(const std::string& name, glm::vec2 position, glm::vec4 color) {
        // The constructor call is returned directly, so the object is built in the caller's
        // variable. The test of registration compares addresses and would break if a named local
        // were copied out instead.
        return KrGL2DObject(name.c_str(), 25, 25, position, 0, color, glm::vec2(0.0f),
                            glm::vec2(0.0f));
    }

    TempFolder folder;
    KrGLShader* shader = nullptr;
};

} // namespace

TEST_F(KrGL2DObjectTest, CoversItsRectangleTintedByItsColor) {
    KrGL2DObject square = Square(WhiteTextureName(), {10, 20}, {1.0f, 0.5f, 0.25f, 1.0f});
    EXPECT_EQ(square.mPosition, glm::vec3(10, 20, 0));
    EXPECT_EQ(square.mScale, glm::vec3(25, 25, 0));
    // Scaling applies first and the move second; the other way round, the position would be
    // multiplied by the size.
    EXPECT_EQ(square.ModelMatrix(),
              glm::scale(glm::translate(glm::mat4(1.0f), {10, 20, 0}), glm::vec3(25, 25, 0)));
    // The far corner of the unit square lands at 10 + 25 and 20 + 25, so the position is the
    // top-left corner and not the centre.
    EXPECT_EQ(square.ModelMatrix() * glm::vec4(1, 1, 0, 1), glm::vec4(35, 45, 0, 1));

    square.Draw(shader);
    const PixelRect picture = gl().ReadAll();
    // Box edges are inclusive: 25 pixels from 10 end at 34, and from 20 at 44.
    EXPECT_EQ(picture.BoundsOf(Lit), (Box{10, 20, 34, 44}));
    // Equal to the full area, so no pixel within the bounds is left out, for instance along the
    // diagonal between two triangles.
    EXPECT_EQ(picture.Count(Lit), 25 * 25);
    // White times the tint: 0.5 x 255 = 127.5 may round either way and 0.25 x 255 = 63.75 gives
    // 64, hence the tolerance of 1.
    EXPECT_TRUE(picture.At(22, 32).Near({255, 128, 64, 255}, 1)) << picture.At(22, 32);
}

TEST_F(KrGL2DObjectTest, RotationTurnsAboutTheTopLeftCorner) {
    KrGL2DObject square = Square(WhiteTextureName(), {100, 100}, glm::vec4(1.0f));
    // The angle is in radians, and turning about z keeps the square in the picture plane.
    square.mRotation.z = glm::half_pi<float>();
    square.Draw(shader);
    // A quarter turn in y-down pixels takes +x to +y and +y to -x, about (100, 100).
    const PixelRect picture = gl().ReadAll();
    // An offset (x, y) from the corner goes to (-y, x): the 25 columns become rows 100 to 124 and
    // the 25 rows become columns 99 down to 75. Turning about the centre would leave the bounds at
    // 100 to 124 both ways.
    EXPECT_EQ(picture.BoundsOf(Lit), (Box{75, 100, 99, 124}));
    EXPECT_EQ(picture.Count(Lit), 25 * 25);
}

TEST_F(KrGL2DObjectTest, TextureRowZeroLiesAtTheTopEdge) {
    const std::string name = GLDrawing::UniqueName("quadrants");
    // Top row red, green; bottom row blue, white.
    GLDrawing::LoadTexture(folder, name, 2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    KrGL2DObject object(name.c_str(), 40, 40, {200, 200}, 0, glm::vec4(1.0f), glm::vec2(0.0f),
                        glm::vec2(0.0f));
    object.Draw(shader);
    // Linear filtering mixes in a few percent of the neighbouring texels.
    const PixelRect picture = gl().Read(200, 200, 40, 40);
    // Each texel covers 20 pixels, and these points lie 10 pixels into one, next to its centre.
    // The pixel centre at 10.5 is 0.025 of a texel off, so on each axis about 2.5 percent comes
    // from the neighbour; red drops to about 243, within the 16 allowed. Coordinates remain those
    // of the window although only a part was read.
    EXPECT_TRUE(picture.At(210, 210).Near({255, 0, 0, 255}, 16)) << picture.At(210, 210);
    EXPECT_TRUE(picture.At(230, 210).Near({0, 255, 0, 255}, 16)) << picture.At(230, 210);
    EXPECT_TRUE(picture.At(210, 230).Near({0, 0, 255, 255}, 16)) << picture.At(210, 230);
    EXPECT_TRUE(picture.At(230, 230).Near({255, 255, 255, 255}, 16)) << picture.At(230, 230);
}

TEST_F(KrGL2DObjectTest, UpdateModelUploadsEveryObjectUniform) {
    // A shader that uses every per-object uniform, so none is optimised away.
    KrGLShader probe;
    // Stops the test when the program does not build, since every later query needs it.
    ASSERT_GT(probe.CompileFromSource(R"(#version 330 core
layout (location = 0) in vec4 vertex;
uniform mat4 uModel;
uniform vec4 uColor;
uniform vec3 uPosition, uScale, uVelocity, uRotation;
out vec4 tint;
void main() {
    tint = uColor + vec4(uPosition + uScale + uVelocity + uRotation, 0.0);
    gl_Position = uModel * vertex;
})",
                                      R"(#version 330 core
in vec4 tint;
out vec4 fragColor;
void main() { fragColor = tint; })"),
              0);
    // The values differ from uniform to uniform, so an upload sent to the wrong one shows up.
    KrGL2DObject object(WhiteTextureName().c_str(), 30, 40, {5, 6}, 0, {0.1f, 0.2f, 0.3f, 0.4f},
                        {0.5f, 0.6f}, {7, 8});
    // The constructor takes only x and y of the rotation; z is set afterwards so that all three
    // components are checked.
    object.mRotation.z = 0.7f;
    object.UpdateModel(&probe);

    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // UpdateModel has to make the shader current itself, because plain glUniform calls write to
    // the program in use.
    EXPECT_EQ(static_cast<GLuint>(current), probe.mProgram);
    // GL writes as many floats as the uniform has, column by column: 16 for the matrix, 4 or 3 for
    // a vector, which then fills the start of column 0. The mat4 is large enough for each of them,
    // and what is not written stays -1.
    const auto read = [&](const char* uniform) {
        glm::mat4 value(-1.0f);
        glGetUniformfv(probe.mProgram, glGetUniformLocation(probe.mProgram, uniform), &value[0][0]);
        return value;
    };
    EXPECT_EQ(read("uModel"), object.ModelMatrix());
    EXPECT_EQ(read("uColor")[0], glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // Cut to three components, as the fourth is still the -1 from read.
    EXPECT_EQ(glm::vec3(read("uPosition")[0]), glm::vec3(5, 6, 0));
    EXPECT_EQ(glm::vec3(read("uScale")[0]), glm::vec3(30, 40, 0));
    EXPECT_EQ(glm::vec3(read("uVelocity")[0]), glm::vec3(7, 8, 0));
    EXPECT_EQ(glm::vec3(read("uRotation")[0]), glm::vec3(0.5f, 0.6f, 0.7f));
}

// The original dies first, then the copy, to show that neither of them alone owns the sprite.
TEST_F(KrGL2DObjectTest, CopiesShareTheSpriteUntilTheLastOneGoes) {
    const std::string name = WhiteTextureName();
    auto original = std::make_unique<KrGL2DObject>(Square(name, {10, 20}, glm::vec4(1.0f)));
    // A weak pointer observes the sprite without keeping it alive; a shared one would defeat the
    // test.
    std::weak_ptr<KrGLSprite> sprite;
    GLuint vertexArray = 0;
    {
        KrGL2DObject copy = *original;
        EXPECT_EQ(copy.mSprite, original->mSprite);
        sprite = copy.mSprite;
        // The name is kept here because it cannot be read from the sprite once that is gone.
        vertexArray = copy.mSprite->mVAO;

        original.reset();
        ASSERT_FALSE(sprite.expired());
        copy.mPosition = glm::vec3(300, 300, 0);
        // Drawing after the original has gone shows the vertex array is still usable, and the new
        // position shows that only the sprite is shared, not the transform.
        copy.Draw(shader);
        EXPECT_EQ(gl().ReadAll().BoundsOf(Lit), (Box{300, 300, 324, 324}));
    }
    EXPECT_TRUE(sprite.expired());
    // The draw had bound this name, so it was a vertex array until the last owner's end deleted
    // it.
    EXPECT_FALSE(glIsVertexArray(vertexArray));
}

TEST_F(KrGL2DObjectTest, ObjectsOfOneNameShareItsTextureAndTheFirstRegisters) {
    const std::string name = WhiteTextureName();
    KrGL2DObject first = Square(name, {0, 0}, glm::vec4(1.0f));
    // A second construction under a taken name: the name keeps pointing to the first object, while
    // the new one finds the same texture.
    KrGL2DObject second = Square(name, {0, 0}, glm::vec4(1.0f));
    // Copying, unlike constructing, takes over the sprite pointer and so adds no vertex array.
    const KrGL2DObject copy = first;
    // Square() returns its object by value, constructed in place.
    EXPECT_EQ(KrGLResourceManager::GetObject(name.c_str()), &first);
    EXPECT_EQ(first.mSprite->mTexture, KrGLResourceManager::GetTexture(name.c_str()));
    EXPECT_EQ(second.mSprite->mTexture, first.mSprite->mTexture);
    // Each constructed object has a sprite (and vertex array) of its own.
    EXPECT_NE(second.mSprite, first.mSprite);
    EXPECT_NE(second.mSprite->mVAO, first.mSprite->mVAO);
    EXPECT_EQ(copy.mSprite, first.mSprite);
}

TEST_F(KrGL2DObjectTest, WithoutATextureItDrawsItsRectangleUntextured) {
    // Grey, because the object comes out black and could not be seen on a black background; for
    // the same reason the check below looks for red at 0 and does not use Lit.
    gl().Clear(0.5f, 0.5f, 0.5f);
    KrGL2DObject object = Square(GLDrawing::UniqueName("never-loaded"), {50, 60}, glm::vec4(1.0f));
    EXPECT_EQ(object.mSprite->mTexture, nullptr);
    object.Draw(shader);
    const PixelRect picture = gl().ReadAll();
    // An unbound texture samples as opaque black.
    EXPECT_EQ(picture.BoundsOf([](const Rgba& p) { return p.r == 0; }), (Box{50, 60, 74, 84}));
}

TEST_F(KrGL2DObjectTest, NamedSpriteLoadsItsOwnTextureAndDepthIsZ) {
    const std::string name = GLDrawing::UniqueName("own");
    const std::string path =
        GLDrawing::WriteBmp(folder, "own.bmp", 3, 1, std::vector<unsigned char>(9, 255));
    // This constructor also takes an image path and loads the texture itself. The picture is 3 x 1
    // and the object 25 x 25, so the two sizes cannot be mistaken for each other.
    KrGL2DObject object(name.c_str(), path.c_str(), 25, 25, {10, 20}, 3, glm::vec4(1.0f),
                        glm::vec2(0.0f), glm::vec2(0.0f));
    // The depth argument, 3, has to reach both the z of the position and mDepth.
    EXPECT_EQ(object.mPosition, glm::vec3(10, 20, 3));
    EXPECT_EQ(object.mDepth, 3);
    const KrGLTexture2D* texture = KrGLResourceManager::GetTexture(name.c_str());
    ASSERT_NE(texture, nullptr);
    // The loaded texture is registered under the object's name, and the sprite points to that same
    // instance.
    EXPECT_EQ(object.mSprite->mTexture, texture);
    EXPECT_EQ(texture->mWidth, 3);
    EXPECT_EQ(texture->mInternalFormat, static_cast<GLenum>(GL_RGB));
}
