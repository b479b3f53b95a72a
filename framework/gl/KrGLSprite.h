// A unit quad in its own vertex array, drawn with one texture.
//
// The quad spans (0, 0) to (1, 1) with texture coordinates equal to the
// position, as six vertices (x, y, u, v) on attribute 0; it winds clockwise
// in its own y-down space, so the y-flipping orthographic camera shows its
// front face. A model matrix places it (see KrGLObject).
//
// Rule of use: construct, draw and destroy only while the window's OpenGL
// context is current. The sprite owns its vertex array and buffer and
// deletes them when destroyed, so it is never copied; 2D objects share one
// sprite through shared ownership. The texture is not owned.
#pragma once

#include <GL/glew.h>

class KrGLShader;
class KrGLTexture2D;

class KrGLSprite {
public:
    // Loads the texture itself, under name, without an alpha channel.
    KrGLSprite(const char* name, const char* texturePath);
    // Draws with a texture loaded elsewhere; null draws with no texture bound.
    explicit KrGLSprite(KrGLTexture2D* texture);
    ~KrGLSprite();
    KrGLSprite(const KrGLSprite&) = delete;
    KrGLSprite& operator=(const KrGLSprite&) = delete;

    // Creates the vertex array and buffer of the unit quad.
    void setupGLBuffers();

    // Binds the shader and the texture (unit 0, uniform "tex01") and draws
    // the six vertices, blended as the caller set it. The program, the
    // texture and the vertex array stay bound afterwards.
    void Draw(KrGLShader* shader);
    // The same; unblended true draws with blending off where that gives the
    // same pixels (for an opaque texture at colour alpha 1, see KrGLBindings).
    void Draw(KrGLShader* shader, bool unblended);

    KrGLTexture2D* mTexture = nullptr;
    GLuint mVAO = 0;

private:
    GLuint mVBO = 0;
};
