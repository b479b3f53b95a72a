/*
 * Brings up a virtual display, a connection to it, a driver for message boxes and the program, in
 * that order because the later ones need the display's name. A test checks ready() before anything
 * else, then answers the box, waits for the game window and sends keys. Waiting for a box, a
 * window or a frame is bounded by kPatience each time.
 */
#include "GameSession.h"

#include "ScreenImage.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

const std::string kProgram = KLINKERT_BINARY_DIR "/game/klinkert";
const std::string kAssets = KLINKERT_SOURCE_DIR "/assets";
const std::string kScreenshots = KLINKERT_BINARY_DIR "/tests/e2e/screenshots";

} // namespace

std::string GameSession::gameProgram() {
    const char* chosen = std::getenv("KLINKERT_TEST_PROGRAM");
    // An empty variable counts as unset.
    return chosen && *chosen ? std::string(chosen) : kProgram;
}

GameSession::GameSession(int width, int height)
    : GameSession(width, height, gameProgram(), kAssets) {
}

GameSession::GameSession(int width, int height, const std::string& program,
                         const std::string& workingDir)
    : mDisplay(std::make_unique<VirtualDisplay>(width, height)) {
    mDesktop = std::make_unique<XDesktop>(mDisplay->name());
    mBoxes = std::make_unique<MessageBoxDriver>(*mDesktop, mDisplay->name());
    // Without a display the program pointer stays null, which ready() tests before using it.
    if (mDisplay->started()) {
        mProgram = std::make_unique<ProgramProcess>(program, workingDir, mDisplay->name());
    }
}

bool GameSession::ready() const {
    return mDisplay->started() && mDesktop->connected() && mProgram && mProgram->started();
}

bool GameSession::answerBox(const std::string& caption, size_t index) {
    auto box = mBoxes->waitForBox(caption, kPatience);
    return box && mBoxes->press(*box, index);
}

std::optional<XWindowInfo> GameSession::waitForGameWindow() {
    auto window = mDesktop->waitForWindow("Klinkert!", kPatience);
    // Empty only if no window turned up. A window that stays black is still returned, with the
    // place and size first seen.
    if (!window || !waitForFrame(*window)) {
        return window;
    }
    // Frames come only once the window stands where the program put it:
    // its place and size as they are now.
    for (const XWindowInfo& now : mDesktop->topLevelWindows()) {
        if (now.id == window->id) {
            return now;
        }
    }
    return window;
}

bool GameSession::waitForFrame(const XWindowInfo& window) {
    auto giveUp = std::chrono::steady_clock::now() + kPatience;
    do {
        ScreenImage screen = ScreenImage::capture(mDisplay->name(), "root");
        // The capture is of the whole root window, so the window's offset is added: a 1024 x 768
        // window at (10, 20) is sampled at (522, 404). Any channel above zero counts as a frame.
        Rgb c = screen.at(window.x + window.width / 2, window.y + window.height / 2);
        if (c.r + c.g + c.b > 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    } while (std::chrono::steady_clock::now() < giveUp);
    return false;
}

void GameSession::pressKeyIn(const XWindowInfo& window, const std::string& keyName) {
    // The pointer goes over the window first so that the window has the keyboard when the key is
    // pressed.
    mDesktop->movePointer(window.x + window.width / 2, window.y + window.height / 2);
    mDesktop->pressKey(keyName);
}

std::string GameSession::screenshot(const std::string& name) {
    std::filesystem::create_directories(kScreenshots);
    std::string path = kScreenshots + "/" + name + ".png";
    // An empty string tells the caller that no picture was saved.
    return mDesktop->screenshot(path) ? path : std::string();
}
