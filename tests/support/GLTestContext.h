// Test support: a current OpenGL 3.3 core context for tests that draw.
//
// The context belongs to a hidden SDL window; drawing goes to an offscreen
// framebuffer of a fixed size, which stays bound, so code that draws to
// framebuffer 0's place (it never binds one itself) draws into it and the
// test reads the picture back with glReadPixels. GLEW is started, so every
// entry point the framework uses is loaded.
//
// Needs an X display (a virtual one will do: Xvfb with Mesa's software
// renderer). Construction throws std::runtime_error when no context can be
// made, so the test fails with the reason.
#pragma once

#include "tests/support/PixelRect.h"

#include <GL/glew.h>

struct SDL_Window;

class GLTestContext {
public:
    GLTestContext(int width, int height);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    // One context of 1024 by 768 pixels for the whole test program, made
    // current on first use and kept until the program ends. Registries of
    // the framework outlive single tests, so sharing one context keeps the
    // GL names they hold meaningful from one test to the next.
    static GLTestContext& Shared();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // Makes the context current and puts back the state a test starts from:
    // the offscreen framebuffer bound, the viewport over all of it, no
    // blending, culling or depth test, no program, vertex array or texture
    // bound, texture unit 0 active, unpack alignment 4, the picture cleared
    // to opaque black and no GL error pending.
    void ResetState();

    // Clears the picture to one colour (components from 0 to 1).
    void Clear(float r, float g, float b, float a = 1.0f);

    // Reads pixels back in window coordinates: (x, y) is the top-left
    // corner of the rectangle, y grows downward.
    PixelRect Read(int x, int y, int width, int height) const;
    PixelRect ReadAll() const { return Read(0, 0, mWidth, mHeight); }
    PixelRect::Rgba ReadPixel(int x, int y) const { return Read(x, y, 1, 1).At(x, y); }

private:
    void CreateWindowAndContext();
    void StartGlew();
    void CreateFramebuffer();

    int mWidth;
    int mHeight;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    GLuint mFramebuffer = 0;
    GLuint mColorBuffer = 0;
};
