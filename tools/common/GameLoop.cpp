// Tools: the entry point's start and main loop, in process.
#include "tools/common/GameLoop.h"

#include "framework/window/KrGLWindow.h"
#include "framework/window/KrWindowManager.h"
#include "platform/api/ClockControl.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// Enters the folder to run in, starts the game in a window and then plays it one frame per call;
// start() must come before frame(), which draws through the pointer stored there.
bool GameLoop::enterFolder(const std::string& folder) const {
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot run in %s: %s\n", mTool, folder.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

bool GameLoop::start(KrGLWindow& game) {
    mGame = &game;
    game.SetFullscreen(false);
    const int started = game.glStart(3, 3);
    if (started != KrGLWindow::kStarted) {
        std::fprintf(stderr, "%s: OpenGL did not start (glStart gave %d)\n", mTool, started);
        return false;
    }
    return true;
}

bool GameLoop::frame() {
    if (mQuit) {
        return false;
    }
    // Events come first, so a quit among them ends the call before the clock steps or anything is
    // drawn.
    KrWindowManager::ProcessEvents(&mQuit);
    if (mQuit) {
        return false;
    }
    platform::stepFixedClock();
    mGame->glDrawScene();
    return true;
}
