// KrGLTexture2D: the upload (tight rows, parameters, mipmaps, state left
// behind) and the ownership of its GL name.
#include "framework/gl/KrGLTexture2D.h"

#include "GLDrawing.h"
#include "tests/support/GLTest.h"

#include <numeric>
#include <vector>

namespace {

class KrGLTexture2DTest : public GLTest {};

// Reads from the texture currently bound to GL_TEXTURE_2D, so the caller must bind one first. If
// GL rejects the query, the result stays 0.
GLint TextureParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

TEST_F(KrGLTexture2DTest, DefaultsAreRgbRepeatLinear) {
    const KrGLTexture2D texture;
    EXPECT_NE(texture.mID, 0u);
    EXPECT_EQ(texture.mWidth, 0);
    EXPECT_EQ(texture.mHeight, 0);
    EXPECT_EQ(texture.mInternalFormat, static_cast<GLenum>(GL_RGB));
    EXPECT_EQ(texture.mImageFormat, static_cast<GLenum>(GL_RGB));
    EXPECT_EQ(texture.mWrapS, GL_REPEAT);
    EXPECT_EQ(texture.mWrapT, GL_REPEAT);
    EXPECT_EQ(texture.mFilterMin, GL_LINEAR);
    EXPECT_EQ(texture.mFilterMag, GL_LINEAR);
}

TEST_F(KrGLTexture2DTest, UploadsRgbRowsTightlyWhateverTheWidth) {
    // 5 pixels of 3 bytes: 15 bytes per row, which the default alignment of
    // 4 would pad to 16.
    std::vector<unsigned char> pixels(5 * 3 * 2);
    // The bytes run from 1 to 30, all different, so a row read from the wrong offset cannot match.
    // Under an alignment of 4 the second row would be read from byte 16 instead of 15, and past
    // the end of the vector.
    std::iota(pixels.begin(), pixels.end(), 1);
    KrGLTexture2D texture;
    texture.loadData(5, 2, pixels.data());
    EXPECT_EQ(texture.mWidth, 5);
    EXPECT_EQ(texture.mHeight, 2);
    EXPECT_EQ(GLDrawing::TextureBytes(texture, GL_RGB), pixels);
    // State left behind by the upload: alignment stays at 1, and no texture remains bound.
    EXPECT_EQ(Integer(GL_UNPACK_ALIGNMENT), 1);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
}

TEST_F(KrGLTexture2DTest, UploadAppliesTheFieldsAndBuildsMipmaps) {
    const std::vector<unsigned char> pixels(4 * 4 * 4, 200);
    KrGLTexture2D texture;
    // The fields are plain settings that reach GL during loadData, so they are all set before the
    // call. Each value differs from its default, so a field that was ignored would show.
    texture.mInternalFormat = GL_RGBA;
    texture.mImageFormat = GL_RGBA;
    texture.mWrapS = GL_CLAMP_TO_EDGE;
    texture.mWrapT = GL_MIRRORED_REPEAT;
    texture.mFilterMin = GL_NEAREST_MIPMAP_NEAREST;
    texture.mFilterMag = GL_NEAREST;
    texture.loadData(4, 4, pixels.data());

    // The upload ends with no texture bound, so the queries below need this bind.
    texture.Bind();
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture.mID));
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    GLint format = 0;
    GLint mipWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    // Level 2 of a texture 4 pixels wide is 4 / 2 / 2 = 1 pixel wide. Without generated mipmaps
    // the level would not exist and its width would read 0.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &mipWidth);
    EXPECT_EQ(format, GL_RGBA);
    EXPECT_EQ(mipWidth, 1);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(GLDrawing::TextureBytes(texture, GL_RGBA), pixels);
}

TEST_F(KrGLTexture2DTest, AdoptsANameAndDeletesIt) {
    GLuint id = 0;
    glGenTextures(1, &id);
    // glGenTextures only reserves a name; it becomes a texture object at its first bind. Without
    // this bind glIsTexture would be false from the start, and the check after the scope would
    // prove nothing.
    glBindTexture(GL_TEXTURE_2D, id);
    glBindTexture(GL_TEXTURE_2D, 0);
    ASSERT_TRUE(glIsTexture(id));
    {
        // The inner scope ends the adopter's life, so its destructor has run before the name is
        // checked again.
        const KrGLTexture2D adopted(id);
        EXPECT_EQ(adopted.mID, id);
        EXPECT_EQ(adopted.mWidth, 0);
        EXPECT_EQ(adopted.mInternalFormat, static_cast<GLenum>(GL_RGB));
    }
    EXPECT_FALSE(glIsTexture(id));
}

TEST_F(KrGLTexture2DTest, OpacityIsDecidedAtEachUpload) {
    const std::vector<unsigned char> rgb(2 * 2 * 3, 10);
    std::vector<unsigned char> rgba(2 * 2 * 4, 255);
    std::vector<unsigned char> oneTranslucent = rgba;
    // Byte 3 * 4 + 3 = 15 is the alpha of the last of the four pixels, so a scan that stops early
    // would miss it.
    oneTranslucent[3 * 4 + 3] = 254;
    // A texture counts as opaque when its storage or its pixels have no alpha, or when every alpha
    // is 255. RGBA storage without pixels is not opaque, since there is no alpha to examine.
    const struct {
        const char* what;
        GLenum internalFormat;
        GLenum imageFormat;
        const unsigned char* pixels;
        bool opaque;
    } cases[] = {
        {"rgb", GL_RGB, GL_RGB, rgb.data(), true},
        {"rgb storage of rgba pixels", GL_RGB, GL_RGBA, oneTranslucent.data(), true},
        {"rgb pixels into rgba", GL_RGBA, GL_RGB, rgb.data(), true},
        {"rgba, every alpha 255", GL_RGBA, GL_RGBA, rgba.data(), true},
        {"rgba, one alpha 254", GL_RGBA, GL_RGBA, oneTranslucent.data(), false},
        {"rgba storage without pixels", GL_RGBA, GL_RGBA, nullptr, false},
    };
    for (const auto& c : cases) {
        // A new texture for each row, so no flag carries over from the case before.
        KrGLTexture2D texture;
        EXPECT_FALSE(texture.mOpaque) << c.what << ": before the upload";
        texture.mInternalFormat = c.internalFormat;
        texture.mImageFormat = c.imageFormat;
        texture.loadData(2, 2, c.pixels);
        EXPECT_EQ(texture.mOpaque, c.opaque) << c.what;
    }
    // A second upload decides again.
    KrGLTexture2D texture;
    // The opaque pixels go first, so the second upload has to turn the flag from true back to
    // false.
    texture.mInternalFormat = texture.mImageFormat = GL_RGBA;
    texture.loadData(2, 2, rgba.data());
    texture.loadData(2, 2, oneTranslucent.data());
    EXPECT_FALSE(texture.mOpaque);
}
