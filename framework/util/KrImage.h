// Image files to pixel buffers and back: the framework's own reader for
// uncompressed 24-bit TGA files, JPEG files and JPEG data in memory through
// libjpeg, and a JPEG writer. Every other image file goes through
// KrCheckedImage, which checks it first and hands PNG to libpng and BMP,
// TGA, PSD and DDS to SOIL (see KrGLResourceManager).
//
// Rule of use: a KrImage is filled once, by its constructor, and afterwards
// only read. Success is told by getBytes() alone: null means nothing was
// loaded. The pixel buffer comes from the C heap and belongs to the image,
// which frees it; callers must not keep it past the image's life.
//
// Layout: rows of exactly width x pixelType bytes, one after the other.
// JPEG pixels come top row first, red-green-blue for three-component data;
// other JPEGs give red-green-blue-alpha with an opaque alpha (greyscale
// spread to the three colours, CMYK and YCCK turned into RGB).
// TGA pixels come as the file stores them: blue-green-red, rows in the
// file's order (bottom row first for the usual origin).
#pragma once

#include <cstdio>

class KrImage {
public:
    // Values of getImageType().
    static constexpr int NO_IMAGE = -1; // nothing decoded, or raw pixels adopted
    static constexpr int JPEG_IMAGE = 0;
    static constexpr int TGA_IMAGE = 1;

    // The largest image the readers accept, in pixels (8192 x 8192): sizes
    // in file headers are not trusted with more than this.
    static constexpr long long MAX_PIXELS = 8192LL * 8192LL;

    // Image files larger than this are refused before they are read: no
    // accepted image needs more (MAX_PIXELS at 4 bytes, with mipmaps).
    static constexpr long long MAX_FILE_BYTES = 384LL * 1024 * 1024;

    // The most scans a JPEG may have. Each scan of a progressive JPEG makes
    // the decoder go over the whole image again, so a small file repeating
    // one scan thousands of times costs minutes; real encoders write about
    // ten, and a few tens at the very most.
    static constexpr int MAX_JPEG_SCANS = 256;

    // Loads a file by its extension, compared case-sensitively: "tga" goes
    // to readTGA, "jpg" and "jpeg" to readJPEGFile; any other loads nothing.
    explicit KrImage(const char* path);

    // Decodes JPEG data held in memory; the data stays the caller's. Prints
    // "not jpeg" when the data cannot be decoded.
    KrImage(const unsigned char* data, int size);

    // Adopts a malloc-allocated buffer of three bytes per pixel without
    // copying it.
    KrImage(unsigned char* bytes, int numberBytes, int width, int height);

    ~KrImage();
    KrImage(const KrImage&) = delete;
    KrImage& operator=(const KrImage&) = delete;

    int getImageType() const { return imageType; }
    int getPixelType() const { return pixelType; }
    int getNumberBytes() const { return numberBytes; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    unsigned char* getBytes() const { return bytes; }

    // Each reader returns the new pixel buffer, or null after reporting why
    // (TGA: on standard output, the path followed by the reason; JPEG: the
    // library's message on standard error). The fields are filled on success.
    // readJPEGFile refuses a file larger than MAX_FILE_BYTES unread, and the
    // JPEG readers refuse data with more than MAX_JPEG_SCANS scans.
    unsigned char* readTGA(const char* path);
    unsigned char* readJPEGFile(const char* path);
    unsigned char* readJPEGBytes(const unsigned char* data, int size);

    // Writes the pixels (three bytes per pixel, RGB) as a baseline JPEG file
    // of the given quality (0 to 100). Returns 0 on success and -1 after a
    // message on standard error when there is nothing to write, the file
    // cannot be opened or the library refuses the image (other than three
    // bytes per pixel); a file the library refused is removed again.
    int writeJPEGFile(const char* path, int quality);

private:
    // Reads header and pixels from an open TGA file; the reason for refusing
    // the file, or null after the pixels were read.
    const char* readTGAPixels(std::FILE* file, unsigned char** pixels);

    int imageType = NO_IMAGE;
    int pixelType = 0;
    int width = 0;
    int height = 0;
    unsigned char* bytes = nullptr;
    int numberBytes = 0;
};

// A little-endian 16-bit unsigned value from two bytes, low byte first.
unsigned short le_short(const unsigned char* bytes);
