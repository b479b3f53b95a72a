// One GL 2D texture name with the formats and sampling parameters used when
// pixels are uploaded into it.
//
// Rule of use: set the formats and parameters between construction and
// loadData; they take effect at the upload. The object owns its GL name and
// deletes it when destroyed, so it is never copied. Needs the window's
// OpenGL context current.
#pragma once

#include <GL/glew.h>

class KrGLTexture2D {
public:
    // Generates a new GL texture name.
    KrGLTexture2D();
    // Adopts an existing GL texture name; destroying the wrapper deletes it.
    explicit KrGLTexture2D(GLuint id);
    ~KrGLTexture2D();
    KrGLTexture2D(const KrGLTexture2D&) = delete;
    KrGLTexture2D& operator=(const KrGLTexture2D&) = delete;

    // Uploads width x height pixels of one unsigned byte per component in
    // mImageFormat, rows tightly packed, first row first, and builds the
    // mipmaps. Leaves GL_UNPACK_ALIGNMENT at 1 and no texture bound. The
    // pixels stay the caller's.
    void loadData(int width, int height, const unsigned char* pixels);

    // Binds the texture to the active texture unit, always.
    void Bind() const;

    // Whether every texel samples with alpha 1, decided at each upload:
    // true for an internal format without alpha (GL_RGB), for pixels given
    // without alpha (GL_RGB into GL_RGBA), and for GL_RGBA pixels whose
    // every alpha byte is 255; false before the first upload, for an adopted
    // name and for any other format. The framework then draws the sprite
    // with blending off where that gives the same pixels (KrGLBindings).

    int mWidth = 0;
    int mHeight = 0;
    GLuint mID = 0;
    GLenum mInternalFormat = GL_RGB;
    GLenum mImageFormat = GL_RGB;
    GLint mWrapS = GL_REPEAT;
    GLint mWrapT = GL_REPEAT;
    GLint mFilterMin = GL_LINEAR;
    GLint mFilterMag = GL_LINEAR;
    bool mOpaque = false;
};
