#include "framework/gl/KrGLSprite.h"

#include "framework/gl/KrGLBindings.h"
#include "framework/gl/KrGLResourceManager.h"
#include "framework/gl/KrGLShader.h"
#include "framework/gl/KrGLTexture2D.h"

namespace {

// Two triangles, (x, y, u, v) per vertex; row v = 0 lies at the top edge.
constexpr GLfloat UNIT_QUAD[] = {
    0.0f, 1.0f, 0.0f, 1.0f, //
    1.0f, 0.0f, 1.0f, 0.0f, //
    0.0f, 0.0f, 0.0f, 0.0f, //
    0.0f, 1.0f, 0.0f, 1.0f, //
    1.0f, 1.0f, 1.0f, 1.0f, //
    1.0f, 0.0f, 1.0f, 0.0f, //
};

} // namespace

KrGLSprite::KrGLSprite(const char* name, const char* texturePath)
    : mTexture(KrGLResourceManager::LoadTexture(texturePath, false, name)) {
    setupGLBuffers();
}

KrGLSprite::KrGLSprite(KrGLTexture2D* texture) : mTexture(texture) {
    setupGLBuffers();
}

KrGLSprite::~KrGLSprite() {
    glDeleteVertexArrays(1, &mVAO);
    KrGLBindings::VertexArrayDeleted(mVAO);
    glDeleteBuffers(1, &mVBO);
}

void KrGLSprite::setupGLBuffers() {
    glGenVertexArrays(1, &mVAO);
    glGenBuffers(1, &mVBO);
    glBindBuffer(GL_ARRAY_BUFFER, mVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof(UNIT_QUAD), UNIT_QUAD, GL_STATIC_DRAW);
    KrGLBindings::BindVertexArray(mVAO);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    KrGLBindings::BindVertexArray(0);
}

void KrGLSprite::Draw(KrGLShader* shader) {
    Draw(shader, false);
}

// Each binding is made only where it is not in place already (KrGLBindings);
// the vertex array stays bound after the draw, as the next draw binds its own.
void KrGLSprite::Draw(KrGLShader* shader, bool unblended) {
    shader->Use();
    KrGLBindings::ActiveTexture(GL_TEXTURE0);
    KrGLBindings::BindTexture2D(mTexture != nullptr ? mTexture->mID : 0);
    shader->SetInteger("tex01", 0);
    KrGLBindings::PrepareBlending(unblended);
    KrGLBindings::BindVertexArray(mVAO);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}
