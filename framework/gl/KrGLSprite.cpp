#include "framework/gl/KrGLSprite.h"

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
    glDeleteBuffers(1, &mVBO);
}

void KrGLSprite::setupGLBuffers() {
    glGenVertexArrays(1, &mVAO);
    glGenBuffers(1, &mVBO);
    glBindBuffer(GL_ARRAY_BUFFER, mVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof(UNIT_QUAD), UNIT_QUAD, GL_STATIC_DRAW);
    glBindVertexArray(mVAO);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void KrGLSprite::Draw(KrGLShader* shader) {
    shader->Bind();
    glActiveTexture(GL_TEXTURE0);
    if (mTexture != nullptr) {
        mTexture->Bind();
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    shader->SetInteger("tex01", 0);
    glBindVertexArray(mVAO);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}
