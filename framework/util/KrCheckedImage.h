// Image data decoded only after KrImageCheck passed it: the road of every
// image file that KrImage does not read by its extension, and of images in
// memory that are no JPEG. The data's own first bytes choose the decoder:
// PNG goes to libpng, JPEG to KrImage's libjpeg reader, BMP, TGA, PSD and
// DDS to SOIL. SOIL is handed nothing unchecked: its readers trust their
// headers, and its PNG reader inflates without bound (a 600 KB file
// claiming one pixel takes 600 MB), hence libpng for PNG.
//
// Rule of use: success is told by getBytes() alone; on failure
// getRefusal() says why in a short phrase. The pixels always come in the
// channel count asked for (3: RGB, 4: RGBA, alpha 255 where the image has
// none), rows tightly packed, the top row first; they belong to the image.
#pragma once

#include "framework/util/KrImage.h"
#include "framework/util/KrImageCheck.h"

#include <cstddef>
#include <string>

class KrCheckedImage {
public:
    // Files larger than this are refused before they are read: the same
    // bound as KrImage's JPEG files.
    static constexpr long long MAX_FILE_BYTES = KrImage::MAX_FILE_BYTES;

    // Reads the whole file (at most MAX_FILE_BYTES; no FIFO, device or
    // folder, see KrFileSystem::OpenForReading), then decodes it as the
    // constructor from memory does. channels is 3 or 4.
    KrCheckedImage(const char* path, int channels);

    // Checks and decodes encoded data held in memory; the data stays the
    // caller's. channels is 3 or 4.
    KrCheckedImage(const unsigned char* data, std::size_t size, int channels);

    ~KrCheckedImage();
    KrCheckedImage(const KrCheckedImage&) = delete;
    KrCheckedImage& operator=(const KrCheckedImage&) = delete;

    unsigned char* getBytes() const { return mPixels; }
    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    int getChannels() const { return mChannels; }
    KrImageCheck::Format getFormat() const { return mFormat; }
    const std::string& getRefusal() const { return mRefusal; }

private:
    void Decode(const unsigned char* data, std::size_t size);
    void DecodePng(const unsigned char* data, std::size_t size);
    void DecodeJpeg(const unsigned char* data, std::size_t size);
    void DecodeWithSoil(const unsigned char* data, std::size_t size);
    void KeepConverted(unsigned char* pixels, int width, int height, int channels);
    void Keep(unsigned char* pixels, int width, int height, bool fromSoil);

    int mChannels;
    int mWidth = 0;
    int mHeight = 0;
    KrImageCheck::Format mFormat = KrImageCheck::Format::None;
    int mCheckedWidth = 0;
    int mCheckedHeight = 0;
    unsigned char* mPixels = nullptr;
    bool mFromSoil = false; // released with SOIL's own free
    std::string mRefusal;
};
