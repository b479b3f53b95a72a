// A fixed pool of particles that leaves a fading trail behind one moving
// scene object, drawn with additive blending.
//
// Respawning uses the C library's rand(), which nothing seeds: the trail is
// the same on every run. The generator owns its particles and releases them
// (and their sprites) when destroyed, so it is never copied.
//
// Rule of use: the shader and the texture named at construction should be
// loaded first; an unknown texture gives particles of size 0 and an unknown
// shader draws nothing. Construct, draw and destroy only while the OpenGL
// context is current.
#pragma once

#include <glm/glm.hpp>

#include <vector>

class KrGLObject;
class KrGLParticle;
class KrGLShader;

class KrGLParticleGenerator {
public:
    // name is accepted and not used. Every particle starts dead, white and
    // opaque at the origin, at the texture's size.
    KrGLParticleGenerator(const char* name, const char* shaderName, const char* textureName,
                          unsigned amount, float life);
    ~KrGLParticleGenerator();
    KrGLParticleGenerator(const KrGLParticleGenerator&) = delete;
    KrGLParticleGenerator& operator=(const KrGLParticleGenerator&) = delete;

    // Respawns newParticles particles at the object, then ages every
    // particle by dt seconds: a live one drifts against its velocity and its
    // alpha falls by 2.5 per second (unclamped).
    void UpdateParticles(KrGLObject* object, double dt, unsigned newParticles, glm::vec3 offset);

    // A new start at the object, with a random spread and shade (two rand()
    // calls, spread first), full life and a tenth of the object's velocity.
    void RespawnParticle(KrGLObject* object, KrGLParticle* particle, glm::vec3 offset);

    // The index of the next dead particle from mLastUsed on, wrapping round;
    // 0 when every particle is alive.
    unsigned FirstUnusedParticle();

    // Draws the live particles with the blend function (GL_SRC_ALPHA, GL_ONE)
    // and leaves it at (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA).
    void Draw();

    std::vector<KrGLParticle*> mPool;
    float mParticleLife;
    KrGLShader* mShader;
    unsigned mAmount;
    unsigned mLastUsed = 0;
};
