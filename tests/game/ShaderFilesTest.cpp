// The shader files the game ships, compiled and linked by the real OpenGL
// driver and drawn with into an offscreen framebuffer: the interface the
// scene objects and the particles upload to, where the quad lands, how the
// texture is oriented and tinted, and that no particle depth is clipped.
//
// The shaders are built with plain GL calls, not the framework's shader
// class, so a fault in the files shows here apart from one in the framework.
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Rgba = PixelRect::Rgba;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

// The unit quad of the sprites: two triangles of (x, y, u, v).
const float kQuad[] = {0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0};

std::string ShaderPath(const char* name) {
    return std::string(KLINKERT_SOURCE_DIR) + "/assets/shaders/" + name;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// A compiled shader of the file at path; throws with the info log.
GLuint CompileFile(GLenum type, const std::string& path) {
    const std::string source = ReadText(path);
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[2048] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(path + ": " + log);
    }
    return shader;
}

// The linked program of the two shader files; throws with the info log.
GLuint LinkFiles(const std::string& vertexPath, const std::string& fragmentPath) {
    const GLuint vertex = CompileFile(GL_VERTEX_SHADER, vertexPath);
    GLuint fragment = 0;
    try {
        fragment = CompileFile(GL_FRAGMENT_SHADER, fragmentPath);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[2048] = "";
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(vertexPath + " + " + fragmentPath + ": " + log);
    }
    return program;
}

int ActiveAttributes(GLuint program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    return count;
}

// The location of the program's first attribute when it is a vec4, else -2.
int AttributeLocationOfOnlyInput(GLuint program) {
    char name[256] = "";
    GLint size = 0;
    GLenum type = 0;
    glGetActiveAttrib(program, 0, sizeof name, nullptr, &size, &type, name);
    return type == GL_FLOAT_VEC4 ? glGetAttribLocation(program, name) : -2;
}

bool IsActiveUniform(GLuint program, const char* name) {
    return glGetUniformLocation(program, name) != -1;
}

class ShaderFiles : public testing::Test {
protected:
    // One context of the test's size for the whole program, never
    // destroyed: starting GLEW on a fresh context for every test does not
    // always succeed, and one context is all the tests need.
    static GLTestContext& Context() {
        static GLTestContext* context = new GLTestContext(kWidth, kHeight);
        return *context;
    }

    void SetUp() override {
        mGL = &Context();
        mGL->ResetState();
        mSprite = LinkFiles(ShaderPath("sprite.vs"), ShaderPath("sprite.frag"));
        mParticle = LinkFiles(ShaderPath("fragment.vs"), ShaderPath("fragment.frag"));
        // A 2 x 2 picture, top row first: red green / blue white.
        UploadTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
        CreateQuad();
        // The game's state: back faces culled, alpha blending, no depth test.
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    void TearDown() override {
        if (mGL == nullptr) {
            return;
        }
        glDeleteProgram(mSprite);
        glDeleteProgram(mParticle);
        glDeleteTextures(1, &mTexture);
        glDeleteBuffers(1, &mQuadBuffer);
        glDeleteVertexArrays(1, &mQuadArray);
    }

    // Binds a texture on unit 0, top row first, sampled without filtering.
    void UploadTexture(int width, int height, const std::vector<Rgba>& pixels) {
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void CreateQuad() {
        glGenVertexArrays(1, &mQuadArray);
        glGenBuffers(1, &mQuadBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mQuadBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
        glBindVertexArray(mQuadArray);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindVertexArray(0);
    }

    // Draws the six vertices of the unit quad with the program in use.
    void DrawQuad() {
        glBindVertexArray(mQuadArray);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
    }

    void ClearToBlack() { mGL->Clear(0.0f, 0.0f, 0.0f, 1.0f); }
    Rgba Pixel(int x, int y) const { return mGL->ReadPixel(x, y); }

    // Sets the uniforms the way the scene objects do: the camera's y-down
    // projection, then translate, rotate and scale into uModel.
    void SetObject(GLuint program, glm::vec3 position, glm::vec2 size, glm::vec4 color) {
        glm::mat4 model = glm::translate(glm::mat4(1.0f), position);
        model = glm::scale(model, glm::vec3(size, 0.0f));
        const glm::mat4 projection =
            glm::ortho(0.0f, float(kWidth), float(kHeight), 0.0f, -1.0f, 1.0f);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "projection"), 1, GL_FALSE,
                           glm::value_ptr(projection));
        glUniformMatrix4fv(glGetUniformLocation(program, "uModel"), 1, GL_FALSE,
                           glm::value_ptr(model));
        glUniform4fv(glGetUniformLocation(program, "uColor"), 1, glm::value_ptr(color));
        glUniform3fv(glGetUniformLocation(program, "offset"), 1, glm::value_ptr(position));
        glUniform1i(glGetUniformLocation(program, "tex01"), 0);
    }

    GLTestContext* mGL = nullptr;
    GLuint mSprite = 0;
    GLuint mParticle = 0;
    GLuint mTexture = 0;
    GLuint mQuadArray = 0;
    GLuint mQuadBuffer = 0;
};

TEST_F(ShaderFiles, TakeTheQuadAtLocationZeroAndTheUniformsTheObjectsSet) {
    for (GLuint program : {mSprite, mParticle}) {
        EXPECT_EQ(ActiveAttributes(program), 1) << program;
        EXPECT_EQ(AttributeLocationOfOnlyInput(program), 0) << program;
        for (const char* name : {"projection", "uModel", "uColor", "tex01"}) {
            EXPECT_TRUE(IsActiveUniform(program, name)) << program << " " << name;
        }
    }
    EXPECT_TRUE(IsActiveUniform(mParticle, "offset"));
}

TEST_F(ShaderFiles, SpriteCoversItsRectangleWithThePictureUpright) {
    ClearToBlack();
    SetObject(mSprite, {10, 20, 0}, {26, 20}, glm::vec4(1.0f));
    DrawQuad();
    const struct {
        int x, y;
        Rgba expected;
    } probes[] = {
        {10, 20, kRed},  {22, 29, kRed},   {23, 20, kGreen}, {35, 29, kGreen},
        {10, 30, kBlue}, {22, 39, kBlue},  {23, 30, kWhite}, {35, 39, kWhite},
        {9, 20, kBlack}, {36, 30, kBlack}, {20, 19, kBlack}, {20, 40, kBlack},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(Pixel(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(ShaderFiles, SpriteIsTintedByItsColorAndFadedByItsAlpha) {
    ClearToBlack();
    SetObject(mSprite, {0, 0, 0}, {kWidth, kHeight}, glm::vec4(1.0f, 0.5f, 0.0f, 0.5f));
    DrawQuad();
    // White, tinted to (1, 0.5, 0), blended at alpha 0.5 over opaque black
    // (the alpha channel blends too: 0.5 * 0.5 + 1 * 0.5).
    EXPECT_TRUE(Pixel(kWidth - 1, kHeight - 1).Near({128, 64, 0, 191}, 2));
    // Red has no green to tint.
    EXPECT_TRUE(Pixel(0, 0).Near({128, 0, 0, 191}, 2));
}

TEST_F(ShaderFiles, ParticleShowsAtItsOffsetWhateverItsDepth) {
    for (float depth : {-5.0f, -1.5f, 0.0f, 1.5f, 4.9f}) {
        ClearToBlack();
        SetObject(mParticle, {30, 8, depth}, {4, 4}, glm::vec4(1.0f));
        DrawQuad();
        EXPECT_EQ(Pixel(30, 8), kRed) << "depth " << depth;
        EXPECT_EQ(Pixel(33, 11), kWhite) << "depth " << depth;
        EXPECT_EQ(Pixel(34, 12), kBlack) << "depth " << depth;
        EXPECT_EQ(Pixel(29, 7), kBlack) << "depth " << depth;
    }
}

} // namespace
