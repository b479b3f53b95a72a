#include "GameSession.h"

#include <filesystem>

namespace {

const std::string kProgram = KLINKERT_BINARY_DIR "/game/klinkert";
const std::string kAssets = KLINKERT_SOURCE_DIR "/assets";
const std::string kScreenshots = KLINKERT_BINARY_DIR "/tests/e2e/screenshots";

} // namespace

GameSession::GameSession(int width, int height)
    : mDisplay(std::make_unique<VirtualDisplay>(width, height)) {
    mDesktop = std::make_unique<XDesktop>(mDisplay->name());
    mBoxes = std::make_unique<MessageBoxDriver>(*mDesktop, mDisplay->name());
    if (mDisplay->started()) {
        mProgram = std::make_unique<ProgramProcess>(kProgram, kAssets, mDisplay->name());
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
    return mDesktop->waitForWindow("Klinkert!", kPatience);
}

void GameSession::pressKeyIn(const XWindowInfo& window, const std::string& keyName) {
    mDesktop->movePointer(window.x + window.width / 2, window.y + window.height / 2);
    mDesktop->pressKey(keyName);
}

std::string GameSession::screenshot(const std::string& name) {
    std::filesystem::create_directories(kScreenshots);
    std::string path = kScreenshots + "/" + name + ".png";
    return mDesktop->screenshot(path) ? path : std::string();
}
