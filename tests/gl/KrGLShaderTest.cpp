// KrGLShader: result codes and messages of compiling and linking, from text
// and from files, and the uniform setters.
#include "framework/gl/KrGLShader.h"

#include "GLDrawing.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/GLTest.h"
#include "tests/support/TempFolder.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

const char* const GOOD_VERTEX = R"(#version 330 core
layout (location = 0) in vec4 vertex;
out vec2 texCoord;
void main() { texCoord = vertex.zw; gl_Position = vec4(vertex.xy, 0.0, 1.0); }
)";

const char* const GOOD_FRAGMENT = R"(#version 330 core
in vec2 texCoord;
out vec4 fragColor;
void main() { fragColor = vec4(texCoord, 0.0, 1.0); }
)";

const char* const BROKEN = "#version 330 core\nvoid main() { this is not glsl }\n";

// Compiles on its own, but asks for an input the vertex shader above does
// not give with that type, so linking fails.
const char* const MISMATCHED_FRAGMENT = R"(#version 330 core
in vec4 texCoord;
out vec4 fragColor;
void main() { fragColor = texCoord; }
)";

// Every uniform kind the setters handle, all of them in use.
const char* const UNIFORM_FRAGMENT = R"(#version 330 core
uniform vec2 aVec2;
uniform vec3 aVec3;
uniform vec4 aVec4;
uniform mat4 aMat4;
uniform int anInt;
out vec4 fragColor;
void main() {
    fragColor = aMat4 * vec4(aVec2, aVec3.x + float(anInt), 1.0) + aVec4 + vec4(aVec3, 0.0);
}
)";

struct CompileCase {
    const char* name;
    const char* vertex;
    const char* fragment;
    int result;           // 0 stands for "a program name"
    const char* printed;  // the start of what goes to standard output
    bool keepsOldProgram; // otherwise mProgram is the result or NO_PROGRAM
};

class KrGLShaderTest : public GLTest {};

} // namespace

TEST_F(KrGLShaderTest, CompileResultsAndMessages) {
    const CompileCase cases[] = {
        {"empty vertex", "", GOOD_FRAGMENT, -1, "", true},
        {"broken vertex", BROKEN, GOOD_FRAGMENT, -1, "shader error: ", true},
        {"empty fragment", GOOD_VERTEX, "", -2, "", true},
        {"broken fragment", GOOD_VERTEX, BROKEN, -2, "shader error: ", true},
        {"link failure", GOOD_VERTEX, MISMATCHED_FRAGMENT, -3, "shader compile error: ", false},
        {"good", GOOD_VERTEX, GOOD_FRAGMENT, 0, "", false},
    };
    for (const CompileCase& c : cases) {
        SCOPED_TRACE(c.name);
        KrGLShader shader;
        EXPECT_EQ(shader.mProgram, KrGLShader::NO_PROGRAM);
        const int first = shader.CompileFromSource(GOOD_VERTEX, GOOD_FRAGMENT);
        ASSERT_GT(first, 0);

        CapturedOutput output;
        const int result = shader.CompileFromSource(c.vertex, c.fragment);
        const std::string printed = output.Out();
        if (c.result == 0) {
            EXPECT_GT(result, 0);
            EXPECT_EQ(shader.mProgram, static_cast<GLuint>(result));
            EXPECT_TRUE(glIsProgram(shader.mProgram));
        } else {
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(shader.mProgram,
                      c.keepsOldProgram ? static_cast<GLuint>(first) : KrGLShader::NO_PROGRAM);
        }
        if (std::string(c.printed).empty()) {
            EXPECT_EQ(printed, "");
        } else {
            // The fixed text, the driver's log, one line end at the very end.
            EXPECT_EQ(printed.rfind(c.printed, 0), 0u) << printed;
            EXPECT_GT(printed.size(), std::string(c.printed).size() + 1) << "no driver log";
            EXPECT_EQ(printed.back(), '\n');
        }
    }
}

TEST_F(KrGLShaderTest, EmptyTextCreatesNoShaderObject) {
    KrGLShader shader;
    EXPECT_EQ(shader.CreateVertexShaderFromSource(""), KrGLShader::NO_PROGRAM);
    // Shader names are handed out in order: the next one follows the last.
    const GLuint before = glCreateShader(GL_VERTEX_SHADER);
    EXPECT_EQ(shader.CreateFragmentShaderFromSource(""), KrGLShader::NO_PROGRAM);
    const GLuint after = glCreateShader(GL_VERTEX_SHADER);
    EXPECT_EQ(after, before + 1);
    glDeleteShader(before);
    glDeleteShader(after);
}

TEST_F(KrGLShaderTest, CompilesFromFilesAndStopsAtAMissingVertexFile) {
    const std::string vertex = GLDrawing::ShaderPath("sprite.vs");
    const std::string fragment = GLDrawing::ShaderPath("sprite.frag");
    KrGLShader good;
    EXPECT_GT(good.Compile(vertex.c_str(), fragment.c_str()), 0);

    // The fragment file is not read: only the vertex file's message appears.
    const std::string missing = GLDrawing::ShaderPath("missing.vs");
    const std::string missingFragment = GLDrawing::ShaderPath("missing.frag");
    KrGLShader shader;
    CapturedOutput output;
    EXPECT_EQ(shader.Compile(missing.c_str(), missingFragment.c_str()), -1);
    EXPECT_EQ(output.Out(), "failed to open file: " + missing + "\n");
    EXPECT_EQ(shader.mProgram, KrGLShader::NO_PROGRAM);
}

// From files, each failure also says on standard error, in one line,
// which file failed, in which folder it was looked for, and why.
TEST_F(KrGLShaderTest, FileFailuresNameTheFileOnStandardError) {
    TempFolder folder;
    const std::string good = folder.Write("good.vs", std::string(GOOD_VERTEX));
    const std::string goodFragment = folder.Write("good.frag", std::string(GOOD_FRAGMENT));
    const std::string empty = folder.Write("empty.frag", std::string());
    const std::string broken = folder.Write("broken.frag", std::string(BROKEN));
    const std::string mismatched =
        folder.Write("mismatched.frag", std::string(MISMATCHED_FRAGMENT));
    const std::string missing = folder.File("missing.vs");
    // No regular files: a FIFO without a writer (a plain open waits for one
    // for good) and an endless device; and files beyond the size limit, one
    // by a byte and one a sparse half gigabyte, which are not read.
    const std::string fifo = folder.File("pipe.vs");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = folder.File("zero.frag");
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string overLimit = folder.Write(
        "long.vs", std::string(GOOD_VERTEX) + std::string(KrGLShader::MAX_SOURCE_BYTES, ' '));
    const std::string sparse = folder.Write("sparse.vs", std::string(GOOD_VERTEX));
    std::filesystem::resize_file(sparse, 512 << 20);
    const std::string here = " (looked for in " + std::filesystem::current_path().string() + "): ";
    const std::string tooLarge = "the file is larger than 256 KiB, the most it may hold";
    struct Case {
        std::string vertex;
        std::string fragment;
        std::string line; // the start of the line on standard error
    };
    const Case cases[] = {
        {missing, goodFragment, "shader file " + missing + here + "No such file or directory"},
        {folder.Path(), goodFragment, "shader file " + folder.Path() + here + "Is a directory"},
        {fifo, goodFragment,
         "shader file " + fifo + here + "it is a named pipe (FIFO), not a regular file"},
        {good, zero, "shader file " + zero + here + "it is a device, not a regular file"},
        {overLimit, goodFragment, "shader file " + overLimit + here + tooLarge},
        {sparse, goodFragment, "shader file " + sparse + here + tooLarge},
        {good, empty, "shader file " + empty + here + "the file is empty"},
        {good, broken, "shader file " + broken + here + "it does not compile: "},
        {good, mismatched,
         "shader files " + good + " and " + mismatched + here + "they do not link: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        KrGLShader shader;
        CapturedOutput output;
        EXPECT_LT(shader.Compile(c.vertex.c_str(), c.fragment.c_str()), 0);
        const std::string err = output.Err();
        EXPECT_EQ(err.rfind(c.line, 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // A shader right at the limit is read and compiles.
    const std::string atLimit = folder.Write(
        "padded.vs", std::string(GOOD_VERTEX) +
                         std::string(KrGLShader::MAX_SOURCE_BYTES - std::strlen(GOOD_VERTEX), ' '));
    for (const std::string& vertex : {good, atLimit}) {
        KrGLShader shader;
        CapturedOutput output;
        EXPECT_GT(shader.Compile(vertex.c_str(), goodFragment.c_str()), 0) << vertex;
        EXPECT_EQ(output.Err(), "");
    }
}

TEST_F(KrGLShaderTest, SettersReachTheBoundProgram) {
    KrGLShader shader;
    ASSERT_GT(shader.CompileFromSource(GOOD_VERTEX, UNIFORM_FRAGMENT), 0);
    EXPECT_EQ(&shader.Bind(), &shader);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), shader.mProgram);

    glm::mat4 matrix(0.0f);
    for (int i = 0; i < 16; ++i) {
        glm::value_ptr(matrix)[i] = static_cast<float>(i + 1);
    }
    shader.SetVector2f("aVec2", glm::vec2(1, 2));
    shader.SetVector3f("aVec3", glm::vec3(3, 4, 5));
    shader.SetVector4f("aVec4", glm::vec4(6, 7, 8, 9));
    shader.SetMatrix4("aMat4", matrix);
    shader.SetInteger("anInt", 42);

    const auto read = [&](const char* name, int count) {
        std::vector<float> values(16, -1.0f);
        glGetUniformfv(shader.mProgram, glGetUniformLocation(shader.mProgram, name), values.data());
        values.resize(count);
        return values;
    };
    EXPECT_EQ(read("aVec2", 2), (std::vector<float>{1, 2}));
    EXPECT_EQ(read("aVec3", 3), (std::vector<float>{3, 4, 5}));
    EXPECT_EQ(read("aVec4", 4), (std::vector<float>{6, 7, 8, 9}));
    // Column-major, not transposed: the 16 floats in glm's order.
    EXPECT_EQ(read("aMat4", 16),
              std::vector<float>(glm::value_ptr(matrix), glm::value_ptr(matrix) + 16));
    GLint integer = 0;
    glGetUniformiv(shader.mProgram, glGetUniformLocation(shader.mProgram, "anInt"), &integer);
    EXPECT_EQ(integer, 42);

    CapturedOutput output;
    shader.SetVector3f("noSuchUniform", glm::vec3(1, 2, 3));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(output.Out(), "");
    EXPECT_EQ(read("aVec3", 3), (std::vector<float>{3, 4, 5}));
}

TEST_F(KrGLShaderTest, DestructorDeletesTheProgram) {
    GLuint program = 0;
    {
        KrGLShader shader;
        ASSERT_GT(shader.CompileFromSource(GOOD_VERTEX, GOOD_FRAGMENT), 0);
        program = shader.mProgram;
    }
    EXPECT_FALSE(glIsProgram(program));
}

// Locations are kept per program: after a relink the same name may sit
// elsewhere, and a location kept from the old program would miss it.
TEST_F(KrGLShaderTest, ARelinkedProgramHasItsLocationsLookedUpAfresh) {
    const char* const twoColors = R"(#version 330 core
#extension GL_ARB_explicit_uniform_location : require
layout(location = 0) uniform vec4 first;
layout(location = 5) uniform vec4 second;
out vec4 fragColor;
void main() { fragColor = first + second; }
)";
    const char* const secondMoved = R"(#version 330 core
#extension GL_ARB_explicit_uniform_location : require
layout(location = 2) uniform vec4 second;
out vec4 fragColor;
void main() { fragColor = second; }
)";
    KrGLShader shader;
    ASSERT_GT(shader.CompileFromSource(GOOD_VERTEX, twoColors), 0);
    shader.Bind();
    shader.SetVector4f("second", glm::vec4(1, 2, 3, 4));
    ASSERT_GT(shader.CompileFromSource(GOOD_VERTEX, secondMoved), 0);
    shader.Bind();
    shader.SetVector4f("second", glm::vec4(5, 6, 7, 8));
    glm::vec4 value(-1.0f);
    glGetUniformfv(shader.mProgram, 2, &value[0]);
    EXPECT_EQ(value, glm::vec4(5, 6, 7, 8));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// SetInteger skips an upload only where its own program, current, already
// holds the value; set while another program is current, the value goes to
// that one (as every setter does), so it is uploaded again afterwards.
TEST_F(KrGLShaderTest, SetIntegerUploadsAgainWhatAnotherProgramReceived) {
    KrGLShader shader;
    KrGLShader other;
    ASSERT_GT(shader.CompileFromSource(GOOD_VERTEX, UNIFORM_FRAGMENT), 0);
    ASSERT_GT(other.CompileFromSource(GOOD_VERTEX, UNIFORM_FRAGMENT), 0);
    const auto integer = [](const KrGLShader& owner) {
        GLint value = -1;
        glGetUniformiv(owner.mProgram, glGetUniformLocation(owner.mProgram, "anInt"), &value);
        return value;
    };
    shader.Bind().SetInteger("anInt", 5);
    other.Bind();
    shader.SetInteger("anInt", 7);
    EXPECT_EQ(integer(other), 7);
    shader.Bind().SetInteger("anInt", 7);
    EXPECT_EQ(integer(shader), 7);
    shader.SetInteger("anInt", 7);
    EXPECT_EQ(integer(shader), 7);
}
