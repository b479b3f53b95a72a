// Test support: a fresh folder holding a copy of the shipped levels,
// shaders and textures, for a test to change a file of and start the real
// program in (the program reads its assets relative to its working folder).
#pragma once

#include "tests/support/TempFolder.h"

#include <filesystem>

class ShippedAssetsCopy : public TempFolder {
public:
    ShippedAssetsCopy() {
        std::filesystem::copy(KLINKERT_SOURCE_DIR "/assets", Path(),
                              std::filesystem::copy_options::recursive);
    }
};
