// A linked GLSL program made of one vertex and one fragment shader, given as
// files or as text, with uniform setters by name.
//
// Rule of use: every operation needs the window's OpenGL context current.
// The setters act on whichever program is current, so Bind first. A uniform
// name the program lacks is set without effect and without a message.
//
// Each location is looked up once per program and kept until the program
// is linked anew; a name the program lacks (location -1) is not uploaded at
// all. SetInteger also skips an upload of the value it last gave that
// location while this program was current (a sampler's unit, set before
// every draw); code that sets this program's uniforms with GL itself must
// not rely on SetInteger to overwrite them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <GL/glew.h>
#include <glm/glm.hpp>

class KrGLShader {
public:
    // mProgram's value while the wrapper holds no program.
    static constexpr GLuint NO_PROGRAM = 0xFFFFFFFFu;

    // The longest shader file read (256 KiB). A shader is a few KB; a file
    // beyond this (a link to an endless device, a huge sparse file) is
    // refused as a shader that failed, after reading at most one piece more.
    static constexpr std::size_t MAX_SOURCE_BYTES = 256 * 1024;

    KrGLShader() = default;
    ~KrGLShader();
    KrGLShader(const KrGLShader&) = delete;
    KrGLShader& operator=(const KrGLShader&) = delete;

    // Compiles both shaders and links them. Returns the program name (also
    // kept in mProgram), -1 when the vertex shader failed (empty text or
    // compile error), -2 when the fragment shader failed (mProgram is then
    // unchanged) or -3 when linking failed (mProgram is then NO_PROGRAM).
    // Compile and link errors print "shader error: " or "shader compile
    // error: " with the driver's log; an empty text prints nothing.
    int Compile(const char* vertexPath, const char* fragmentPath);
    int CompileFromSource(const char* vertexText, const char* fragmentText);

    // Makes the program current (glUseProgram), always.
    KrGLShader& Bind();
    // Makes the program current unless the framework's bindings know it is
    // (see KrGLBindings): what each draw does.
    KrGLShader& Use();

    void SetVector2f(const char* name, const glm::vec2& value);
    void SetVector3f(const char* name, const glm::vec3& value);
    void SetVector4f(const char* name, const glm::vec4& value);
    void SetMatrix4(const char* name, const glm::mat4& value);
    void SetInteger(const char* name, int value);

    // One shader object from text or from a file, or NO_PROGRAM (-1) when
    // the text is empty or does not compile.
    GLuint CreateShaderFromSource(GLenum type, const char* text);
    GLuint CreateVertexShaderFromSource(const char* text);
    GLuint CreateFragmentShaderFromSource(const char* text);
    GLuint CreateShaderFromFile(GLenum type, const char* path);
    GLuint CreateVertexShaderFromFile(const char* path);
    GLuint CreateFragmentShaderFromFile(const char* path);

    // Attaches both shader objects to a new program and links it: the
    // program name, or NO_PROGRAM (-1) when linking failed.
    GLuint CompileShaders(GLuint vertexShader, GLuint fragmentShader);

    GLuint mProgram = NO_PROGRAM;

private:
    // Links both into mProgram: its name, or LINK_FAILED with the driver's
    // log kept in `log`.
    int LinkInto(GLuint vertexShader, GLuint fragmentShader, std::string& log);

    // A uniform's location in mProgram and the integer last uploaded to it.
    struct Uniform {
        GLint location = -1;
        bool integerKnown = false;
        int integer = 0;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    // The uniform of that name, looked up in mProgram on first use.
    Uniform& UniformNamed(const char* name);

    std::unordered_map<std::string, Uniform, NameHash, std::equal_to<>> mUniforms;
    GLuint mUniformsProgram = NO_PROGRAM; // the program mUniforms belong to
};
