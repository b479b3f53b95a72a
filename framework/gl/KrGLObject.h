// A named scene object: position, scale, velocity, rotation, colour, two
// state flags, and the model transform it uploads to a shader.
//
// Coordinates are window pixels, origin at the top-left corner, y growing
// downward; a 2D object's position is the top-left corner of its rectangle.
// Construction registers the object with KrGLResourceManager under its name
// (the first object of a name keeps the entry); copies are not registered.
// The registry is not told when an object goes, so its entry is valid only
// while that object lives.
#pragma once

#include <glm/glm.hpp>

#include <string>

class KrGLShader;

class KrGLObject {
public:
    KrGLObject(const char* name, glm::vec3 position, glm::vec4 color, glm::vec3 scale,
               glm::vec3 rotation, glm::vec3 velocity);
    // The same with an opaque colour.
    KrGLObject(const char* name, glm::vec3 position, glm::vec3 color, glm::vec3 scale,
               glm::vec3 rotation, glm::vec3 velocity);
    virtual ~KrGLObject() = default;
    KrGLObject(const KrGLObject&) = default;
    KrGLObject& operator=(const KrGLObject&) = default;
    KrGLObject(KrGLObject&&) = default;
    KrGLObject& operator=(KrGLObject&&) = default;

    // translate(mPosition) * rotate x, y, z (radians) * scale(mScale): a
    // vertex is scaled, turned about the object's origin (the top-left
    // corner, not the centre) and then moved to mPosition.
    glm::mat4 ModelMatrix() const;

    // Binds the shader and uploads "uModel", "uColor", "uPosition",
    // "uScale", "uVelocity" and "uRotation", in that order.
    void UpdateModel(KrGLShader* shader);

    virtual void Draw(KrGLShader* shader) = 0;

    std::string mName;
    glm::vec3 mPosition;
    glm::vec3 mScale;
    glm::vec3 mVelocity; // pixels per second; moved by the owner, never here
    glm::vec3 mRotation; // radians about x, y and z
    glm::vec4 mColor;
    bool mIsSolid = false;
    bool mDestroyed = false;
};
