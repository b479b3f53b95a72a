// Game layer: the game object. An OpenGL window whose six handler slots are
// bound to the game's own operations; it holds the whole state of a game:
// the four levels, the paddle, the ball with its particle trail, the
// background, the camera and the tuning values.
//
// Life: construct (no window, no GL yet), glStart (InitGL loads every asset
// and makes every object, then Resize runs once), then frames until the
// window closes or isGameOver(). The game object owns what its pointer
// members hold; those are released with the game object, which must then
// happen while its OpenGL context is current (the program never releases
// it at all).
#pragma once

#include "framework/window/KrGLWindow.h"
#include "game/Collision.h"
#include "game/GameLevel.h"
#include "game/LevelList.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class BallObject;
class KrGL2DObject;
class KrGLCamera;
class KrGLParticleGenerator;

class KlinkertGL : public KrGLWindow {
public:
    // title, client size and registry name go unchanged to KrGLWindow.
    KlinkertGL(const char* title, int width, int height, const char* name);
    ~KlinkertGL();

    // True once the last level has been cleared; never false again.
    bool isGameOver() const { return mGameOver; }

    // Set-up and drawing. InitGL runs once with the context current and
    // returns false when either shader program failed to load, so that the
    // start fails instead of drawing with a missing program, and when not
    // one level file can be read, so that the game does not end by itself
    // as if won. A single level that cannot be read is passed over in play.
    bool InitGL();
    void DisplayFunc();
    // Adapts viewport and projection to the new client size and restarts
    // the current level with the player back on the bottom edge.
    void Resize(int width, int height);

    // Rules and controls, once per frame: keyboard first, then update.
    void Keyboard(bool* keys);
    void UpdateWorld();
    // The mouse has no part in the game.
    void MouseCallback(float dx, float dy);

    // Reloads the current level from its file, laid out over the window's
    // width and upper half (PlayArea.h).
    void ResetLevel();
    // The paddle to the middle of the bottom edge, the ball stuck on it.
    void ResetPlayer();
    // The next level, or the end of the game after the last one.
    void NextLevel();
    // Whether every brick of the current level is solid or destroyed.
    bool AllBlocksDestroyed();

    // Breaks and bounces off the current level's bricks, then bounces off
    // the paddle unless the ball is stuck.
    void DoCollisions();
    // Tests the ball's circle against the box; changes nothing. Touching at
    // exactly the radius is no collision.
    static Collision CheckCollision(BallObject& ball, KrGL2DObject& box);
    // The compass direction closest to target, ties to the earlier of UP,
    // RIGHT, DOWN, LEFT; NO_DIRECTION for a zero vector.
    static Direction VectorDirection(glm::vec2 target);

protected:
    // The area the wall fills in the window as it is now.
    unsigned int levelWidth() const { return static_cast<unsigned int>(GetWidth()); }
    unsigned int levelHeight() const;

    // The level files in play order, relative to the working folder: the
    // four of LevelList.h.
    std::vector<std::string> mLevelFiles;
    bool mGameOver;
    std::unique_ptr<KrGLCamera> mCamera;
    std::unique_ptr<KrGL2DObject> mPaddle;
    std::unique_ptr<KrGL2DObject> mBackground;
    unsigned int mLevel;
    std::vector<GameLevel> mLevels;
    std::unique_ptr<BallObject> mBall;
    std::unique_ptr<KrGLParticleGenerator> mParticles;
    glm::vec2 mPaddleSize;
    float mPaddleVelocity;
    glm::vec2 mInitialBallVelocity;
    float mBallRadius;

private:
    void bindHandlers();
    void setProjection(const char* shaderName);
    void loadTextures();
    bool loadLevels();
    bool loadCurrentLevel();
    void createPlayer();
    // The level being played; null once the last one has been cleared.
    GameLevel* currentLevel();
    // The frame time that the rules play: getDeltaTime() within the bound.
    double frameSeconds() const;
    void bounceOffBrick(const Collision& hit);
    void bounceOffPaddle();
};
