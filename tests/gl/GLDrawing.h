// Helpers of the GL tests: the test shaders, test textures and names that
// no other test uses (the framework's registries are process-wide).
#pragma once

#include "tests/support/TempFolder.h"

#include <string>
#include <vector>

class KrGLShader;
class KrGLTexture2D;

namespace GLDrawing {

// The path of a test shader file ("sprite.vs", "particle.frag", ...).
std::string ShaderPath(const std::string& file);

// Loads the test shader pair "sprite" or "particle" under name through the
// resource manager and gives it the projection of the y-down orthographic
// camera over the shared context's 1024 x 768 pixels.
KrGLShader* LoadShader(const std::string& kind, const std::string& name);

// Writes width x height RGB pixels (top row first) as a BMP file in folder
// and returns its path.
std::string WriteBmp(const TempFolder& folder, const std::string& file, int width, int height,
                     const std::vector<unsigned char>& rgb);

// Registers under name a texture of width x height RGB pixels (top row
// first) through the resource manager, from a BMP file written in folder.
KrGLTexture2D* LoadTexture(const TempFolder& folder, const std::string& name, int width, int height,
                           const std::vector<unsigned char>& rgb);

// base prefixed with the running test's name.
std::string UniqueName(const std::string& base);

// The texture's level 0 as bytes in the given format (GL_RGB or GL_RGBA).
std::vector<unsigned char> TextureBytes(const KrGLTexture2D& texture, unsigned format);

} // namespace GLDrawing
