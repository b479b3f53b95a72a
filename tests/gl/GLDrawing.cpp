/*
 * Prepares shaders and textures for GL tests and reads texture pixels back for comparison. Pixels
 * given to LoadTexture pass through WriteBmp into a file, which the resource manager then loads
 * under the caller's name; UniqueName can supply that name. Everything that touches GL needs a
 * current context.
 */
#include "GLDrawing.h"

#include "framework/gl/KrGLCamera.h"
#include "framework/gl/KrGLResourceManager.h"
#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLTexture2D.h"

#include <SOIL/SOIL.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace GLDrawing {

std::string ShaderPath(const std::string& file) {
    return std::string(KLINKERT_SOURCE_DIR) + "/tests/gl/shaders/" + file;
}

KrGLShader* LoadShader(const std::string& kind, const std::string& name) {
    KrGLShader* shader = KrGLResourceManager::LoadShader(
        ShaderPath(kind + ".vs").c_str(), ShaderPath(kind + ".frag").c_str(), name.c_str());
    // Throwing here stops the test before the null pointer is dereferenced below.
    if (shader == nullptr) {
        throw std::runtime_error("the test shader " + kind + " does not build");
    }
    // With bottom at 768 and top at 0, y = 0 maps to clip +1 and y = 768 to -1.
    const KrGLCamera camera(0.0f, 1024.0f, 768.0f, 0.0f, -1.0f, 1.0f, nullptr);
    shader->Bind();
    shader->SetMatrix4("projection", camera.mProjection);
    return shader;
}

std::string WriteBmp(const TempFolder& folder, const std::string& file, int width, int height,
                     const std::vector<unsigned char>& rgb) {
    const std::string path = folder.File(file);
    if (!SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_BMP, width, height, 3, rgb.data())) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

KrGLTexture2D* LoadTexture(const TempFolder& folder, const std::string& name, int width, int height,
                           const std::vector<unsigned char>& rgb) {
    const std::string path = WriteBmp(folder, name + ".bmp", width, height, rgb);
    return KrGLResourceManager::LoadTexture(path.c_str(), false, name.c_str());
}

std::string UniqueName(const std::string& base) {
    // Null when no test is running, so call this only from within a test or its fixture.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name() + "." + base;
}

std::vector<unsigned char> TextureBytes(const KrGLTexture2D& texture, unsigned format) {
    const size_t channels = format == GL_RGBA ? 4 : 3;
    GLint width = 0;
    GLint height = 0;
    texture.Bind();
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * channels);
    // The default alignment of 4 would pad rows: three RGB pixels take 9 bytes but would advance
    // 12, overrunning the tightly sized vector. The setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, bytes.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return bytes;
}

} // namespace GLDrawing
