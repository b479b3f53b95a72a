/*
 * Builds the folder a game runs in and the fixture around that game. SetUp remembers the working
 * folder, MakeGame changes it and constructs the game there, and StartGame also starts it.
 * TearDown destroys the game and then goes back to the remembered folder.
 */
#include "tests/game/GameTest.h"

#include <fstream>

namespace fs = std::filesystem;

GameAssets::GameAssets(const Levels& levels) {
    const fs::path shipped = ShippedFolder();
    const fs::path folder = mFolder.Path();
    // Copied, not linked like the textures, because BreakShader overwrites files here and must not
    // reach the shipped ones.
    fs::copy(shipped / "shaders", folder / "shaders");
    fs::create_directory_symlink(shipped / "textures", folder / "textures");
    fs::create_directory(folder / "levels");
    for (const auto& [name, text] : levels) {
        mFolder.Write("levels/" + name, text);
    }
}

void GameAssets::BreakShader(const std::string& fileName) {
    mFolder.Write("shaders/" + fileName, "#version 330 core\nthis is not GLSL\n");
}

void GameTest::SetUp() {
    GLTest::SetUp();
    mSavedFolder = fs::current_path();
}

void GameTest::TearDown() {
    // The game's sprites go while the context is still current.
    mGame.reset();
    fs::current_path(mSavedFolder);
}

GameProbe& GameTest::MakeGame(int width, int height, const std::string& folder) {
    fs::current_path(folder);
    mGame = std::make_unique<GameProbe>(width, height);
    return *mGame;
}

bool GameTest::StartGame(int width, int height, const std::string& folder) {
    return MakeGame(width, height, folder).Start();
}
