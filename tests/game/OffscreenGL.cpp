// The offscreen GL harness of the game's GL tests: SDL for the context,
// GLEW for the entry points, a renderbuffer-backed framebuffer for pixels.
#include "tests/game/OffscreenGL.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The unit quad of the sprites: two triangles of (x, y, u, v).
const float kQuad[] = {0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0};

// Changes text only on success. An empty file succeeds too and gives an empty text, so false means
// that the file could not be opened.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

} // namespace

// The bytes are promoted to int before the subtraction, so 3 - 5 is -2 and not 254, and std::abs
// makes it 2. The tolerance itself still counts as near.
bool OffscreenGL::Rgba::Near(const Rgba& other, int tolerance) const {
    return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
           std::abs(b - other.b) <= tolerance && std::abs(a - other.a) <= tolerance;
}

// Without the casts the stream would print the channels as characters, not numbers.
std::ostream& operator<<(std::ostream& out, const OffscreenGL::Rgba& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

// GL objects go first, as deleting them needs the current context, then the context, its window
// and SDL itself. If no texture was uploaded mTexture is 0, a name that glDeleteTextures ignores.
OffscreenGL::~OffscreenGL() {
    if (mContext != nullptr) {
        for (unsigned program : mPrograms) {
            glDeleteProgram(program);
        }
        glDeleteTextures(1, &mTexture);
        glDeleteBuffers(1, &mQuadBuffer);
        glDeleteVertexArrays(1, &mQuadArray);
        glDeleteRenderbuffers(1, &mRenderbuffer);
        glDeleteFramebuffers(1, &mFramebuffer);
        SDL_GL_DeleteContext(mContext);
    }
    if (mWindow != nullptr) {
        SDL_DestroyWindow(mWindow);
    }
    if (mVideoStarted) {
        SDL_Quit();
    }
}

// Each failure leaves its reason in mError and returns at once; what was created by then is left
// to the destructor.
bool OffscreenGL::Start(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        mError = std::string("no display for OpenGL: ") + SDL_GetError();
        return false;
    }
    mVideoStarted = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    mWindow =
        SDL_CreateWindow("shader test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    mContext = mWindow != nullptr ? SDL_GL_CreateContext(mWindow) : nullptr;
    if (mContext == nullptr) {
        mError = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // Lets GLEW load entry points that it would otherwise leave out on a core context, where the
    // old extension string is missing.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        mError = "glewInit failed";
        return false;
    }
    glGetError(); // GLEW's probing may leave an error behind on core contexts.

    mWidth = width;
    mHeight = height;
    // Drawing goes to a renderbuffer because the pixels of a hidden window's own framebuffer are
    // undefined when read back.
    glGenRenderbuffers(1, &mRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mRenderbuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        mError = "offscreen framebuffer incomplete";
        return false;
    }
    glViewport(0, 0, width, height);
    CreateQuad();
    return true;
}

void OffscreenGL::CreateQuad() {
    glGenVertexArrays(1, &mQuadArray);
    glGenBuffers(1, &mQuadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mQuadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
    glBindVertexArray(mQuadArray);
    glEnableVertexAttribArray(0);
    // Records the buffer bound at this moment in the vertex array, so the buffer must be bound
    // before and may be unbound after. One attribute at location 0 carries position and texture
    // coordinates: 24 floats, 4 to a vertex, make 6 vertices.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

// The caller owns the shader returned. 0 is never a shader's name, so it stands for failure, with
// the reason in mError.
unsigned OffscreenGL::CompileFile(unsigned type, const std::string& path) {
    std::string source;
    if (!ReadText(path, source)) {
        mError = "cannot read " + path;
        return 0;
    }
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[2048] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        mError = path + ": " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned OffscreenGL::LoadProgram(const std::string& vertexPath, const std::string& fragmentPath) {
    const GLuint vertex = CompileFile(GL_VERTEX_SHADER, vertexPath);
    // The fragment shader is not tried after a failed vertex shader, which keeps the first error
    // in mError. So fragment is 0 in both cases, and deleting vertex does nothing when that is 0
    // as well.
    const GLuint fragment = vertex != 0 ? CompileFile(GL_FRAGMENT_SHADER, fragmentPath) : 0;
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are just marked here; GL frees them when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[2048] = "";
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        mError = vertexPath + " + " + fragmentPath + ": " + log;
        glDeleteProgram(program);
        return 0;
    }
    mPrograms.push_back(program);
    return program;
}

// Pixels must hold width * height entries. The first row lands at v = 0, which the quad pairs with
// y = 0.
void OffscreenGL::UploadTexture(int width, int height, const std::vector<Rgba>& pixels) {
    glGenTextures(1, &mTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // The default minifying filter wants mipmaps; with the single level uploaded here the texture
    // would be incomplete and not give its colours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// With y up both triangles of the quad run clockwise, which GL takes for back faces by default.
// Culling therefore removes the quad unless the matrix flips y.
void OffscreenGL::EnableGameState() {
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
}

void OffscreenGL::Use(unsigned program) {
    glUseProgram(program);
}

// Sets the uniform of the program in use, so Use(program) must come first. An unknown name gives
// location -1, which GL ignores without an error. The values are read column by column.
void OffscreenGL::SetMatrix(unsigned program, const char* name, const float* values) {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, values);
}

void OffscreenGL::SetVector4(unsigned program, const char* name, const float* values) {
    glUniform4fv(glGetUniformLocation(program, name), 1, values);
}

void OffscreenGL::SetVector3(unsigned program, const char* name, const float* values) {
    glUniform3fv(glGetUniformLocation(program, name), 1, values);
}

void OffscreenGL::SetInt(unsigned program, const char* name, int value) {
    glUniform1i(glGetUniformLocation(program, name), value);
}

int OffscreenGL::ActiveAttributes(unsigned program) const {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    return count;
}

// Looks at attribute 0 alone, so it means something when ActiveAttributes gives 1. The -2 marks an
// input that is no vec4, apart from the -1 GL gives for a name without a location.
int OffscreenGL::AttributeLocationOfOnlyInput(unsigned program) const {
    char name[256] = "";
    GLint size = 0;
    GLenum type = 0;
    glGetActiveAttrib(program, 0, sizeof name, nullptr, &size, &type, name);
    return type == GL_FLOAT_VEC4 ? glGetAttribLocation(program, name) : -2;
}

// A uniform that is declared but has no effect on the output may be dropped by the linker and then
// counts as inactive.
bool OffscreenGL::IsActiveUniform(unsigned program, const char* name) const {
    return glGetUniformLocation(program, name) != -1;
}

void OffscreenGL::Clear(Rgba color) {
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void OffscreenGL::DrawQuad() {
    glBindVertexArray(mQuadArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

OffscreenGL::Rgba OffscreenGL::Pixel(int x, int y) const {
    // GL counts rows from the bottom, so y is turned over: at a height of 100, y = 0 reads row 99.
    // The four bytes of Rgba match the format asked for.
    Rgba pixel{};
    glReadPixels(x, mHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}
