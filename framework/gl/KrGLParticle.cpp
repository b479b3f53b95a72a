/*
 * Draws one particle by sending its position as "offset", then the model uniforms and then the
 * sprite, all with the same shader.
 */
#include "framework/gl/KrGLParticle.h"

#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLSprite.h"

KrGLParticle::KrGLParticle(const char* name, int width, int height, float life, glm::vec2 position,
                           glm::vec4 color, glm::vec2 rotation, glm::vec2 velocity)
    : KrGL2DObject(name, width, height, position, 0, color, rotation, velocity), mLife(life) {
}

void KrGLParticle::Draw(KrGLShader* shader) {
    shader->Use();
    shader->SetVector3f("offset", mPosition);
    UpdateModel(shader);
    mSprite->Draw(shader);
}
