// Game tests: the fixture of tests that play the game on the shared GL test
// context. A test starts a game with StartGame, in the shipped assets
// folder or in a folder of its own (GameAssets), which becomes the working
// folder for the rest of the test.
#pragma once

#include "tests/game/GameProbe.h"
#include "tests/support/GLTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// A working folder for the game: the shipped shaders and textures, and the
// level files a test gives (none unless it gives some).
class GameAssets {
public:
    // Level file names ("one.lvl" ...) and their texts.
    using Levels = std::map<std::string, std::string>;

    explicit GameAssets(const Levels& levels = {});

    // Replaces one shipped shader file by a text that does not compile.
    void BreakShader(const std::string& fileName);

    const std::string& Path() const { return mFolder.Path(); }

    static std::string ShippedFolder() { return std::string(KLINKERT_SOURCE_DIR) + "/assets"; }

private:
    TempFolder mFolder;
};

class GameTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a game of width x height in folder; false when InitGL fails.
    // Use: ASSERT_TRUE(StartGame());
    bool StartGame(int width = 1024, int height = 768,
                   const std::string& folder = GameAssets::ShippedFolder());

    // Makes folder the working folder and constructs a game there, not
    // started yet.
    GameProbe& MakeGame(int width, int height, const std::string& folder);

    GameProbe& game() { return *mGame; }

    std::unique_ptr<GameProbe> mGame;

private:
    std::filesystem::path mSavedFolder;
};
