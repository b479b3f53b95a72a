#include "framework/gl/KrGLShader.h"

#include "framework/gl/KrGLSLDialect.h"
#include "framework/util/KrFileSystem.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr int VERTEX_FAILED = -1;
constexpr int FRAGMENT_FAILED = -2;
constexpr int LINK_FAILED = -3;

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        glGetShaderInfoLog(shader, length, nullptr, log.data());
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

} // namespace

KrGLShader::~KrGLShader() {
    if (mProgram != NO_PROGRAM) {
        glDeleteProgram(mProgram);
    }
}

int KrGLShader::Compile(const char* vertexPath, const char* fragmentPath) {
    const GLuint vertex = CreateVertexShaderFromFile(vertexPath);
    if (vertex == NO_PROGRAM) {
        return VERTEX_FAILED;
    }
    const GLuint fragment = CreateFragmentShaderFromFile(fragmentPath);
    if (fragment == NO_PROGRAM) {
        return FRAGMENT_FAILED;
    }
    return LinkInto(vertex, fragment);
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
    return LinkInto(vertex, fragment);
}

int KrGLShader::LinkInto(GLuint vertexShader, GLuint fragmentShader) {
    mProgram = CompileShaders(vertexShader, fragmentShader);
    return mProgram == NO_PROGRAM ? LINK_FAILED : static_cast<int>(mProgram);
}

KrGLShader& KrGLShader::Bind() {
    glUseProgram(mProgram);
    return *this;
}

void KrGLShader::SetVector2f(const char* name, const glm::vec2& value) {
    glUniform2f(glGetUniformLocation(mProgram, name), value.x, value.y);
}

void KrGLShader::SetVector3f(const char* name, const glm::vec3& value) {
    glUniform3f(glGetUniformLocation(mProgram, name), value.x, value.y, value.z);
}

void KrGLShader::SetVector4f(const char* name, const glm::vec4& value) {
    glUniform4f(glGetUniformLocation(mProgram, name), value.x, value.y, value.z, value.w);
}

void KrGLShader::SetMatrix4(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(glGetUniformLocation(mProgram, name), 1, GL_FALSE, glm::value_ptr(value));
}

void KrGLShader::SetInteger(const char* name, int value) {
    glUniform1i(glGetUniformLocation(mProgram, name), value);
}

GLuint KrGLShader::CreateShaderFromSource(GLenum type, const char* text) {
    const GLint length = static_cast<GLint>(std::strlen(text));
    if (length == 0) {
        return NO_PROGRAM;
    }
    const GLuint shader = glCreateShader(type);
    const std::string source = KrGLSLDialect::ForCurrentContext(text);
    const char* sourceText = source.c_str();
    const GLint sourceLength = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &sourceText, &sourceLength);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != 0) {
        return shader;
    }
    std::cout << "shader error: " << ShaderLog(shader) << std::endl;
    glDeleteShader(shader);
    return NO_PROGRAM;
}

GLuint KrGLShader::CreateVertexShaderFromSource(const char* text) {
    return CreateShaderFromSource(GL_VERTEX_SHADER, text);
}

GLuint KrGLShader::CreateFragmentShaderFromSource(const char* text) {
    return CreateShaderFromSource(GL_FRAGMENT_SHADER, text);
}

GLuint KrGLShader::CreateShaderFromFile(GLenum type, const char* path) {
    std::string* text = KrFileSystem::ReadFileAsString(path);
    const GLuint shader = CreateShaderFromSource(type, text->c_str());
    delete text;
    return shader;
}

GLuint KrGLShader::CreateVertexShaderFromFile(const char* path) {
    return CreateShaderFromFile(GL_VERTEX_SHADER, path);
}

GLuint KrGLShader::CreateFragmentShaderFromFile(const char* path) {
    return CreateShaderFromFile(GL_FRAGMENT_SHADER, path);
}

GLuint KrGLShader::CompileShaders(GLuint vertexShader, GLuint fragmentShader) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != 0) {
        return program;
    }
    std::cout << "shader compile error: " << ProgramLog(program) << std::endl;
    glDeleteProgram(program);
    return NO_PROGRAM;
}
