// KrGLWindow on the SDL backend and a real display: glStart builds a
// forward-compatible 3.3 context, frames draw into the window, and the
// teardown leaves no context current. (That the swapped frames reach the
// screen is checked end to end, on the program itself.)
#include "framework/window/KrGLWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <sstream>

namespace {

class DrawingWindow : public KrGLWindow {
public:
    DrawingWindow() : KrGLWindow("Drawing", 320, 240, "drawing") {
        glInitFunc(&DrawingWindow::Init);
        glDisplayFunc(&DrawingWindow::Display);
    }

    bool Init() {
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
        GLuint vertexArray = 0;
        glGenVertexArrays(1, &vertexArray); // a 3.x entry point, through GLEW
        vertexArrayMade = vertexArray != 0;
        return true;
    }

    // Clears to a colour and reads the middle pixel back before the swap.
    void Display() {
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glReadPixels(GetWidth() / 2, GetHeight() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixel.data());
        ++frames;
    }

    GLint major = 0, minor = 0, flags = 0;
    bool vertexArrayMade = false;
    std::array<unsigned char, 4> pixel{};
    int frames = 0;
};

TEST(GLWindowOnDisplay, StartsAForwardCompatible33ContextAndDrawsFrames) {
    std::ostringstream quiet;
    std::streambuf* saved = std::cout.rdbuf(quiet.rdbuf());
    DrawingWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted)
        << "needs an X display (scripts/test starts Xvfb)";
    EXPECT_GE(window.major * 10 + window.minor, 33);
    EXPECT_TRUE(window.flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT);
    EXPECT_TRUE(window.vertexArrayMade);
    for (int i = 0; i < 3; ++i) {
        window.glDrawScene();
    }
    EXPECT_EQ(window.frames, 3);
    EXPECT_EQ(window.pixel, (std::array<unsigned char, 4>{0, 255, 0, 255}));
    window.Destroy();
    EXPECT_EQ(glGetString(GL_VERSION), nullptr) << "no context is current after the teardown";
    std::cout.rdbuf(saved);
}

} // namespace
