// Test support: small image files built in memory, so that each test shows
// the bytes it feeds to a reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TestImages {

using Bytes = std::vector<unsigned char>;

// The 18 header bytes of a TGA file, field by field; the defaults describe
// an uncompressed 24-bit true-colour image without ID and colour map.
struct TgaHeader {
    std::uint8_t idLength = 0;
    std::uint8_t colorMapType = 0;
    std::uint8_t imageType = 2;
    std::uint16_t colorMapFirst = 0;
    std::uint16_t colorMapLength = 0;
    std::uint8_t colorMapEntryBits = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t pixelDepth = 24;
    std::uint8_t descriptor = 0;
};

// The header followed by body (ID, colour map and pixels as the test wants them).
Bytes Tga(const TgaHeader& header, const Bytes& body);

// Colour spaces of the JPEG data that Jpeg() writes.
enum class JpegKind { Rgb, Gray, Cmyk };

// JPEG data of width x height pixels (rows top first, 3, 1 or 4 bytes per
// pixel by kind) at the given quality, without chroma subsampling so that
// single pixels keep their colours.
Bytes Jpeg(int width, int height, JpegKind kind, const Bytes& pixels, int quality = 100);

// A progressive greyscale JPEG of width x height pixels (one byte each, rows
// top first) in libjpeg's usual scans, with its last scan written
// extraScans more times after itself, as a damaged or hostile file repeats
// it: each copy is one more pass of the decoder over the whole image.
Bytes ProgressiveGrayJpeg(int width, int height, const Bytes& pixels, int extraScans = 0);

// Writes a 16-bit value into bytes at offset, big-endian (JPEG byte order).
void PutBigEndian16(Bytes& bytes, std::size_t offset, std::uint16_t value);

// The offset of the first start-of-frame (SOF0) marker of JPEG data; its
// height follows 5 bytes after it and its width 7 bytes after it.
std::size_t FindStartOfFrame(const Bytes& jpeg);

} // namespace TestImages
