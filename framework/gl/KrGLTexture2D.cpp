#include "framework/gl/KrGLTexture2D.h"

KrGLTexture2D::KrGLTexture2D() {
    glGenTextures(1, &mID);
}

KrGLTexture2D::KrGLTexture2D(GLuint id) : mID(id) {
}

KrGLTexture2D::~KrGLTexture2D() {
    glDeleteTextures(1, &mID);
}

void KrGLTexture2D::loadData(int width, int height, const unsigned char* pixels) {
    mWidth = width;
    mHeight = height;
    glBindTexture(GL_TEXTURE_2D, mID);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mWrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mWrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mFilterMin);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mFilterMag);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(mInternalFormat), width, height, 0,
                 mImageFormat, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void KrGLTexture2D::Bind() const {
    glBindTexture(GL_TEXTURE_2D, mID);
}
