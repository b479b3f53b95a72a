/*
 * Builds a GL program from two shader texts, read from files or passed in, and sets its uniforms
 * by name. Text passes through KrGLSLDialect before compiling, and LinkInto stores the linked
 * program in mProgram and resets the uniform cache. Setters find locations through UniformNamed,
 * which asks GL once per name and program. They do not bind anything themselves, so Bind or Use
 * must come first, since glUniform calls write to whichever program is current.
 */
#include "framework/gl/KrGLShader.h"

#include "framework/gl/KrGLBindings.h"
#include "framework/gl/KrGLSLDialect.h"
#include "framework/util/KrAssetReport.h"
#include "framework/util/KrFileSystem.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Failure codes are negative so that they stay distinct from the program name that a successful
// Compile or CompileFromSource returns.
constexpr int VERTEX_FAILED = -1;
constexpr int FRAGMENT_FAILED = -2;
constexpr int LINK_FAILED = -3;

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        // The length GL reports includes the terminating null, so the string is cut back to the
        // text before it.
        log.resize(std::strlen(log.c_str()));
    }
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        glGetProgramInfoLog(program, length, nullptr, log.data());
        log.resize(std::strlen(log.c_str()));
    }
    return log;
}

// The first line of a driver's log, for the one-line report on standard
// error (the whole log goes to standard output).
std::string FirstLine(const std::string& log) {
    const std::string line = log.substr(0, log.find('\n'));
    // The separator is part of the result, so callers can append it directly: a log starting "0:3:
    // error" gives ": 0:3: error", and an empty first line adds nothing.
    return line.empty() ? std::string() : ": " + line;
}

// One shader object from a non-empty text, or NO_PROGRAM after printing
// "shader error: " and the log, which is kept in `log`.
GLuint CompileText(GLenum type, const char* text, std::string& log) {
    const GLuint shader = glCreateShader(type);
    const std::string source = KrGLSLDialect::ForCurrentContext(text);
    const char* sourceText = source.c_str();
    // The length is passed explicitly, so GL does not look for a terminator. GL copies the text
    // during glShaderSource, so source may go out of scope afterwards.
    const GLint sourceLength = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &sourceText, &sourceLength);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != 0) {
        return shader;
    }
    // The log has to be fetched before the shader object is deleted, because it goes with it.
    log = ShaderLog(shader);
    std::cout << "shader error: " << log << std::endl;
    glDeleteShader(shader);
    return KrGLShader::NO_PROGRAM;
}

// A new program of both shader objects, or NO_PROGRAM after printing
// "shader compile error: " and the log, which is kept in `log`.
GLuint LinkProgram(GLuint vertexShader, GLuint fragmentShader, std::string& log) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != 0) {
        return program;
    }
    log = ProgramLog(program);
    std::cout << "shader compile error: " << log << std::endl;
    glDeleteProgram(program);
    return KrGLShader::NO_PROGRAM;
}

} // namespace

KrGLShader::~KrGLShader() {
    if (mProgram != NO_PROGRAM) {
        glDeleteProgram(mProgram);
        KrGLBindings::ProgramDeleted(mProgram);
    }
}

// Stops at the first stage that fails, so a missing vertex file means the fragment file is not
// even read. mProgram changes only once both stages have compiled and linking is tried.
int KrGLShader::Compile(const char* vertexPath, const char* fragmentPath) {
    const GLuint vertex = CreateVertexShaderFromFile(vertexPath);
    if (vertex == NO_PROGRAM) {
        return VERTEX_FAILED;
    }
    const GLuint fragment = CreateFragmentShaderFromFile(fragmentPath);
    if (fragment == NO_PROGRAM) {
        return FRAGMENT_FAILED;
    }
    std::string log;
    const int result = LinkInto(vertex, fragment, log);
    if (result == LINK_FAILED) {
        // A link failure can come from a mismatch between the two stages, so the report names both
        // files.
        const std::string both = std::string(vertexPath) + " and " + fragmentPath;
        KrAssetReport::Problem("shader files", both.c_str(), "they do not link" + FirstLine(log));
    }
    return result;
}

int KrGLShader::CompileFromSource(const char* vertexText, const char* fragmentText) {
    const GLuint vertex = CreateVertexShaderFromSource(vertexText);
    if (vertex == NO_PROGRAM) {
        return VERTEX_FAILED;
    }
    const GLuint fragment = CreateFragmentShaderFromSource(fragmentText);
    if (fragment == NO_PROGRAM) {
        return FRAGMENT_FAILED;
    }
    std::string log;
    return LinkInto(vertex, fragment, log);
}

// Stores the link result even when it is NO_PROGRAM, so after a failed link mProgram tells the
// caller that nothing was built, as KrGLResourceManager checks. Marking the cache as belonging to
// the new program keeps UniformNamed from clearing it again.
int KrGLShader::LinkInto(GLuint vertexShader, GLuint fragmentShader, std::string& log) {
    mProgram = LinkProgram(vertexShader, fragmentShader, log);
    mUniforms.clear(); // a new program: its locations are looked up afresh
    mUniformsProgram = mProgram;
    return mProgram == NO_PROGRAM ? LINK_FAILED : static_cast<int>(mProgram);
}

// Issues glUseProgram on every call and then reports the program to KrGLBindings, whereas Use
// hands the whole switch to KrGLBindings.
KrGLShader& KrGLShader::Bind() {
    glUseProgram(mProgram);
    KrGLBindings::ProgramUsed(mProgram);
    return *this;
}

KrGLShader& KrGLShader::Use() {
    KrGLBindings::UseProgram(mProgram);
    return *this;
}

KrGLShader::Uniform& KrGLShader::UniformNamed(const char* name) {
    // Locations belong to one program, so entries gathered for another one must go before any
    // look-up.
    if (mUniformsProgram != mProgram) { // mProgram was set from outside
        mUniforms.clear();
        mUniformsProgram = mProgram;
    }
    auto found = mUniforms.find(std::string_view(name));
    if (found == mUniforms.end()) {
        // A name the program lacks is stored too, with location -1, so a uniform that the linker
        // dropped costs one GL query rather than one per call.
        found = mUniforms.emplace(name, Uniform{glGetUniformLocation(mProgram, name)}).first;
    }
    return found->second;
}

void KrGLShader::SetVector2f(const char* name, const glm::vec2& value) {
    const GLint location = UniformNamed(name).location;
    if (location != -1) {
        glUniform2f(location, value.x, value.y);
    }
}

void KrGLShader::SetVector3f(const char* name, const glm::vec3& value) {
    const GLint location = UniformNamed(name).location;
    if (location != -1) {
        glUniform3f(location, value.x, value.y, value.z);
    }
}

void KrGLShader::SetVector4f(const char* name, const glm::vec4& value) {
    const GLint location = UniformNamed(name).location;
    if (location != -1) {
        glUniform4f(location, value.x, value.y, value.z, value.w);
    }
}

void KrGLShader::SetMatrix4(const char* name, const glm::mat4& value) {
    const GLint location = UniformNamed(name).location;
    if (location != -1) {
        // GL_FALSE means no transposing: glm stores matrices column by column, which is the order
        // GL reads.
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
    }
}

// The value is remembered only while this program is current: set with
// another program current, it went to that program's uniform.
void KrGLShader::SetInteger(const char* name, int value) {
    // This must be a reference, because the value remembered below has to land in the cache entry
    // itself.
    Uniform& uniform = UniformNamed(name);
    if (uniform.location == -1) {
        return;
    }
    const bool current = KrGLBindings::IsCurrentProgram(mProgram);
    // Setting 2 twice with this program current sends it once. A call made while another program
    // is current clears integerKnown, so the next one is sent even if the value is the same.
    if (current && uniform.integerKnown && uniform.integer == value) {
        return;
    }
    glUniform1i(uniform.location, value);
    uniform.integerKnown = current;
    uniform.integer = value;
}

GLuint KrGLShader::CreateShaderFromSource(GLenum type, const char* text) {
    // Empty text is refused before any GL object is created. The text must not be null, as its
    // first character is read.
    if (text[0] == '\0') {
        return NO_PROGRAM;
    }
    std::string log;
    return CompileText(type, text, log);
}

GLuint KrGLShader::CreateVertexShaderFromSource(const char* text) {
    return CreateShaderFromSource(GL_VERTEX_SHADER, text);
}

GLuint KrGLShader::CreateFragmentShaderFromSource(const char* text) {
    return CreateShaderFromSource(GL_FRAGMENT_SHADER, text);
}

// Besides the messages of the file reader and the compiler on standard
// output, says on standard error which file failed and how. A file that is
// no regular file, or holds more than MAX_SOURCE_BYTES, is not read.
GLuint KrGLShader::CreateShaderFromFile(GLenum type, const char* path) {
    std::string unreadable;
    const std::unique_ptr<std::string> text(
        KrFileSystem::ReadFileAsString(path, MAX_SOURCE_BYTES, &unreadable));
    // The reason is tested first, so text is looked at only when the reader gave none. An empty
    // file counts as a failure of its own, with its own message.
    if (!unreadable.empty() || text->empty()) {
        KrAssetReport::Problem("shader file", path,
                               unreadable.empty() ? "the file is empty" : unreadable);
        return NO_PROGRAM;
    }
    std::string log;
    const GLuint shader = CompileText(type, text->c_str(), log);
    if (shader == NO_PROGRAM) {
        KrAssetReport::Problem("shader file", path, "it does not compile" + FirstLine(log));
    }
    return shader;
}

GLuint KrGLShader::CreateVertexShaderFromFile(const char* path) {
    return CreateShaderFromFile(GL_VERTEX_SHADER, path);
}

GLuint KrGLShader::CreateFragmentShaderFromFile(const char* path) {
    return CreateShaderFromFile(GL_FRAGMENT_SHADER, path);
}

// Links without touching mProgram or the uniform cache, so the returned program is the caller's to
// keep and delete. The log is dropped here because LinkProgram has already printed it.
GLuint KrGLShader::CompileShaders(GLuint vertexShader, GLuint fragmentShader) {
    std::string log;
    return LinkProgram(vertexShader, fragmentShader, log);
}
