// A scene object drawn as a textured, tinted rectangle of whole pixels.
//
// The rectangle runs from mPosition to mPosition + (mWidth, mHeight). The
// first constructor draws the texture registered under the object's name,
// so load that texture first. Copies share one sprite; the sprite and its
// GL objects go when the last object that uses it goes, which must happen
// while the OpenGL context is current.
#pragma once

#include "framework/gl/KrGLObject.h"

#include <memory>

class KrGLSprite;

class KrGL2DObject : public KrGLObject {
public:
    KrGL2DObject(const char* name, int width, int height, glm::vec2 position, int depth,
                 glm::vec4 color, glm::vec2 rotation, glm::vec2 velocity);
    // Loads the texture from texturePath under name (no alpha channel) and
    // places the object at depth z.
    KrGL2DObject(const char* name, const char* texturePath, int width, int height,
                 glm::vec2 position, int depth, glm::vec4 color, glm::vec2 rotation,
                 glm::vec2 velocity);

    // UpdateModel, then the sprite with the same shader; an opaque texture
    // at colour alpha 1 is drawn unblended where that gives the same pixels
    // (KrGLBindings).
    void Draw(KrGLShader* shader) override;

    int mWidth;
    int mHeight;
    int mDepth;
    std::shared_ptr<KrGLSprite> mSprite;
};
