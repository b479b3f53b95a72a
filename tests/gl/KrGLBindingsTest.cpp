// KrGLBindings: draws that skip bindings already in place still bind what
// uploads, new sprites and deletions changed behind them, and opaque
// sprites drawn with blending off give exactly the pixels of blended ones.
#include "framework/gl/KrGLBindings.h"

#include "GLDrawing.h"
#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLSprite.h"
#include "framework/gl/KrGLTexture2D.h"
#include "tests/support/GLTest.h"

#include <memory>
#include <vector>

namespace {

using Rgba = PixelRect::Rgba;

constexpr int kScene = 160; // the scene's square, in pixels from the top-left corner

// width x height pixels of 4 bytes, each a mix of its position and seed;
// alpha from alphaOf(index).
std::vector<unsigned char> Pattern(int width, int height, int seed, int (*alphaOf)(int)) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < width * height; ++i) {
        bytes.insert(bytes.end(), {static_cast<unsigned char>(seed + 37 * i),
                                   static_cast<unsigned char>(seed * 3 + 11 * i),
                                   static_cast<unsigned char>(200 - 23 * i),
                                   static_cast<unsigned char>(alphaOf(i))});
    }
    return bytes;
}

class KrGLBindingsTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        shader = GLDrawing::LoadShader("sprite", GLDrawing::UniqueName("sprite"));
        glEnable(GL_CULL_FACE);
    }

    static std::unique_ptr<KrGLTexture2D> Texture(GLenum format,
                                                  const std::vector<unsigned char>& rgba) {
        auto texture = std::make_unique<KrGLTexture2D>();
        texture->mInternalFormat = texture->mImageFormat = GL_RGBA;
        std::vector<unsigned char> bytes = rgba;
        if (format == GL_RGB) { // the same colours without their alpha
            texture->mInternalFormat = texture->mImageFormat = GL_RGB;
            bytes.clear();
            for (size_t i = 0; i < rgba.size(); i += 4) {
                bytes.insert(bytes.end(), rgba.begin() + i, rgba.begin() + i + 3);
            }
        }
        texture->loadData(4, 4, bytes.data());
        return texture;
    }

    // An object drawn with texture (none is registered under its name).
    static KrGL2DObject Object(KrGLTexture2D* texture, glm::vec2 position, glm::vec2 size,
                               glm::vec4 color) {
        KrGL2DObject object(GLDrawing::UniqueName("object").c_str(), static_cast<int>(size.x),
                            static_cast<int>(size.y), position, 0, color, glm::vec2(0.0f),
                            glm::vec2(0.0f));
        object.mSprite = std::make_shared<KrGLSprite>(texture);
        return object;
    }

    KrGLShader* shader = nullptr;
};

// The same scene twice over one background: once as the framework draws it,
// once with every texture taken for translucent, so that every sprite is
// blended. Blending is on as the game sets it; the scene mixes opaque RGB
// and RGBA textures, a translucent one, an opaque texture at colour alpha
// 0.5, and an opaque sprite under the particles' additive function.
TEST_F(KrGLBindingsTest, OpaqueSpritesDrawnUnblendedGiveTheBlendedPixels) {
    const auto full = [](int) { return 255; };
    const auto fading = [](int i) { return 16 * i + 10; };
    std::unique_ptr<KrGLTexture2D> rgb = Texture(GL_RGB, Pattern(4, 4, 50, full));
    std::unique_ptr<KrGLTexture2D> fullAlpha = Texture(GL_RGBA, Pattern(4, 4, 120, full));
    std::unique_ptr<KrGLTexture2D> translucent = Texture(GL_RGBA, Pattern(4, 4, 7, fading));
    ASSERT_TRUE(rgb->mOpaque);
    ASSERT_TRUE(fullAlpha->mOpaque);
    ASSERT_FALSE(translucent->mOpaque);

    const auto drawScene = [&](bool opaqueKnown, std::vector<GLboolean>& blendingSeen) {
        rgb->mOpaque = fullAlpha->mOpaque = opaqueKnown;
        gl().Clear(0.2f, 0.3f, 0.4f, 0.5f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        KrGLBindings::Forget(); // blending was set behind the bindings
        const auto draw = [&](KrGLTexture2D* texture, glm::vec2 at, glm::vec2 size,
                              glm::vec4 color) {
            Object(texture, at, size, color).Draw(shader);
            blendingSeen.push_back(glIsEnabled(GL_BLEND));
        };
        draw(rgb.get(), {0, 0}, {kScene, kScene}, glm::vec4(1.0f));
        draw(fullAlpha.get(), {20, 20}, {60, 40}, {0.8f, 0.6f, 0.4f, 1.0f});
        draw(translucent.get(), {40, 30}, {70, 70}, glm::vec4(1.0f));
        draw(rgb.get(), {90, 90}, {50, 50}, {1.0f, 1.0f, 1.0f, 0.5f});
        KrGLBindings::BlendFunc(GL_SRC_ALPHA, GL_ONE);
        draw(fullAlpha.get(), {60, 60}, {40, 40}, glm::vec4(1.0f));
        KrGLBindings::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        draw(rgb.get(), {100, 10}, {40, 30}, {0.3f, 0.9f, 0.6f, 1.0f});
        KrGLBindings::RestoreBlending();
        return gl().Read(0, 0, kScene, kScene);
    };
    std::vector<GLboolean> blendingShortcut;
    std::vector<GLboolean> blendingReference;
    const PixelRect shortcut = drawScene(true, blendingShortcut);
    const PixelRect reference = drawScene(false, blendingReference);

    EXPECT_EQ(blendingShortcut,
              (std::vector<GLboolean>{GL_FALSE, GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE}));
    EXPECT_EQ(blendingReference, std::vector<GLboolean>(6, GL_TRUE));
    int differing = 0;
    for (int y = 0; y < kScene; ++y) {
        for (int x = 0; x < kScene; ++x) {
            differing += !(shortcut.At(x, y) == reference.At(x, y));
        }
    }
    EXPECT_EQ(differing, 0);
    // The scene is not trivially equal: the translucent and additive draws show.
    EXPECT_FALSE(reference.At(70, 65) == reference.At(5, 5));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// Texture uploads bind behind the draws, new sprites bind their vertex
// arrays, and a deleted texture's name may come back for a new one: a draw
// after each of these still binds what it needs.
TEST_F(KrGLBindingsTest, DrawsBindAgainWhatUploadsSpritesAndDeletionsChanged) {
    const auto full = [](int) { return 255; };
    const std::vector<unsigned char> white(4 * 4 * 4, 255);
    std::unique_ptr<KrGLTexture2D> shown = Texture(GL_RGBA, white);
    KrGL2DObject object = Object(shown.get(), {10, 10}, {20, 20}, glm::vec4(1.0f));
    const auto drawnAt = [&](KrGL2DObject& drawn, int x, int y) {
        gl().Clear(0.0f, 0.0f, 0.0f);
        drawn.Draw(shader);
        return gl().ReadPixel(x, y);
    };
    ASSERT_EQ(drawnAt(object, 15, 15), (Rgba{255, 255, 255, 255}));

    std::unique_ptr<KrGLTexture2D> uploaded = Texture(GL_RGB, Pattern(4, 4, 90, full));
    KrGLSprite another(uploaded.get());
    EXPECT_EQ(drawnAt(object, 15, 15), (Rgba{255, 255, 255, 255}));

    shown.reset();
    std::vector<unsigned char> red(4 * 4 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = red[i + 3] = 255;
    }
    std::unique_ptr<KrGLTexture2D> maybeReused = Texture(GL_RGBA, red);
    KrGL2DObject second = Object(maybeReused.get(), {10, 10}, {20, 20}, glm::vec4(1.0f));
    EXPECT_EQ(drawnAt(second, 15, 15), (Rgba{255, 0, 0, 255}));
}

} // namespace
