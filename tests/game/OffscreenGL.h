// A small OpenGL 3.3 core harness for tests that check GL assets (shader
// files) without the game's framework: a hidden SDL window for the context,
// an offscreen framebuffer to draw into, the unit quad of the sprites, and
// pixel read-back in window coordinates (origin top-left, y down).
//
// Needs a display (the test runner starts a virtual one). One instance at a
// time; every call after a failed Start does nothing useful.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct SDL_Window;

class OffscreenGL {
public:
    struct Rgba {
        std::uint8_t r, g, b, a;
        bool operator==(const Rgba&) const = default;
        // Every channel within tolerance of the other's.
        bool Near(const Rgba& other, int tolerance) const;
    };

    OffscreenGL() = default;
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;
    ~OffscreenGL();

    // Creates the context and a width x height framebuffer to draw into.
    bool Start(int width, int height);
    // What went wrong last: the SDL or GLEW error, or a shader's info log.
    const std::string& Error() const { return mError; }

    // The linked program of the two shader files, or 0.
    unsigned LoadProgram(const std::string& vertexPath, const std::string& fragmentPath);
    // Binds a texture on unit 0, top row first, sampled without filtering.
    void UploadTexture(int width, int height, const std::vector<Rgba>& pixels);
    // Back faces culled, alpha blending, no depth test: the game's state.
    void EnableGameState();

    void Use(unsigned program);
    void SetMatrix(unsigned program, const char* name, const float* values);
    void SetVector4(unsigned program, const char* name, const float* values);
    void SetVector3(unsigned program, const char* name, const float* values);
    void SetInt(unsigned program, const char* name, int value);

    int ActiveAttributes(unsigned program) const;
    int AttributeLocationOfOnlyInput(unsigned program) const;
    bool IsActiveUniform(unsigned program, const char* name) const;

    void Clear(Rgba color);
    // Draws the six vertices of the unit quad with the program in use.
    void DrawQuad();
    Rgba Pixel(int x, int y) const;

private:
    unsigned CompileFile(unsigned type, const std::string& path);
    void CreateQuad();

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mVideoStarted = false;
    int mWidth = 0;
    int mHeight = 0;
    unsigned mFramebuffer = 0;
    unsigned mRenderbuffer = 0;
    unsigned mTexture = 0;
    unsigned mQuadArray = 0;
    unsigned mQuadBuffer = 0;
    std::vector<unsigned> mPrograms;
    std::string mError;
};

std::ostream& operator<<(std::ostream& out, const OffscreenGL::Rgba& c);
