// The GLSL dialect of the current context: shader files are written for
// desktop OpenGL 3.3 ("#version 330 core"); an OpenGL ES context (WebGL 2
// in a browser) reads OpenGL ES 3.00 ("#version 300 es"), which wants a
// default float precision in fragment shaders. The language between is the
// same for what the shaders use, so only the head of the text changes.
#pragma once

#include <string>
#include <string_view>

class KrGLSLDialect {
public:
    // The text as the current context reads it: unchanged on desktop
    // OpenGL, adapted (AdaptToES) on OpenGL ES. Needs a current context.
    static std::string ForCurrentContext(const char* source);

    // The first "#version" line (desktop GLSL 1.30 or later) becomes
    // "#version 300 es" followed by a default precision of highp float,
    // and "#line" keeps the driver's line numbers those of the file. A text
    // without a version line, or already for ES, is returned unchanged.
    static std::string AdaptToES(std::string_view source);

    // Whether the current context is OpenGL ES (its version text says so).
    static bool CurrentContextIsES();
};
