// One particle of a trail: a 2D object with a remaining life in seconds. It
// is alive while mLife is above 0.
#pragma once

#include "framework/gl/KrGL2DObject.h"

class KrGLParticle : public KrGL2DObject {
public:
    // name is also the name of the texture the particle draws (see KrGL2DObject).
    KrGLParticle(const char* name, int width, int height, float life, glm::vec2 position,
                 glm::vec4 color, glm::vec2 rotation, glm::vec2 velocity);

    // Binds the shader, sets "offset" to mPosition, uploads the model
    // (UpdateModel) and draws the sprite.
    void Draw(KrGLShader* shader) override;

    float mLife;
};
