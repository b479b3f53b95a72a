#include "game/KlinkertGL.h"

#include <GL/glew.h>

namespace {

constexpr float kClearGrey = 0.1f;

} // namespace

KlinkertGL::KlinkertGL(const char* title, int width, int height, const char* name)
    : KrGLWindow(title, width, height, name) {
    bindHandlers();
}

void KlinkertGL::bindHandlers() {
    glInitFunc(&KlinkertGL::InitGL);
    glResizeFunc(&KlinkertGL::Resize);
    glKeyboard(&KlinkertGL::Keyboard);
    glDisplayFunc(&KlinkertGL::DisplayFunc);
    glUpdateFunc(&KlinkertGL::UpdateWorld);
    glMouseFunc(&KlinkertGL::MouseCallback);
}

bool KlinkertGL::InitGL() {
    return true;
}

void KlinkertGL::Resize(int, int) {
}

void KlinkertGL::Keyboard(bool*) {
}

void KlinkertGL::DisplayFunc() {
    glClearColor(kClearGrey, kClearGrey, kClearGrey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void KlinkertGL::UpdateWorld() {
}

void KlinkertGL::MouseCallback(float, float) {
}
