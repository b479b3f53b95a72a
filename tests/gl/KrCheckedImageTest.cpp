// The checked image road: KrImageCheck's verdict on crafted headers of
// every format, and KrCheckedImage's pixels from libpng, libjpeg and SOIL,
// from memory and from files.
#include "framework/util/KrCheckedImage.h"
#include "framework/util/KrImageCheck.h"

#include "tests/support/TempFolder.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

using TestImages::Bytes;
using Format = KrImageCheck::Format;

namespace {

// Writes the low count bytes of value, least significant first, over bytes that must already
// exist: nothing grows and no bound is checked, so the header builders size their buffer first.
// For example, 40 in four bytes becomes 28 00 00 00 in hex.
void PutLe(Bytes& bytes, std::size_t offset, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// The big-endian twin, for PNG and PSD fields: the first byte takes the highest of the count
// bytes. 16384 (0x4000) in four bytes becomes 00 00 40 00.
void PutBe(Bytes& bytes, std::size_t offset, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * (count - 1 - i)));
    }
}

// The first argument is taken by value, so the caller's header stays as it was and the copy is
// extended and returned.
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 2 x 2 pixels, top row first: red, green; blue, white.
const Bytes RGB_2X2 = {250, 10, 20, 30, 240, 40, 20, 30, 230, 255, 255, 255};

// The same with the last pixel half transparent.
Bytes Rgba2x2() {
    return {250, 10, 20, 255, 30, 240, 40, 255, 20, 30, 230, 255, 255, 255, 255, 128};
}

// Encodes tightly packed RGBA rows, four bytes a pixel, so rgba must hold width x height x 4
// bytes. The encoder is run twice because the compressed length is not known beforehand.
Bytes Png(std::uint32_t width, std::uint32_t height, const Bytes& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only stores the size it needs. The row stride of 0 means rows
    // follow each other without gaps.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    Bytes bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr);
    // The second call sets size to the number of bytes it really wrote; the trim keeps unwritten
    // bytes off the end of the file.
    bytes.resize(size);
    return bytes;
}

// A 40-byte-header BMP: file header, information header, then `body`
// (palette and rows, bottom row first, as the test writes them).
Bytes Bmp(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t pixelsAt,
          const Bytes& body) {
    // 14 bytes of file header and 40 of information header. Fields not set below stay 0, which
    // also marks the pixels as uncompressed.
    Bytes bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLe(bytes, 2, static_cast<std::uint32_t>(54 + body.size()), 4);
    // Where the pixel rows begin, counted from the start of the file: 54 when they follow the
    // headers directly, 58 when a palette of one 4-byte colour comes between.
    PutLe(bytes, 10, pixelsAt, 4);
    PutLe(bytes, 14, 40, 4);
    PutLe(bytes, 18, static_cast<std::uint32_t>(width), 4);
    // The cast keeps the two's complement bits, so a height of -2 is stored as FE FF FF FF and
    // reads back as -2, which is how a top-down BMP is written.
    PutLe(bytes, 22, static_cast<std::uint32_t>(height), 4);
    PutLe(bytes, 26, 1, 2);
    PutLe(bytes, 28, bits, 2);
    return Cat(bytes, body);
}

// RGB_2X2 as a 24-bit BMP: blue-green-red, bottom row first, rows padded to 8 bytes.
Bytes Bmp2x2() {
    return Bmp(2, 2, 24, 54, {230, 30, 20, 255, 255, 255, 0, 0, 20, 10, 250, 40, 240, 30, 0, 0});
}

// Only size and image type are set here, the other fields keep the defaults of TgaHeader. Type 2
// is plain true colour, 10 its run-length form and 1 colour-mapped.
TestImages::TgaHeader TgaOf(std::uint16_t width, std::uint16_t height, std::uint8_t type = 2) {
    TestImages::TgaHeader header;
    header.width = width;
    header.height = height;
    header.imageType = type;
    return header;
}

// RGB_2X2 as a TGA: blue-green-red, bottom row first.
const Bytes TGA_2X2_BODY = {230, 30, 20, 255, 255, 255, 20, 10, 250, 40, 240, 30};

// An 8-bit RGB PSD with no sections: planes of red, green and blue, or a
// run-length body the test writes.
Bytes Psd(std::uint32_t width, std::uint32_t height, std::uint16_t compression, const Bytes& body) {
    // 26 bytes of header, three 4-byte section lengths left at 0, so that the sections are empty,
    // and the 2-byte compression field at 26 + 12 = 38.
    Bytes bytes(26 + 12 + 2, 0);
    bytes[0] = '8';
    bytes[1] = 'B';
    bytes[2] = 'P';
    bytes[3] = 'S';
    PutBe(bytes, 4, 1, 2);
    PutBe(bytes, 12, 3, 2);
    // PSD stores the height before the width, the reverse of this function's parameters.
    PutBe(bytes, 14, height, 4);
    PutBe(bytes, 18, width, 4);
    PutBe(bytes, 22, 8, 2);
    PutBe(bytes, 24, 3, 2);
    // 0 means raw planes, 1 run-length rows; for the latter the body must begin with a 2-byte
    // length for each row of each channel.
    PutBe(bytes, 38, compression, 2);
    return Cat(bytes, body);
}

// A DXT1 DDS header and `body`.
Bytes Dds(std::uint32_t width, std::uint32_t height, const Bytes& body) {
    // Four bytes of signature and the 124-byte header whose own size is written at offset 4, so
    // the blocks of body start at 128.
    Bytes bytes(128, 0);
    bytes[0] = 'D';
    bytes[1] = 'D';
    bytes[2] = 'S';
    bytes[3] = ' ';
    PutLe(bytes, 4, 124, 4);
    PutLe(bytes, 8, 0x1 | 0x2 | 0x4 | 0x1000, 4);
    // As in PSD, the height comes first.
    PutLe(bytes, 12, height, 4);
    PutLe(bytes, 16, width, 4);
    PutLe(bytes, 76, 32, 4);
    PutLe(bytes, 80, 0x4, 4);
    bytes[84] = 'D';
    bytes[85] = 'X';
    bytes[86] = 'T';
    bytes[87] = '1';
    PutLe(bytes, 108, 0x1000, 4);
    return Cat(bytes, body);
}

// One DXT1 block: both colours pure red, every pixel colour 0.
const Bytes RED_BLOCK = {0x00, 0xf8, 0x00, 0xf8, 0, 0, 0, 0};

// Cuts bytes off the end of a copy. The count must not exceed the size, because the unsigned
// subtraction would wrap round to an enormous length.
Bytes Truncated(Bytes bytes, std::size_t by) {
    bytes.resize(bytes.size() - by);
    return bytes;
}

// One image that must pass, with what its decoding must give. ExpectPixels reads it; rgb needs
// three bytes for each of the width x height pixels, whatever channel count is asked of the
// decoder.
struct Good {
    const char* name;
    Bytes bytes;
    Format format;
    int width;
    int height;
    Bytes rgb;         // top row first
    int tolerance = 0; // for lossy formats
    Bytes alpha = {};  // per pixel; opaque when empty
};

// The PNG has to stay first: the file test takes front() and writes it as a .png.
std::vector<Good> GoodImages() {
    // 16 pixels of red, since one DXT1 block covers 4 x 4 pixels.
    const Bytes red4x4 = [] {
        Bytes rgb;
        for (int i = 0; i < 16; ++i) {
            rgb.insert(rgb.end(), {255, 0, 0});
        }
        return rgb;
    }();
    // Run-length bytes in the entries below: in TGA a set high bit marks a run and the low seven
    // bits hold the count less one, so 0x81 repeats one pixel twice and 0x01 is followed by two
    // raw pixels. In PSD a byte n above 128 repeats the next byte 257 - n times, so 0xfd (253)
    // gives four.
    return {
        {"png", Png(2, 2, Rgba2x2()), Format::Png, 2, 2, RGB_2X2, 0, {255, 255, 255, 128}},
        {"jpeg", TestImages::Jpeg(2, 2, TestImages::JpegKind::Rgb, RGB_2X2), Format::Jpeg, 2, 2,
         RGB_2X2, 16},
        {"bmp", Bmp2x2(), Format::Bmp, 2, 2, RGB_2X2},
        // A negative height: the rows are stored top first.
        {"top-down bmp",
         Bmp(2, -2, 24, 54, {20, 10, 250, 40, 240, 30, 0, 0, 230, 30, 20, 255, 255, 255, 0, 0}),
         Format::Bmp, 2, 2, RGB_2X2},
        {"tga", TestImages::Tga(TgaOf(2, 2), TGA_2X2_BODY), Format::Tga, 2, 2, RGB_2X2},
        // Bottom row: one run of two white pixels; top row: two raw pixels.
        {"run-length tga",
         TestImages::Tga(TgaOf(2, 2, 10), {0x81, 255, 255, 255, 0x01, 20, 10, 250, 40, 240, 30}),
         Format::Tga, 2, 2, Bytes{250, 10, 20, 30, 240, 40, 255, 255, 255, 255, 255, 255}},
        {"21-byte 1 x 1 tga",
         TestImages::Tga(TgaOf(1, 1), {3, 2, 1}),
         Format::Tga,
         1,
         1,
         {1, 2, 3}},
        {"psd", Psd(2, 2, 0, {250, 30, 20, 255, 10, 240, 30, 255, 20, 40, 230, 255}), Format::Psd,
         2, 2, RGB_2X2},
        // Each channel's two rows as one run of four: red everywhere.
        {"run-length psd",
         Psd(2, 2, 1, {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0xfd, 255, 0xfd, 0, 0xfd, 0}),
         Format::Psd, 2, 2, Bytes{255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0}},
        {"dxt1 dds", Dds(4, 4, RED_BLOCK), Format::Dds, 4, 4, red4x4, 8},
    };
}

// Compares a decoded image with its entry. An ASSERT that fails returns from this helper only, so
// the calling test goes on to the next channel count or image.
void ExpectPixels(const KrCheckedImage& image, const Good& good, int channels) {
    // Must come before the loop, which reads through this pointer; on failure it prints the reason
    // the image gave.
    ASSERT_NE(image.getBytes(), nullptr) << image.getRefusal();
    EXPECT_EQ(image.getFormat(), good.format);
    // The size checks stop the helper, as the loop counts pixels by the expected size and would
    // read past the end of a smaller image.
    ASSERT_EQ(image.getWidth(), good.width);
    ASSERT_EQ(image.getHeight(), good.height);
    EXPECT_EQ(image.getChannels(), channels);
    for (int pixel = 0; pixel < good.width * good.height; ++pixel) {
        for (int c = 0; c < channels; ++c) {
            // Colours come from rgb at three bytes a pixel, the fourth channel from alpha or 255.
            // For the last PNG pixel, channel 3, the image is read at 3 x 4 + 3 = 15 and 128 is
            // expected. With three channels alpha is not looked at.
            const int expected = c < 3                ? good.rgb[pixel * 3 + c]
                                 : good.alpha.empty() ? 255
                                                      : good.alpha[pixel];
            // A tolerance of 0 demands equality; only the lossy entries, JPEG and DXT1, allow a
            // difference.
            EXPECT_NEAR(image.getBytes()[pixel * channels + c], expected, good.tolerance)
                << "pixel " << pixel << " channel " << c;
        }
    }
}

// Data that must be refused, with the format the check must still name. None is for data that
// matches no known format, so refused and unrecognised are told apart.
struct Hostile {
    const char* name;
    Bytes bytes;
    Format format;
};

// Most entries start from a well-formed image and spoil one property, so that a refusal can be
// traced to that property.
std::vector<Hostile> HostileData() {
    Bytes pngHeader = Png(1, 1, {1, 2, 3, 4});
    // Offset 16 is past the 8-byte signature and the chunk's 4-byte length and 4-byte type; the
    // width is there and the height follows at 20.
    PutBe(pngHeader, 16, 16384, 4); // the header chunk's width and height
    PutBe(pngHeader, 20, 16384, 4);
    Bytes jpegNoHeight = TestImages::Jpeg(2, 2, TestImages::JpegKind::Rgb, RGB_2X2);
    // Five bytes into the frame segment, after marker (2), length (2) and sample precision (1),
    // stands the 16-bit height; the width follows at 7.
    TestImages::PutBigEndian16(jpegNoHeight, TestImages::FindStartOfFrame(jpegNoHeight) + 5, 0);
    // A few hundred bytes cannot hold the blocks of 8000 x 8000 pixels.
    Bytes jpegTooLarge = TestImages::Jpeg(2, 2, TestImages::JpegKind::Rgb, RGB_2X2);
    // At 8000 x 8000 a component at full resolution has 1000 x 1000 blocks of 8 x 8 pixels.
    TestImages::PutBigEndian16(jpegTooLarge, TestImages::FindStartOfFrame(jpegTooLarge) + 5, 8000);
    TestImages::PutBigEndian16(jpegTooLarge, TestImages::FindStartOfFrame(jpegTooLarge) + 7, 8000);
    // One palette entry of 24 bits and one 8-bit pixel: the four bytes given below are the colour
    // and index 0, so the data is complete and it is the kind of image that must be refused.
    TestImages::TgaHeader colorMapped = TgaOf(1, 1, 1);
    colorMapped.colorMapType = 1;
    colorMapped.colorMapLength = 1;
    colorMapped.colorMapEntryBits = 24;
    colorMapped.pixelDepth = 8;
    // A 4-bit BMP with a palette of one colour, whose pixel names colour 5.
    const Bytes pastPalette = Bmp(1, 1, 4, 58, {1, 2, 3, 0, 0x50, 0, 0, 0});
    // The cuts are chosen by layout. 20 bytes off the PNG remove the 12-byte end chunk and 8 bytes
    // of the chunk before it; 8 bytes off the BMP are one padded row; 11 PSD bytes are one less
    // than 2 x 2 x 3; a DDS of 8 x 4 pixels needs two 8-byte blocks and gets one. In the palette
    // entry, 0x50 holds the pixel in its high four bits, hence colour 5.
    return {
        {"no bytes", {}, Format::None},
        {"text", Bytes(40, 'x'), Format::None},
        {"tga claiming 65535 x 65535", TestImages::Tga(TgaOf(65535, 65535), {}), Format::Tga},
        {"bmp claiming 2147483647 x 2147483647", Bmp(2147483647, 2147483647, 24, 54, Bytes(12, 0)),
         Format::Bmp},
        {"png claiming 16384 x 16384", pngHeader, Format::Png},
        {"png cut inside a chunk", Truncated(Png(2, 2, Rgba2x2()), 20), Format::Png},
        {"jpeg frame of no height", jpegNoHeight, Format::Jpeg},
        {"jpeg frame larger than its data", jpegTooLarge, Format::Jpeg},
        {"bmp one row short", Truncated(Bmp2x2(), 8), Format::Bmp},
        {"bmp pixel past its palette", pastPalette, Format::Bmp},
        {"tga one byte short", TestImages::Tga(TgaOf(2, 2), Truncated(TGA_2X2_BODY, 1)),
         Format::Tga},
        {"tga runs ending early", TestImages::Tga(TgaOf(2, 2, 10), {0x81, 1, 2, 3}), Format::Tga},
        {"colour-mapped tga", TestImages::Tga(colorMapped, {1, 2, 3, 0}), Format::Tga},
        {"psd planes short", Psd(2, 2, 0, Bytes(11, 0)), Format::Psd},
        // A run of 128 bytes where the channel has 4.
        {"psd run past its channel", Psd(2, 2, 1, Cat(Bytes(12, 0), {0x81, 7, 0x81, 7, 0x81, 7})),
         Format::Psd},
        {"dds claiming 65536 x 65536", Dds(65536, 65536, RED_BLOCK), Format::Dds},
        {"dds block short", Dds(8, 4, RED_BLOCK), Format::Dds},
        {"hdr", Cat({'#', '?', 'R', 'A', 'D', 'I', 'A', 'N', 'C', 'E', '\n'}, Bytes(64, 0)),
         Format::Hdr},
    };
}

} // namespace

// Each image goes through the check alone and then through the decoder, so a failure shows which
// of the two disagrees.
TEST(KrCheckedImageTest, DecodesEveryAcceptedFormatInTheChannelsAskedFor) {
    for (const Good& good : GoodImages()) {
        SCOPED_TRACE(good.name);
        const KrImageCheck::Verdict verdict =
            KrImageCheck::Inspect(good.bytes.data(), good.bytes.size());
        EXPECT_TRUE(verdict.passed()) << verdict.refusal;
        EXPECT_EQ(verdict.format, good.format);
        // Both counts are asked of every image: the PNG has to drop its alpha for 3, and images
        // without alpha have to gain 255 for 4.
        for (int channels : {3, 4}) {
            SCOPED_TRACE(channels);
            // The temporary image lives until the end of this statement, long enough for the
            // reference ExpectPixels holds.
            ExpectPixels(KrCheckedImage(good.bytes.data(), good.bytes.size(), channels), good,
                         channels);
        }
    }
}

TEST(KrCheckedImageTest, RefusesHeadersThatClaimMoreThanTheDataHolds) {
    for (const Hostile& hostile : HostileData()) {
        SCOPED_TRACE(hostile.name);
        const KrImageCheck::Verdict verdict =
            KrImageCheck::Inspect(hostile.bytes.data(), hostile.bytes.size());
        EXPECT_FALSE(verdict.passed());
        EXPECT_EQ(verdict.format, hostile.format);
        // The same bytes through the decoder: it has to refuse whatever the check refuses, hand
        // out no pixels and repeat the check's own reason.
        const KrCheckedImage image(hostile.bytes.data(), hostile.bytes.size(), 4);
        EXPECT_EQ(image.getBytes(), nullptr);
        // The verdict's refusal may be null, which cannot be compared as text, so an empty string
        // takes its place.
        EXPECT_EQ(image.getRefusal(), verdict.refusal != nullptr ? verdict.refusal : "");
    }
}

TEST(KrCheckedImageTest, FileRoadDecodesTheFileWholeOrSaysWhyNot) {
    TempFolder folder;
    const Good good = GoodImages().front();
    // The path Write returns is the one the decoder opens, so the bytes on disk are those the
    // memory test has decoded.
    const std::string path = folder.Write("picture.png", good.bytes);
    ExpectPixels(KrCheckedImage(path.c_str(), 4), good, 4);

    const KrCheckedImage missing(folder.File("missing.png").c_str(), 3);
    EXPECT_EQ(missing.getBytes(), nullptr);
    // The wording is the system's own for a missing file, so this expectation and the next one
    // depend on the platform's error texts.
    EXPECT_EQ(missing.getRefusal(), "No such file or directory");
    // On Linux a directory can be opened for reading and only the read fails, so this path
    // exercises a different failure from the missing file.
    const KrCheckedImage folderItself(folder.Path().c_str(), 3);
    EXPECT_EQ(folderItself.getBytes(), nullptr);
    EXPECT_EQ(folderItself.getRefusal(), "Is a directory");
}
