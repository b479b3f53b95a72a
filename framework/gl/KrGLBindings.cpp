// The bound state of the framework's drawing, per context.
#include "framework/gl/KrGLBindings.h"

#include "framework/gl/KrGLTexture2D.h"
#include "platform/api/GLContext.h"

#include <array>
#include <map>

namespace {

// Not 0, because 0 is a real binding in GL, meaning nothing bound. No ordinary name equals this
// value, so the first bind always reaches GL.
constexpr GLuint kUnknownName = 0xFFFFFFFFu;
constexpr GLenum kUnknownUnit = 0xFFFFFFFFu;
// Units beyond these are bound without remembering.
constexpr unsigned kUnitsKept = 16;

// Off and Suspended both mean GL_BLEND is disabled. Off is how the caller left it and is never
// switched on here; Suspended was On before a draw and must be put back.
enum class Blending { Unknown, Off, On, Suspended };

struct State {
    GLuint program = kUnknownName;
    GLenum activeUnit = kUnknownUnit;
    std::array<GLuint, kUnitsKept> textures = FilledWithUnknown();
    GLuint vertexArray = kUnknownName;
    Blending blending = Blending::Unknown;
    // Whether the blend function gives a fragment of alpha 1 unchanged;
    // known whenever blending is not Unknown.
    bool keepsOpaqueFragments = false;

    static std::array<GLuint, kUnitsKept> FilledWithUnknown() {
        std::array<GLuint, kUnitsKept> names{};
        names.fill(kUnknownName);
        return names;
    }
};

// Now() keeps a pointer to an entry, which holds because a std::map does not move its entries when
// others are added.
std::map<platform::HGLRC, State>& States() {
    static std::map<platform::HGLRC, State> states;
    return states;
}

// The state of the current context; the last one found is kept, so the
// lookup happens only when the context changes.
struct Current {
    platform::HGLRC context = nullptr;
    State* state = nullptr;
};

Current& Cache() {
    static Current current;
    return current;
}

// The null test on state is needed besides the context comparison: with no current context the
// handle may be null and would match the empty cache.
State& Now() {
    Current& current = Cache();
    const platform::HGLRC context = platform::wglGetCurrentContext();
    if (current.state == nullptr || context != current.context) {
        current.context = context;
        current.state = &States()[context];
    }
    return *current.state;
}

// At alpha 1 the factor GL_SRC_ALPHA is 1, the same as GL_ONE.
bool SourceFactorKeepsOpaque(GLint factor) {
    return factor == GL_ONE || factor == GL_SRC_ALPHA;
}

bool DestinationFactorKeepsOpaque(GLint factor) {
    return factor == GL_ZERO || factor == GL_ONE_MINUS_SRC_ALPHA;
}

GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Asks GL whether the blend function and equations give a fragment of
// alpha 1 unchanged.
void LearnBlendFunction(State& state) {
    state.keepsOpaqueFragments = Integer(GL_BLEND_EQUATION_RGB) == GL_FUNC_ADD &&
                                 Integer(GL_BLEND_EQUATION_ALPHA) == GL_FUNC_ADD &&
                                 SourceFactorKeepsOpaque(Integer(GL_BLEND_SRC_RGB)) &&
                                 SourceFactorKeepsOpaque(Integer(GL_BLEND_SRC_ALPHA)) &&
                                 DestinationFactorKeepsOpaque(Integer(GL_BLEND_DST_RGB)) &&
                                 DestinationFactorKeepsOpaque(Integer(GL_BLEND_DST_ALPHA));
}

// Asks GL once for what the caller set: whether blending is on, and its
// function.
void LearnBlending(State& state) {
    state.blending = glIsEnabled(GL_BLEND) ? Blending::On : Blending::Off;
    LearnBlendFunction(state);
}

} // namespace

void KrGLBindings::UseProgram(GLuint program) {
    State& state = Now();
    if (state.program != program) {
        glUseProgram(program);
        state.program = program;
    }
}

void KrGLBindings::ProgramUsed(GLuint program) {
    Now().program = program;
}

bool KrGLBindings::IsCurrentProgram(GLuint program) {
    return Now().program == program;
}

void KrGLBindings::ActiveTexture(GLenum unit) {
    State& state = Now();
    if (state.activeUnit != unit) {
        glActiveTexture(unit);
        state.activeUnit = unit;
    }
}

void KrGLBindings::BindTexture2D(GLuint texture) {
    State& state = Now();
    // GL_TEXTURE3 gives index 3. The subtraction is unsigned, so the index means nothing while the
    // unit is unknown, which is why that is tested as well.
    const GLenum index = state.activeUnit - GL_TEXTURE0;
    if (state.activeUnit == kUnknownUnit || index >= kUnitsKept) {
        glBindTexture(GL_TEXTURE_2D, texture);
        Texture2DBound(texture);
        return;
    }
    if (state.textures[index] != texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        state.textures[index] = texture;
    }
}

void KrGLBindings::Texture2DBound(GLuint texture) {
    State& state = Now();
    const GLenum index = state.activeUnit - GL_TEXTURE0;
    if (state.activeUnit == kUnknownUnit) {
        state.textures.fill(kUnknownName); // bound on some unit: none is known any more
    } else if (index < kUnitsKept) {
        // Units from kUnitsKept up record nothing, so BindTexture2D binds on them every time.
        state.textures[index] = texture;
    }
}

void KrGLBindings::BindVertexArray(GLuint vertexArray) {
    State& state = Now();
    if (state.vertexArray != vertexArray) {
        glBindVertexArray(vertexArray);
        state.vertexArray = vertexArray;
    }
}

void KrGLBindings::TextureDeleted(GLuint texture) {
    for (GLuint& bound : Now().textures) {
        if (bound == texture) {
            // GL falls back to texture 0 here. Keeping the old name would make a new texture that
            // is given the same name look already bound, and its bind would be skipped.
            bound = 0;
        }
    }
}

void KrGLBindings::VertexArrayDeleted(GLuint vertexArray) {
    State& state = Now();
    if (state.vertexArray == vertexArray) {
        state.vertexArray = 0;
    }
}

void KrGLBindings::ProgramDeleted(GLuint program) {
    State& state = Now();
    if (state.program == program) {
        // Unknown and not 0, because GL keeps a deleted program in use until another replaces it.
        // With 0 recorded, UseProgram(0) would be skipped.
        state.program = kUnknownName;
    }
}

void KrGLBindings::BlendFunc(GLenum source, GLenum destination) {
    glBlendFunc(source, destination);
    State& state = Now();
    // While blending is Unknown nothing needs updating, as PrepareBlending asks GL for the
    // function when it first matters.
    if (state.blending != Blending::Unknown) {
        LearnBlendFunction(state);
    }
}

bool KrGLBindings::MayDrawUnblended(const KrGLTexture2D* texture, float colorAlpha) {
    // The comparison is exact, so a sprite fading at 0.99 is still blended.
    return texture != nullptr && texture->mOpaque && colorAlpha == 1.0f;
}

// With blending On and a suitable function, the calls true, true, false disable GL_BLEND once, do
// nothing, then enable it again. In state Off neither branch applies, so the caller's choice
// stands.
void KrGLBindings::PrepareBlending(bool unblended) {
    State& state = Now();
    // Only a request to draw unblended costs the queries. A false request in state Unknown has
    // nothing to put back.
    if (unblended && state.blending == Blending::Unknown) {
        LearnBlending(state);
    }
    const bool off = unblended && state.keepsOpaqueFragments;
    if (off && state.blending == Blending::On) {
        glDisable(GL_BLEND);
        state.blending = Blending::Suspended;
    } else if (!off && state.blending == Blending::Suspended) {
        glEnable(GL_BLEND);
        state.blending = Blending::On;
    }
}

void KrGLBindings::RestoreBlending() {
    State& state = Now();
    if (state.blending == Blending::Suspended) {
        glEnable(GL_BLEND);
        state.blending = Blending::On;
    }
}

void KrGLBindings::Forget() {
    States().clear();
    // Clearing the map destroyed the entry the cache points to, so the pointer must go with it.
    Cache() = Current{};
}
