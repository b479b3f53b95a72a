// Game layer: the game object's construction, its handler slots and what
// it owns.
#include "game/KlinkertGL.h"

#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLCamera.h"
#include "framework/gl/KrGLParticleGenerator.h"
#include "game/BallObject.h"
#include "game/PlayArea.h"

KlinkertGL::KlinkertGL(const char* title, int width, int height, const char* name)
    : KrGLWindow(title, width, height, name), mLevelFiles(kLevelFiles.begin(), kLevelFiles.end()),
      mGameOver(false), mLevel(0), mPaddleSize(100.0f, 20.0f), mPaddleVelocity(500.0f),
      mInitialBallVelocity(100.0f, -350.0f), mBallRadius(kBallRadius) {
    bindHandlers();
}

// Out of line, where the owned classes are complete.
KlinkertGL::~KlinkertGL() = default;

void KlinkertGL::bindHandlers() {
    glInitFunc(&KlinkertGL::InitGL);
    glResizeFunc(&KlinkertGL::Resize);
    glKeyboard(&KlinkertGL::Keyboard);
    glDisplayFunc(&KlinkertGL::DisplayFunc);
    glUpdateFunc(&KlinkertGL::UpdateWorld);
    glMouseFunc(&KlinkertGL::MouseCallback);
}

GameLevel* KlinkertGL::currentLevel() {
    return mLevel < mLevels.size() ? &mLevels[mLevel] : nullptr;
}
