#include "tests/support/GLTestContext.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError() +
                              " (GL tests need an X display, e.g. Xvfb)");
}

} // namespace

GLTestContext::GLTestContext(int width, int height) : mWidth(width), mHeight(height) {
    CreateWindowAndContext();
    StartGlew();
    CreateFramebuffer();
    ResetState();
}

GLTestContext::~GLTestContext() {
    if (mContext != nullptr) {
        SDL_GL_MakeCurrent(mWindow, mContext);
        glDeleteFramebuffers(1, &mFramebuffer);
        glDeleteRenderbuffers(1, &mColorBuffer);
        SDL_GL_DeleteContext(mContext);
    }
    if (mWindow != nullptr) {
        SDL_DestroyWindow(mWindow);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GLTestContext& GLTestContext::Shared() {
    // Never destroyed: objects that tests leave in the framework's
    // registries may still release GL names while the program ends.
    static GLTestContext* shared = new GLTestContext(1024, 768);
    return *shared;
}

void GLTestContext::CreateWindowAndContext() {
    // GLEW is built for GLX here: without an X display SDL may find another
    // video driver, and glewInit then fails without saying why.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        throw std::runtime_error("DISPLAY is not set: GL tests need an X display (e.g. Xvfb)");
    }
    // X11 only: should the display refuse the connection, SDL would go on to
    // a driver without GLX (its offscreen EGL one), and glewInit would then
    // fail with "Unknown error" instead of the reason.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw SdlFailure("SDL_InitSubSystem(video)");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    mWindow = SDL_CreateWindow("gl test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, mWidth,
                               mHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (mWindow == nullptr) {
        throw SdlFailure("SDL_CreateWindow");
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (mContext == nullptr) {
        throw SdlFailure("SDL_GL_CreateContext(3.3 core, forward compatible)");
    }
}

void GLTestContext::StartGlew() {
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    if (result != GLEW_OK) {
        throw std::runtime_error(std::string("glewInit: ") +
                                 reinterpret_cast<const char*>(glewGetErrorString(result)));
    }
    // glewInit asks for the extension string the old way, which a core
    // context refuses with GL_INVALID_ENUM; drop that error.
    while (glGetError() != GL_NO_ERROR) {
    }
}

void GLTestContext::CreateFramebuffer() {
    glGenRenderbuffers(1, &mColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, mWidth, mHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColorBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the offscreen framebuffer is not complete");
    }
}

void GLTestContext::ResetState() {
    SDL_GL_MakeCurrent(mWindow, mContext);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glViewport(0, 0, mWidth, mHeight);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ZERO);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    Clear(0.0f, 0.0f, 0.0f, 1.0f);
    while (glGetError() != GL_NO_ERROR) {
    }
}

void GLTestContext::Clear(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

PixelRect GLTestContext::Read(int x, int y, int width, int height) const {
    std::vector<PixelRect::Rgba> bottomUp(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom edge; the window counts them from the top.
    glReadPixels(x, mHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    std::vector<PixelRect::Rgba> topDown;
    topDown.reserve(bottomUp.size());
    for (int row = height - 1; row >= 0; --row) {
        const auto first = bottomUp.begin() + static_cast<std::ptrdiff_t>(row) * width;
        topDown.insert(topDown.end(), first, first + width);
    }
    return PixelRect(x, y, width, height, std::move(topDown));
}
