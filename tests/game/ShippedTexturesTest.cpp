// The six textures the game ships, decoded the way the game needs them:
// PNG files with an alpha channel where the game asks for one, clear around
// the shape and opaque inside it; light, nearly grey bricks for the tile
// colours to tint; a dark, low-contrast RGB background JPEG (a grey-scale
// JPEG would not decode into the three channels the texture expects).
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace {

std::string TexturePath(const char* name) {
    return std::string(KLINKERT_SOURCE_DIR) + "/assets/textures/" + name;
}

struct Picture {
    int width = 0;
    int height = 0;
    int channels = 0; // as stored in the file
    std::vector<unsigned char> rgba;

    const unsigned char* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

bool ReadPng(const std::string& path, Picture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.channels = PNG_IMAGE_PIXEL_CHANNELS(image.format);
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
}

// Decodes with the library's defaults, as the game's JPEG reader does.
bool ReadJpeg(const std::string& path, Picture& picture) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    picture.width = int(info.output_width);
    picture.height = int(info.output_height);
    picture.channels = info.output_components;
    std::vector<unsigned char> row(size_t(picture.width) * picture.channels);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < picture.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                picture.rgba.push_back(row[size_t(x) * picture.channels + c % picture.channels]);
            }
            picture.rgba.push_back(255);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}

double Luminance(const unsigned char* p) {
    return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
}

struct Tone {
    double meanLuminance = 0;   // 0..1, over every pixel
    double luminanceSpread = 0; // standard deviation
    int largestChannelGap = 0;  // most any pixel's channels differ: 0 for grey
};

Tone Measure(const Picture& picture) {
    Tone tone;
    double sum = 0;
    double squares = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            const double luminance = Luminance(p);
            sum += luminance;
            squares += luminance * luminance;
            const int gap = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            tone.largestChannelGap = std::max(tone.largestChannelGap, gap);
        }
    }
    const double count = double(picture.width) * picture.height;
    tone.meanLuminance = sum / count;
    tone.luminanceSpread = std::sqrt(squares / count - tone.meanLuminance * tone.meanLuminance);
    return tone;
}

TEST(ShippedTextures, ShapesWithAlphaAreClearAroundAndOpaqueInside) {
    for (const char* name : {"awesomeface.png", "paddle.png", "particle.png"}) {
        Picture picture;
        ASSERT_TRUE(ReadPng(TexturePath(name), picture)) << name;
        EXPECT_EQ(picture.channels, 4) << name;
        const int w = picture.width - 1;
        const int h = picture.height - 1;
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) {
            EXPECT_EQ(picture.Alpha(x, y), 0) << name << " corner " << x << ", " << y;
        }
        EXPECT_GE(picture.Alpha(w / 2, h / 2), 240) << name << " centre";
    }
}

TEST(ShippedTextures, ParticleIsNoLargerThanTheBall) {
    // Particles are drawn at the pixel size of their picture, centred near
    // the ball's centre only when the picture is about the ball's radius.
    Picture picture;
    ASSERT_TRUE(ReadPng(TexturePath("particle.png"), picture));
    EXPECT_LE(picture.width, 25);
    EXPECT_EQ(picture.width, picture.height);
}

// How far apart two pictures of one size are, on average, in luminance.
double MeanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            sum += std::abs(Luminance(a.At(x, y)) - Luminance(b.At(x, y)));
        }
    }
    return sum / (double(a.width) * a.height);
}

TEST(ShippedTextures, BricksAreLightAndNearlyGreySoTheTileColorsTintThem) {
    Picture pictures[2];
    const char* names[] = {"block.png", "block_solid.png"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ReadPng(TexturePath(names[i]), pictures[i])) << names[i];
        const Tone tone = Measure(pictures[i]);
        EXPECT_GT(tone.meanLuminance, 0.6) << names[i];
        EXPECT_LE(tone.largestChannelGap, 16) << names[i];
    }
    // The solid brick must not pass for a breakable one.
    if (pictures[0].width == pictures[1].width && pictures[0].height == pictures[1].height) {
        EXPECT_GT(MeanDifference(pictures[0], pictures[1]), 0.05);
    }
}

TEST(ShippedTextures, BackgroundIsADarkCalmColorPicture) {
    Picture picture;
    ASSERT_TRUE(ReadJpeg(TexturePath("background.jpg"), picture));
    EXPECT_EQ(picture.channels, 3);
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 768);
    const Tone tone = Measure(picture);
    EXPECT_LT(tone.meanLuminance, 0.12);
    EXPECT_LT(tone.luminanceSpread, 0.03);
}

} // namespace
