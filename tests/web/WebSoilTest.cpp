// The browser build's stand-in for SOIL's image loading (stb_image behind
// SOIL's calls), built here for the desktop: the shipped textures decode at
// their sizes with the channel count asked for, and bad input fails with a
// reason instead of pixels.
#include <SOIL/SOIL.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Texture(const char* name) {
    return std::string(KLINKERT_SOURCE_DIR) + "/assets/textures/" + name;
}

TEST(WebSoil, ShippedTexturesDecodeWithTheChannelsAskedFor) {
    struct Case {
        const char* name;
        // ownChannels is what the file itself holds and forced is what the caller asks for. The
        // count reported back is the file's own: block_solid.png reports 3 even though its pixels
        // come back with four bytes each.
        int width, height, ownChannels, forced;
    };
    for (Case c : {Case{"block.png", 256, 160, 3, SOIL_LOAD_RGB},
                   Case{"block_solid.png", 256, 160, 3, SOIL_LOAD_RGBA},
                   Case{"paddle.png", 320, 64, 4, SOIL_LOAD_RGBA},
                   Case{"particle.png", 16, 16, 4, SOIL_LOAD_RGB},
                   Case{"awesomeface.png", 256, 256, 4, SOIL_LOAD_AUTO}}) {
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels =
            SOIL_load_image(Texture(c.name).c_str(), &width, &height, &channels, c.forced);
        // Fatal, because the pixels are read further down; the message carries SOIL's reason.
        ASSERT_NE(pixels, nullptr) << c.name << ": " << SOIL_last_result();
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
        EXPECT_EQ(channels, c.ownChannels) << c.name;
        // Only a three-channel file forced to RGBA has its alpha made up by the loader. Index 3 is
        // the alpha of the first pixel.
        if (c.forced == SOIL_LOAD_RGBA && c.ownChannels == 3) {
            EXPECT_EQ(pixels[3], 255) << c.name << ": the added alpha is opaque";
        }
        // The buffer belongs to SOIL's allocator and must go back through its own free call.
        SOIL_free_image_data(pixels);
    }
}

TEST(WebSoil, BadInputGivesNoPixelsAndAReason) {
    // Begins as a PNG does but stops after ten bytes, so there is no complete image to decode.
    const unsigned char truncated[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
    int width = 0, height = 0;
    EXPECT_EQ(SOIL_load_image_from_memory(truncated, sizeof truncated, &width, &height, nullptr,
                                          SOIL_LOAD_RGBA),
              nullptr);
    EXPECT_STRNE(SOIL_last_result(), "Image loaded");
    EXPECT_EQ(SOIL_load_image_from_memory(nullptr, 10, &width, &height, nullptr, SOIL_LOAD_RGB),
              nullptr);
    // The same file decodes in the test above, so the unknown channel count 5 is the only reason
    // left for this refusal.
    EXPECT_EQ(SOIL_load_image(Texture("block.png").c_str(), &width, &height, nullptr, 5), nullptr)
        << "a channel count SOIL does not know";
    EXPECT_EQ(
        SOIL_load_image(Texture("missing.png").c_str(), &width, &height, nullptr, SOIL_LOAD_RGB),
        nullptr);
}

} // namespace
