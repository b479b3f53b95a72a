/*
 * Runs a particle trail from a pool that is allocated once and then reused. An update first
 * restarts dead particles at the object and then ages the whole pool, so a particle restarted in a
 * step already loses dt of its life in that step. mLife alone decides whether a slot is free for
 * reuse or gets drawn, and mLastUsed carries the search position from one respawn to the next.
 */
#include "framework/gl/KrGLParticleGenerator.h"

#include "framework/gl/KrGLBindings.h"
#include "framework/gl/KrGLParticle.h"
#include "framework/gl/KrGLResourceManager.h"
#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLTexture2D.h"

#include <GL/glew.h>

#include <cstdlib>

KrGLParticleGenerator::KrGLParticleGenerator(const char* /*name*/, const char* shaderName,
                                             const char* textureName, unsigned amount, float life)
    : mParticleLife(life), mShader(KrGLResourceManager::GetShader(shaderName)), mAmount(amount) {
    const KrGLTexture2D* texture = KrGLResourceManager::GetTexture(textureName);
    const int width = texture != nullptr ? texture->mWidth : 0;
    const int height = texture != nullptr ? texture->mHeight : 0;
    mPool.reserve(amount);
    for (unsigned i = 0; i < amount; ++i) {
        mPool.push_back(new KrGLParticle(textureName, width, height, 0.0f, glm::vec2(0.0f),
                                         glm::vec4(1.0f), glm::vec2(0.0f), glm::vec2(0.0f)));
    }
}

KrGLParticleGenerator::~KrGLParticleGenerator() {
    for (KrGLParticle* particle : mPool) {
        delete particle;
    }
}

void KrGLParticleGenerator::UpdateParticles(KrGLObject* object, double dt, unsigned newParticles,
                                            glm::vec3 offset) {
    // The pool check is needed because FirstUnusedParticle returns 0 even for an empty pool. With
    // every particle alive, slot 0 is restarted early.
    for (unsigned i = 0; i < newParticles && !mPool.empty(); ++i) {
        RespawnParticle(object, mPool[FirstUnusedParticle()], offset);
    }
    const float step = static_cast<float>(dt);
    for (KrGLParticle* particle : mPool) {
        particle->mLife = static_cast<float>(particle->mLife - dt);
        if (particle->mLife > 0.0f) {
            // An object moving at 100 pixels per second gives its particle a velocity of 10, so
            // over 0.1 s the particle moves 1 pixel the opposite way.
            particle->mPosition -= particle->mVelocity * step;
            particle->mColor.a = static_cast<float>(particle->mColor.a - 2.5 * dt);
        }
    }
}

void KrGLParticleGenerator::RespawnParticle(KrGLObject* object, KrGLParticle* particle,
                                            glm::vec3 offset) {
    // The spread runs from -5.0 to 4.9 in steps of 0.1, and one value shifts x, y and z alike.
    const float spread = static_cast<float>((std::rand() % 100) - 50) / 10.0f;
    const float shade = 0.5f + static_cast<float>(std::rand() % 100) / 100.0f;
    particle->mPosition = object->mPosition + glm::vec3(spread) + offset;
    particle->mColor = glm::vec4(shade, shade, shade, 1.0f);
    particle->mLife = mParticleLife;
    particle->mVelocity = object->mVelocity * 0.1f;
}

unsigned KrGLParticleGenerator::FirstUnusedParticle() {
    // The search starts at the slot handed out last, so successive respawns walk through the pool
    // instead of rescanning it from the start.
    for (unsigned i = mLastUsed; i < mAmount; ++i) {
        if (mPool[i]->mLife <= 0.0f) {
            mLastUsed = i;
            return i;
        }
    }
    for (unsigned i = 0; i < mLastUsed; ++i) {
        if (mPool[i]->mLife <= 0.0f) {
            mLastUsed = i;
            return i;
        }
    }
    mLastUsed = 0;
    return 0;
}

void KrGLParticleGenerator::Draw() {
    KrGLBindings::BlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (mShader != nullptr) {
        mShader->Bind();
        for (KrGLParticle* particle : mPool) {
            if (particle->mLife > 0.0f) {
                particle->Draw(mShader);
            }
        }
    }
    KrGLBindings::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
