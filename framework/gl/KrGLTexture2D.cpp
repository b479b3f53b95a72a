/*
 * Uploads pixels into a GL texture and works out from the formats and alpha bytes whether it
 * samples as fully opaque. Binds and deletes go straight to GL here, so each method that makes
 * them then reports the outcome to KrGLBindings, whose record must match the context.
 */
#include "framework/gl/KrGLTexture2D.h"

#include "framework/gl/KrGLBindings.h"

#include <cstddef>

namespace {

bool EveryAlphaFull(int width, int height, const unsigned char* rgba) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < pixels; ++i) {
        // Alpha is the fourth byte of each pixel: for i = 2 it is byte 11.
        if (rgba[i * 4 + 3] != 255) {
            return false;
        }
    }
    return true;
}

// See mOpaque.
bool SamplesOpaque(GLenum internalFormat, GLenum imageFormat, int width, int height,
                   const unsigned char* pixels) {
    if (internalFormat == GL_RGB || internalFormat == GL_RGB8) {
        return true;
    }
    if (internalFormat != GL_RGBA && internalFormat != GL_RGBA8) {
        return false;
    }
    return imageFormat == GL_RGB ||
           (imageFormat == GL_RGBA && EveryAlphaFull(width, height, pixels));
}

} // namespace

KrGLTexture2D::KrGLTexture2D() {
    glGenTextures(1, &mID);
}

KrGLTexture2D::KrGLTexture2D(GLuint id) : mID(id) {
}

KrGLTexture2D::~KrGLTexture2D() {
    glDeleteTextures(1, &mID);
    // GL may hand the deleted name out again, so a remembered binding of it could pass for the new
    // texture's.
    KrGLBindings::TextureDeleted(mID);
}

void KrGLTexture2D::loadData(int width, int height, const unsigned char* pixels) {
    mWidth = width;
    mHeight = height;
    glBindTexture(GL_TEXTURE_2D, mID);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mWrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mWrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mFilterMin);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mFilterMag);
    // Rows are tightly packed: three RGB pixels take 9 bytes, but GL's default alignment of 4
    // would step 12 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(mInternalFormat), width, height, 0,
                 mImageFormat, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    KrGLBindings::Texture2DBound(0);
    mOpaque = SamplesOpaque(mInternalFormat, mImageFormat, width, height, pixels);
}

void KrGLTexture2D::Bind() const {
    glBindTexture(GL_TEXTURE_2D, mID);
    KrGLBindings::Texture2DBound(mID);
}
