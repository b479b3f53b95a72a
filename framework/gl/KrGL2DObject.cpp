/*
 * Joins an object's placement and tint, kept in KrGLObject, to a shared sprite that holds the
 * texture. A draw first uploads the uniforms through UpdateModel and then lets the sprite draw
 * with the same shader.
 */
#include "framework/gl/KrGL2DObject.h"

#include "framework/gl/KrGLBindings.h"
#include "framework/gl/KrGLResourceManager.h"
#include "framework/gl/KrGLSprite.h"

// Here z stays 0 and depth is only stored in mDepth. The drawn size comes from mScale, so changing
// mWidth or mHeight later does not resize the rectangle.
KrGL2DObject::KrGL2DObject(const char* name, int width, int height, glm::vec2 position, int depth,
                           glm::vec4 color, glm::vec2 rotation, glm::vec2 velocity)
    : KrGLObject(name, glm::vec3(position, 0.0f), color, glm::vec3(width, height, 0.0f),
                 glm::vec3(rotation, 0.0f), glm::vec3(velocity, 0.0f)),
      mWidth(width), mHeight(height), mDepth(depth),
      mSprite(std::make_shared<KrGLSprite>(KrGLResourceManager::GetTexture(name))) {
}

KrGL2DObject::KrGL2DObject(const char* name, const char* texturePath, int width, int height,
                           glm::vec2 position, int depth, glm::vec4 color, glm::vec2 rotation,
                           glm::vec2 velocity)
    : KrGLObject(name, glm::vec3(position, static_cast<float>(depth)), color,
                 glm::vec3(width, height, 0.0f), glm::vec3(rotation, 0.0f),
                 glm::vec3(velocity, 0.0f)),
      mWidth(width), mHeight(height), mDepth(depth),
      mSprite(std::make_shared<KrGLSprite>(name, texturePath)) {
}

void KrGL2DObject::Draw(KrGLShader* shader) {
    UpdateModel(shader);
    mSprite->Draw(shader, KrGLBindings::MayDrawUnblended(mSprite->mTexture, mColor.a));
}
