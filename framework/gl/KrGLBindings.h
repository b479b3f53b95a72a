// The bound state of the framework's drawing, kept in one place: the
// current program, the active texture unit, the 2D texture of each unit,
// the vertex array, and whether blending is on. The framework binds through
// here, so a draw does not make a binding again that is already in place.
// The state is remembered per OpenGL context (told apart by the platform's
// context handle); a context the platform does not know counts as one.
//
// Blending and opaque sprites. A sprite whose texture is opaque (see
// KrGLTexture2D::mOpaque) drawn with a colour alpha of 1 gives fragments of
// alpha 1, since the sprite shaders give out the texture's alpha times
// uColor's; where blending is on with an addition whose factors are (one or
// source alpha) for the source and (zero or one minus source alpha) for the
// destination, blending such a fragment gives the fragment itself, so it is
// drawn with blending off and the same pixels (MayDrawUnblended). Blending
// stays suspended over a run of such draws and is switched on again by the
// next draw that needs it, by RestoreBlending and by Forget(); a caller
// reading the blend state between two framework draws may therefore find it
// off. A shader that gives out another alpha for an opaque texture must not
// be drawn through KrGL2DObject with blending on.
//
// Rules of use:
// - Needs the context current, like every GL call.
// - Code that binds programs, texture units, textures or vertex arrays
//   itself, or switches blending or its function, calls RestoreBlending()
//   before and Forget() after, before it draws through the framework again.
// - A binding already in place is skipped only by the calls named "Use" and
//   "Bind..." below; KrGLShader::Bind and KrGLTexture2D::Bind always bind
//   (callers rely on them to put their object in place) and record it.
#pragma once

#include <GL/glew.h>

class KrGLTexture2D;

class KrGLBindings {
public:
    // Makes program current unless it already is.
    static void UseProgram(GLuint program);
    // Records a glUseProgram(program) the caller made.
    static void ProgramUsed(GLuint program);
    // Whether program is current, as far as the bindings know.
    static bool IsCurrentProgram(GLuint program);

    // glActiveTexture(unit) unless it is the active unit.
    static void ActiveTexture(GLenum unit);
    // Binds texture as the 2D texture of the active unit unless it is bound there.
    static void BindTexture2D(GLuint texture);
    // Records a glBindTexture(GL_TEXTURE_2D, texture) the caller made on the active unit.
    static void Texture2DBound(GLuint texture);

    // Binds the vertex array unless it is bound.
    static void BindVertexArray(GLuint vertexArray);

    // Records that the caller deleted these GL objects: GL unbinds a deleted
    // texture or vertex array, and a deleted program's name may come back.
    static void TextureDeleted(GLuint texture);
    static void VertexArrayDeleted(GLuint vertexArray);
    static void ProgramDeleted(GLuint program);

    // glBlendFunc(source, destination), recorded.
    static void BlendFunc(GLenum source, GLenum destination);
    // Whether a sprite of this texture at this colour alpha may be drawn
    // with blending off (the rule above, for its texture and alpha).
    static bool MayDrawUnblended(const KrGLTexture2D* texture, float colorAlpha);
    // Before a draw: unblended true switches blending off where it is on
    // with a function that gives an opaque fragment unchanged; false puts
    // back blending that an earlier draw switched off.
    static void PrepareBlending(bool unblended);
    // Puts back blending that a draw switched off.
    static void RestoreBlending();

    // Forgets everything known about every context; the next draw binds
    // again and asks GL for the blend state. Blending switched off by a
    // draw is not put back (see RestoreBlending).
    static void Forget();
};
