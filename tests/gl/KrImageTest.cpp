// KrImage: the TGA reader and its refusals, the JPEG readers (file and
// memory) and the JPEG writer, including headers that claim huge images.
#include "framework/util/KrImage.h"

#include "framework/util/KrCheckedImage.h"

#include "tests/support/CapturedOutput.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/stat.h>

using TestImages::Bytes;
using TestImages::JpegKind;
using TestImages::TgaHeader;

namespace {

// Bytes 0 to 11 of the 2 x 2 TGA: four distinct blue-green-red pixels.
const Bytes TGA_2X2_PIXELS = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TgaHeader Header(std::uint16_t width, std::uint16_t height) {
    TgaHeader header;
    header.width = width;
    header.height = height;
    return header;
}

Bytes Pixels(const KrImage& image) {
    return Bytes(image.getBytes(), image.getBytes() + image.getNumberBytes());
}

// Top row red, green, blue; bottom row white, black, grey.
const Bytes RGB_3X2 = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};

void ExpectPixelsNear(const Bytes& actual, const Bytes& expected, int tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "byte " << i;
    }
}

class KrImageTest : public ::testing::Test {
protected:
    TempFolder folder;
};

} // namespace

TEST_F(KrImageTest, ReadsA2By2TgaInFileOrder) {
    const std::string path =
        folder.Write("square.tga", TestImages::Tga(Header(2, 2), TGA_2X2_PIXELS));
    CapturedOutput output;
    KrImage image(path.c_str());
    EXPECT_EQ(output.Out(), "");
    EXPECT_EQ(output.Err(), "");
    ASSERT_NE(image.getBytes(), nullptr);
    EXPECT_EQ(Pixels(image), TGA_2X2_PIXELS);
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getPixelType(), 3);
    EXPECT_EQ(image.getNumberBytes(), 12);
    EXPECT_EQ(image.getImageType(), KrImage::TGA_IMAGE);
}

TEST_F(KrImageTest, SkipsTheIdAndTheDeclaredColorMap) {
    TgaHeader header = Header(2, 2);
    header.idLength = 5;
    header.colorMapLength = 4;
    header.colorMapEntryBits = 24;
    // 5 ID bytes and 4 entries of 3 bytes before the pixels.
    Bytes body(5 + 4 * 3 + TGA_2X2_PIXELS.size(), 0xEE);
    std::copy(TGA_2X2_PIXELS.begin(), TGA_2X2_PIXELS.end(), body.end() - 12);
    const std::string path = folder.Write("mapped.tga", TestImages::Tga(header, body));
    KrImage image(path.c_str());
    ASSERT_NE(image.getBytes(), nullptr);
    EXPECT_EQ(Pixels(image), TGA_2X2_PIXELS);
}

TEST_F(KrImageTest, ReadsAWidthAbove32767AsUnsigned) {
    const Bytes pixels(40000 * 3, 7);
    const std::string path = folder.Write("wide.tga", TestImages::Tga(Header(40000, 1), pixels));
    KrImage image(path.c_str());
    ASSERT_NE(image.getBytes(), nullptr);
    EXPECT_EQ(image.getWidth(), 40000);
    EXPECT_EQ(image.getNumberBytes(), 120000);
}

struct TgaRefusal {
    const char* name;
    Bytes file;
    const char* message;
};

TEST_F(KrImageTest, RefusesBrokenTgaFilesWithOneMessageEach) {
    TgaHeader rle = Header(2, 2);
    rle.imageType = 10;
    TgaHeader deep = Header(2, 2);
    deep.pixelDepth = 32;
    TgaHeader withId = Header(2, 2);
    withId.idLength = 5;
    TgaHeader withMap = Header(2, 2);
    withMap.colorMapLength = 4;
    withMap.colorMapEntryBits = 15; // two bytes per entry
    TgaHeader huge = Header(65535, 65535);
    TgaHeader bigButShort = Header(8192, 8192);
    const Bytes shortPixels(TGA_2X2_PIXELS.begin(), TGA_2X2_PIXELS.end() - 1);
    const TgaRefusal cases[] = {
        {"rle", TestImages::Tga(rle, TGA_2X2_PIXELS), " is not an uncompressed RGB tga file"},
        {"deep", TestImages::Tga(deep, Bytes(16, 0)), " is not a 24-bit uncompressed RGB tga file"},
        {"tiny", Bytes(10, 0), " has incomplete tga header"},
        // A short file of the wrong type reports only the first failure.
        {"tiny-rle", Bytes{0, 0, 10, 0, 0, 0, 0, 0, 0, 0}, " has incomplete tga header"},
        {"id", TestImages::Tga(withId, Bytes(3, 0)), " has incomplete id string"},
        {"map", TestImages::Tga(withMap, Bytes(7, 0)), " has incomplete color map"},
        {"short", TestImages::Tga(Header(2, 2), shortPixels), " has incomplete image"},
        // Headers that claim more than the file holds or than is sane to
        // allocate are refused before any buffer is allocated.
        {"bigshort", TestImages::Tga(bigButShort, Bytes(12, 0)), " has incomplete image"},
        {"huge", TestImages::Tga(huge, Bytes(12, 0)), " is too large to load"},
    };
    for (const TgaRefusal& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        const std::string path = folder.Write(std::string(refusal.name) + ".tga", refusal.file);
        CapturedOutput output;
        KrImage image(path.c_str());
        EXPECT_EQ(image.getBytes(), nullptr);
        EXPECT_EQ(output.Out(), path + refusal.message + "\n");
        EXPECT_EQ(output.Err(), "");
    }
}

TEST_F(KrImageTest, MissingTgaReportsOnStandardError) {
    const std::string path = folder.File("missing.tga");
    CapturedOutput output;
    KrImage image(path.c_str());
    EXPECT_EQ(image.getBytes(), nullptr);
    EXPECT_EQ(output.Out(), "");
    EXPECT_EQ(output.Err(), "Unable to open " + path + " for reading\n");
}

TEST_F(KrImageTest, ReadsA3By2JpegTopRowFirstInRgb) {
    const Bytes jpeg = TestImages::Jpeg(3, 2, JpegKind::Rgb, RGB_3X2);
    const std::string jpg = folder.Write("small.jpg", jpeg);
    const std::string jpegPath = folder.Write("small.jpeg", jpeg);
    KrImage fromJpg(jpg.c_str());
    KrImage fromJpeg(jpegPath.c_str());
    KrImage fromMemory(jpeg.data(), static_cast<int>(jpeg.size()));
    for (const KrImage* image : {&fromJpg, &fromJpeg, &fromMemory}) {
        ASSERT_NE(image->getBytes(), nullptr);
        EXPECT_EQ(image->getWidth(), 3);
        EXPECT_EQ(image->getHeight(), 2);
        EXPECT_EQ(image->getPixelType(), 3);
        EXPECT_EQ(image->getNumberBytes(), 18);
        EXPECT_EQ(image->getImageType(), KrImage::JPEG_IMAGE);
        ExpectPixelsNear(Pixels(*image), RGB_3X2, 12);
    }
}

TEST_F(KrImageTest, OnlyThreeExactExtensionsAreRead) {
    const Bytes jpeg = TestImages::Jpeg(3, 2, JpegKind::Rgb, RGB_3X2);
    for (const char* name : {"upper.JPG", "other.png", "tga", "noextension"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.Write(name, jpeg);
        CapturedOutput output;
        KrImage image(path.c_str());
        EXPECT_EQ(image.getBytes(), nullptr);
        EXPECT_EQ(output.Out(), "");
        EXPECT_EQ(output.Err(), "");
    }
}

TEST_F(KrImageTest, RandomBytesInMemoryGiveNullAndBothMessages) {
    std::mt19937 generator(1234);
    Bytes noise(256);
    for (unsigned char& byte : noise) {
        byte = static_cast<unsigned char>(generator());
    }
    noise[0] = 0x00; // not the JPEG start-of-image marker
    CapturedOutput output;
    KrImage image(noise.data(), static_cast<int>(noise.size()));
    EXPECT_EQ(image.getBytes(), nullptr);
    EXPECT_EQ(output.Out(), "not jpeg\n");
    EXPECT_NE(output.Err().find("Not a JPEG file"), std::string::npos) << output.Err();
    // The resource manager tells decoded JPEG data by its type: a failed
    // decode must not look like one.
    EXPECT_NE(image.getImageType(), KrImage::JPEG_IMAGE);
}

TEST_F(KrImageTest, EmptyOrMissingJpegFilesGiveNullWithoutNotJpeg) {
    const std::string empty = folder.Write("empty.jpg", Bytes{});
    {
        CapturedOutput output;
        KrImage image(empty.c_str());
        EXPECT_EQ(image.getBytes(), nullptr);
        EXPECT_EQ(output.Out(), "");
        EXPECT_NE(output.Err(), ""); // the library's message
    }
    const std::string missing = folder.File("missing.jpg");
    CapturedOutput output;
    KrImage image(missing.c_str());
    EXPECT_EQ(image.getBytes(), nullptr);
    EXPECT_EQ(output.Out(), "");
    EXPECT_EQ(output.Err(), "");
}

TEST_F(KrImageTest, JpegHeadersClaimingHugeImagesAreRefused) {
    Bytes jpeg = TestImages::Jpeg(3, 2, JpegKind::Rgb, RGB_3X2);
    const size_t frame = TestImages::FindStartOfFrame(jpeg);
    // 60000 x 60000 x 3 bytes overflows 32 bits; 9000 x 9000 fits but is
    // beyond the readers' bound.
    for (std::uint16_t side : {std::uint16_t{60000}, std::uint16_t{9000}}) {
        SCOPED_TRACE(side);
        TestImages::PutBigEndian16(jpeg, frame + 5, side);
        TestImages::PutBigEndian16(jpeg, frame + 7, side);
        CapturedOutput output;
        KrImage image(jpeg.data(), static_cast<int>(jpeg.size()));
        EXPECT_EQ(image.getBytes(), nullptr);
        EXPECT_EQ(output.Out(), "not jpeg\n");
        EXPECT_NE(output.Err().find("not supported"), std::string::npos) << output.Err();
    }
}

TEST_F(KrImageTest, NonRgbJpegsGiveOpaqueRgba) {
    const Bytes grey = TestImages::Jpeg(2, 1, JpegKind::Gray, Bytes{40, 200});
    KrImage fromGrey(grey.data(), static_cast<int>(grey.size()));
    ASSERT_NE(fromGrey.getBytes(), nullptr);
    EXPECT_EQ(fromGrey.getPixelType(), 4);
    EXPECT_EQ(fromGrey.getNumberBytes(), 8);
    ExpectPixelsNear(Pixels(fromGrey), Bytes{40, 40, 40, 255, 200, 200, 200, 255}, 4);

    // CMYK data stores its inks inverted (255: no ink); each colour is what
    // its ink and the black leave of the light.
    const Bytes cmyk =
        TestImages::Jpeg(2, 1, JpegKind::Cmyk, {10, 60, 120, 250, 200, 150, 100, 50});
    KrImage fromCmyk(cmyk.data(), static_cast<int>(cmyk.size()));
    ASSERT_NE(fromCmyk.getBytes(), nullptr);
    EXPECT_EQ(fromCmyk.getPixelType(), 4);
    EXPECT_EQ(fromCmyk.getNumberBytes(), 8);
    ExpectPixelsNear(Pixels(fromCmyk), Bytes{10, 59, 118, 255, 39, 29, 20, 255}, 6);
}

TEST_F(KrImageTest, CmykJpegFileOfOrangeGivesOrange) {
    // Another program's CMYK file, the fuzz seed painted orange (255, 165, 0)
    // by ImageMagick, holds its inks inverted as the conversion expects.
    KrImage image(KLINKERT_SOURCE_DIR "/tests/fuzz/corpus/jpeg/cmyk-2x2.jpg");
    ASSERT_NE(image.getBytes(), nullptr);
    ASSERT_EQ(image.getPixelType(), 4);
    const Bytes pixels = Pixels(image);
    ExpectPixelsNear(Bytes(pixels.begin(), pixels.begin() + 4), Bytes{255, 165, 0, 255}, 8);
}

TEST_F(KrImageTest, JpegsWithTooManyScansAreRefused) {
    const Bytes grey(16 * 8, 90);
    const struct {
        int extraScans;
        bool decodes;
    } cases[] = {
        {0, true},                            // libjpeg's own progression: a handful of scans
        {KrImage::MAX_JPEG_SCANS - 10, true}, // just within the limit
        {KrImage::MAX_JPEG_SCANS, false},
        {5000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extraScans);
        const Bytes jpeg = TestImages::ProgressiveGrayJpeg(16, 8, grey, c.extraScans);
        CapturedOutput output;
        KrImage image(jpeg.data(), static_cast<int>(jpeg.size()));
        EXPECT_EQ(image.getBytes() != nullptr, c.decodes);
        if (!c.decodes) {
            EXPECT_EQ(output.Out(), "not jpeg\n");
            EXPECT_NE(output.Err().find("more than 256 scans"), std::string::npos) << output.Err();
        }
    }
    // The file road and the checked road (every other image file) stop at
    // the same limit.
    const Bytes many = TestImages::ProgressiveGrayJpeg(16, 8, grey, 1000);
    const std::string path = folder.Write("scans.jpg", many);
    CapturedOutput output;
    EXPECT_EQ(KrImage(path.c_str()).getBytes(), nullptr);
    const std::string unnamed = folder.Write("scans.png", many);
    const KrCheckedImage checked(unnamed.c_str(), 4);
    EXPECT_EQ(checked.getBytes(), nullptr);
    EXPECT_EQ(checked.getRefusal(), "libjpeg cannot decode the data");
}

TEST_F(KrImageTest, ImageFilesThatAreNoRegularFilesOrTooLargeAreNotRead) {
    // A FIFO with no writer would block the open for good; /dev/zero never
    // ends. A valid JPEG followed by a hole of 400 MiB would decode, but
    // the file is larger than any image may be and is not read.
    const std::string fifo = folder.File("pipe.jpg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string fifoTga = folder.File("pipe.tga");
    ASSERT_EQ(mkfifo(fifoTga.c_str(), 0600), 0);
    const std::string zero = folder.File("zero.jpg");
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string huge =
        folder.Write("huge.jpg", TestImages::Jpeg(3, 2, JpegKind::Rgb, RGB_3X2));
    std::filesystem::resize_file(huge, KrImage::MAX_FILE_BYTES + 1);
    for (const std::string& path : {fifo, fifoTga, zero, huge}) {
        SCOPED_TRACE(path);
        CapturedOutput output;
        EXPECT_EQ(KrImage(path.c_str()).getBytes(), nullptr);
    }
}

TEST_F(KrImageTest, WritesAJpegAtQuality90ThatReadsBack) {
    constexpr int width = 16, height = 8;
    const size_t size = width * height * 3;
    auto* pixels = static_cast<unsigned char*>(std::malloc(size));
    for (size_t i = 0; i < size; i += 3) {
        pixels[i] = 200;
        pixels[i + 1] = 100;
        pixels[i + 2] = 50;
    }
    KrImage image(pixels, static_cast<int>(size), width, height);
    EXPECT_EQ(image.getBytes(), pixels);
    EXPECT_EQ(image.getPixelType(), 3);
    const std::string path = folder.File("written.jpg");
    ASSERT_EQ(image.writeJPEGFile(path.c_str(), 90), 0);

    KrImage back(path.c_str());
    ASSERT_NE(back.getBytes(), nullptr);
    EXPECT_EQ(back.getWidth(), width);
    EXPECT_EQ(back.getHeight(), height);
    EXPECT_EQ(back.getPixelType(), 3);
    ExpectPixelsNear(Pixels(back), Bytes(pixels, pixels + size), 4);
}

TEST_F(KrImageTest, WriterRefusalsReturnMinusOneAndKeepTheProcess) {
    auto* pixels = static_cast<unsigned char*>(std::calloc(2 * 2 * 3, 1));
    KrImage image(pixels, 12, 2, 2);
    const std::string unwritable = folder.File("no-such-folder/out.jpg");
    {
        CapturedOutput output;
        EXPECT_EQ(image.writeJPEGFile(unwritable.c_str(), 90), -1);
        EXPECT_EQ(output.Err(), "can't open " + unwritable + "\n");
    }
    // Four bytes per pixel cannot be written as RGB: the library refuses,
    // and the half-written file is removed.
    const Bytes grey = TestImages::Jpeg(2, 1, JpegKind::Gray, Bytes{40, 200});
    KrImage rgba(grey.data(), static_cast<int>(grey.size()));
    const std::string refused = folder.File("refused.jpg");
    {
        CapturedOutput output;
        EXPECT_EQ(rgba.writeJPEGFile(refused.c_str(), 90), -1);
        EXPECT_NE(output.Err(), "");
    }
    EXPECT_FALSE(std::filesystem::exists(refused));
    // An image that failed to load has nothing to write.
    KrImage nothing(folder.File("missing.jpg").c_str());
    CapturedOutput output;
    EXPECT_EQ(nothing.writeJPEGFile(folder.File("nothing.jpg").c_str(), 90), -1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("nothing.jpg")));
}
