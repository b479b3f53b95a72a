/*
 * Holds an object's placement, tint and motion values and turns them into the uniforms its shader
 * reads.
 */
#include "framework/gl/KrGLObject.h"

#include "framework/gl/KrGLResourceManager.h"
#include "framework/gl/KrGLShader.h"

#include <glm/gtc/matrix_transform.hpp>

KrGLObject::KrGLObject(const char* name, glm::vec3 position, glm::vec4 color, glm::vec3 scale,
                       glm::vec3 rotation, glm::vec3 velocity)
    : mName(name), mPosition(position), mScale(scale), mVelocity(velocity), mRotation(rotation),
      mColor(color) {
    // Runs before any derived constructor body, so a virtual call made on this object here would
    // not reach a derived override.
    KrGLResourceManager::LoadObject(this, name);
}

KrGLObject::KrGLObject(const char* name, glm::vec3 position, glm::vec3 color, glm::vec3 scale,
                       glm::vec3 rotation, glm::vec3 velocity)
    : KrGLObject(name, position, glm::vec4(color, 1.0f), scale, rotation, velocity) {
}

// The last factor acts first: scale, then turns about z, y and x in radians, then the move. With
// scale 32 and position 100, local x = 1 lands at 132 when unrotated.
glm::mat4 KrGLObject::ModelMatrix() const {
    glm::mat4 model(1.0f);
    model = glm::translate(model, mPosition);
    model = glm::rotate(model, mRotation.x, glm::vec3(1.0f, 0.0f, 0.0f));
    model = glm::rotate(model, mRotation.y, glm::vec3(0.0f, 1.0f, 0.0f));
    model = glm::rotate(model, mRotation.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::scale(model, mScale);
}

void KrGLObject::UpdateModel(KrGLShader* shader) {
    // Comes first because glUniform calls write to the program in use.
    shader->Use();
    shader->SetMatrix4("uModel", ModelMatrix());
    shader->SetVector4f("uColor", mColor);
    shader->SetVector3f("uPosition", mPosition);
    shader->SetVector3f("uScale", mScale);
    shader->SetVector3f("uVelocity", mVelocity);
    shader->SetVector3f("uRotation", mRotation);
}
