// Writes the texture tool's pictures: PNG through libpng, JPEG through
// libjpeg. Channels are clamped to 0..1 and rounded to 8 bits.
#pragma once

#include "tools/textures/Canvas.h"

#include <string>

class ImageFiles {
public:
    ImageFiles() = delete;

    // An 8-bit RGBA PNG when withAlpha is set, else RGB. On failure returns
    // false and says why in error.
    static bool WritePng(const std::string& path, const Canvas& canvas, bool withAlpha,
                         std::string& error);
    // A baseline three-component (RGB) JPEG: the game's JPEG reader turns
    // exactly that into an RGB texture; quality 0..100.
    static bool WriteJpeg(const std::string& path, const Canvas& canvas, int quality,
                          std::string& error);
};
