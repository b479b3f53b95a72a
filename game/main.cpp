// The program's entry point: creates the game object, asks whether to run
// fullscreen, starts OpenGL 3.3 and alternates the event pump with frames.
#include "framework/window/KrWindowManager.h"
#include "game/FullscreenQuestion.h"
#include "game/KlinkertGL.h"
#include "game/WindowIcon.h"

namespace {

constexpr unsigned kPlainBox = 0;

} // namespace

int WIDTH = 1024;
int HEIGHT = 768;
// The one game object; it is never released (the process exit does that).
KlinkertGL* myWindow = nullptr;

int main() {
    myWindow = new KlinkertGL("Klinkert!", WIDTH, HEIGHT, "main");
    myWindow->SetIconPixels(kWindowIconSize, kWindowIconSize, kWindowIconPixels);
    myWindow->SetFullscreen(AskForFullscreen(*myWindow));
    if (myWindow->glStart(3, 3) != KrGLWindow::kStarted) {
        myWindow->MsgBox("Failed to start opengl", "Error", kPlainBox);
        return -1;
    }
    bool quit = false;
    while (!quit && !myWindow->isGameOver()) {
        KrWindowManager::ProcessEvents(&quit);
        if (!quit) {
            myWindow->glDrawScene();
        }
    }
    return 1;
}
