/*
 * Adapts desktop GLSL text for an OpenGL ES context by replacing its version line and leaving the
 * rest alone. AdaptToES scans line by line and acts on the first line that VersionOf recognises,
 * so text before it, such as comments, is kept.
 */
#include "framework/gl/KrGLSLDialect.h"

#include <GL/glew.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The version number of a "#version N ..." line, or 0 when the line is not one.
int VersionOf(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.substr(start, 8) != "#version") {
        return 0;
    }
    std::string_view rest = line.substr(start + 8);
    // With nothing but blanks after the keyword the search gives npos; the minimum then strips the
    // whole rest, and version stays 0.
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    int version = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), version);
    return version;
}

bool IsEsVersionLine(std::string_view line) {
    return line.find(" es") != std::string_view::npos;
}

} // namespace

std::string KrGLSLDialect::ForCurrentContext(const char* source) {
    return CurrentContextIsES() ? AdaptToES(source) : std::string(source);
}

std::string KrGLSLDialect::AdaptToES(std::string_view source) {
    std::size_t lineStart = 0;
    int lineNumber = 1;
    while (lineStart < source.size()) {
        std::size_t lineEnd = source.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = source.size();
        }
        const std::string_view line = source.substr(lineStart, lineEnd - lineStart);
        const int version = VersionOf(line);
        if (version != 0) {
            if (version < 130 || IsEsVersionLine(line)) {
                return std::string(source);
            }
            std::string adapted(source.substr(0, lineStart));
            adapted += "#version 300 es\nprecision highp float;\n#line ";
            adapted += std::to_string(lineNumber + 1);
            adapted += '\n';
            // A version line that ends the text without a newline has nothing after it to copy.
            if (lineEnd < source.size()) {
                adapted += source.substr(lineEnd + 1);
            }
            return adapted;
        }
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
    return std::string(source);
}

bool KrGLSLDialect::CurrentContextIsES() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0;
}
