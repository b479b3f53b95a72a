// Game layer: set-up, drawing and resizing. Every asset path is relative to
// the working directory, which holds levels/, shaders/ and textures/.
#include "game/KlinkertGL.h"

#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLCamera.h"
#include "framework/gl/KrGLParticleGenerator.h"
#include "framework/gl/KrGLResourceManager.h"
#include "framework/gl/KrGLShader.h"
#include "framework/util/KrAssetReport.h"
#include "game/BallObject.h"
#include "game/LevelReach.h"
#include "game/PlayerStart.h"

#include <GL/glew.h>

#include <iostream>
#include <string>

namespace {

const char* const kSpriteShader = "sprite";
const char* const kParticleShader = "shdParticle";

struct TextureFile {
    const char* path;
    bool alpha;
    const char* name;
};
// In load order; each texture before the objects that draw with it.
const TextureFile kTextures[] = {
    {"textures/background.jpg", false, "background"},
    {"textures/awesomeface.png", true, "face"},
    {"textures/block.png", false, "block"},
    {"textures/block_solid.png", false, "block_solid"},
    {"textures/paddle.png", true, "paddle"},
    {"textures/particle.png", true, "texParticle"},
};

constexpr unsigned kParticleCount = 1000;
constexpr float kParticleLife = 1.0f;

const glm::vec4 kUntinted{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kClearColor{0.1f, 0.1f, 0.1f, 1.0f};

// One line on standard error for a level whose bricks the ball can never
// all reach (LevelReach.h); the game plays it all the same. A file that
// cannot be read or is too large is reported by the level's load.
void WarnIfUnfinishable(const std::string& path) {
    LevelFile::Grid grid;
    if (LevelFile::Read(path.c_str(), grid) != LevelFile::Outcome::Read) {
        return;
    }
    const LevelReach::Result reach = LevelReach::Check(grid);
    if (!reach.withinBounds || reach.unreachable.empty()) {
        return;
    }
    const LevelReach::Cell first = reach.unreachable.front();
    std::cerr << "level can never be finished: " << path << ": " << reach.unreachable.size()
              << " brick(s) out of the ball's reach, the first in row " << first.row + 1
              << ", column " << first.column + 1 << std::endl;
}

} // namespace

bool KlinkertGL::InitGL() {
    glViewport(0, 0, GetWidth(), GetHeight());
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // A program that failed to load would leave every frame drawing with
    // nothing (or a crash); the start fails instead.
    if (!KrGLResourceManager::LoadShader("shaders/sprite.vs", "shaders/sprite.frag",
                                         kSpriteShader)) {
        return false;
    }
    const float width = static_cast<float>(GetWidth());
    const float height = static_cast<float>(GetHeight());
    mCamera = std::make_unique<KrGLCamera>(0.0f, width, height, 0.0f, -1.0f, 1.0f, this);
    setProjection(kSpriteShader);

    loadTextures();
    // With not one level to play the game would end by itself at once, as
    // if won; the start fails instead, with the line that says why. (A
    // program that draws levels of its own, the editor, lists none.)
    const bool anyLevelRead = loadLevels();
    if (!anyLevelRead && !mLevelFiles.empty()) {
        const std::string files = mLevelFiles.size() == 1
                                      ? mLevelFiles.front()
                                      : mLevelFiles.front() + " to " + mLevelFiles.back();
        KrAssetReport::Problem("level files", files.c_str(),
                               "not one of them can be read, so there is nothing to play");
        return false;
    }
    createPlayer();

    if (!KrGLResourceManager::LoadShader("shaders/fragment.vs", "shaders/fragment.frag",
                                         kParticleShader)) {
        return false;
    }
    setProjection(kParticleShader);
    mParticles = std::make_unique<KrGLParticleGenerator>(
        "ballgenerator", kParticleShader, "texParticle", kParticleCount, kParticleLife);
    mBackground =
        std::make_unique<KrGL2DObject>("background", GetWidth(), GetHeight(), glm::vec2(0.0f), 0,
                                       kUntinted, glm::vec2(0.0f), glm::vec2(0.0f));
    return true;
}

void KlinkertGL::loadTextures() {
    for (const TextureFile& texture : kTextures) {
        KrGLResourceManager::LoadTexture(texture.path, texture.alpha, texture.name);
    }
}

// Loads every level; false when not one of their files could be read. A
// level that cannot be read stays empty and is passed over in play.
bool KlinkertGL::loadLevels() {
    mLevels.assign(mLevelFiles.size(), GameLevel());
    bool anyRead = false;
    for (mLevel = 0; mLevel < mLevelFiles.size(); ++mLevel) {
        anyRead = loadCurrentLevel() || anyRead;
        WarnIfUnfinishable(mLevelFiles[mLevel]);
    }
    mLevel = 0;
    return anyRead;
}

void KlinkertGL::createPlayer() {
    const glm::vec2 paddlePosition = PaddleStart(GetWidth(), GetHeight(), mPaddleSize);
    mPaddle = std::make_unique<KrGL2DObject>("paddle", static_cast<int>(mPaddleSize.x),
                                             static_cast<int>(mPaddleSize.y), paddlePosition, 0,
                                             kUntinted, glm::vec2(0.0f), glm::vec2(0.0f));
    mBall =
        std::make_unique<BallObject>("face", BallOnPaddle(paddlePosition, mPaddleSize, mBallRadius),
                                     mBallRadius, mInitialBallVelocity);
}

void KlinkertGL::setProjection(const char* shaderName) {
    KrGLShader* shader = KrGLResourceManager::GetShader(shaderName);
    shader->Bind();
    shader->SetMatrix4("projection", mCamera->mProjection);
}

void KlinkertGL::DisplayFunc() {
    glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    mBackground->Draw(KrGLResourceManager::GetShader(kSpriteShader));
    if (GameLevel* level = currentLevel()) {
        level->Draw(KrGLResourceManager::GetShader(kSpriteShader));
    }
    mPaddle->Draw(KrGLResourceManager::GetShader(kSpriteShader));
    mParticles->Draw();
    mBall->Draw(KrGLResourceManager::GetShader(kSpriteShader));
}

void KlinkertGL::Resize(int width, int height) {
    glViewport(0, 0, GetWidth(), GetHeight());
    mCamera->UpdateCamera(width, height, this);
    setProjection(kSpriteShader);
    setProjection(kParticleShader);
    ResetLevel();
    ResetPlayer();
}
