// KrImage: the TGA reader, the JPEG readers and the JPEG writer.
#include "framework/util/KrImage.h"

#include "framework/util/KrFileSystem.h"
#include "platform/api/Platform.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <iostream>
#include <string>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

const char* const INCOMPLETE_HEADER = " has incomplete tga header";
const char* const NOT_UNCOMPRESSED = " is not an uncompressed RGB tga file";
const char* const NOT_24_BIT = " is not a 24-bit uncompressed RGB tga file";
const char* const INCOMPLETE_ID = " has incomplete id string";
const char* const INCOMPLETE_COLOR_MAP = " has incomplete color map";
const char* const INCOMPLETE_IMAGE = " has incomplete image";
const char* const TOO_LARGE = " is too large to load";

constexpr int TGA_HEADER_SIZE = 18;
constexpr int TGA_UNCOMPRESSED_TRUE_COLOR = 2;

// libjpeg's error manager followed by the point to return to from a fatal
// error, which my_error_exit finds behind the manager it is handed.
struct KrJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf returnPoint;
};

// Reads and drops count bytes one at a time; false at the end of the file.
bool SkipBytes(std::FILE* file, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (std::fgetc(file) == EOF) {
            return false;
        }
    }
    return true;
}

// The bytes from the current position to the end, or -1 when the file
// cannot tell (a pipe, say).
long long RemainingBytes(std::FILE* file) {
    const long here = std::ftell(file); // only past a header: small
    const long long end = platform::OpenFileSize(file);
    return here < 0 || end < 0 ? -1 : end - here;
}

// Chooses the decoder's output so that every pixel has bytesPerPixel bytes:
// three-component data keeps the library's RGB default; greyscale and other
// data the library can turn into colour becomes RGBA with an opaque alpha.
// CMYK and YCCK data come out as their four CMYK bytes, which
// CmykRowToRgba turns into RGBA; true is returned for them.
bool ChooseJpegOutput(jpeg_decompress_struct& cinfo, int bytesPerPixel) {
    if (bytesPerPixel == 3) {
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    return cmyk;
}

// One channel's light: what the inverted ink value and the inverted black
// leave of it, rounded.
unsigned char LightLeft(unsigned inverseInk, unsigned inverseBlack) {
    return static_cast<unsigned char>((inverseInk * inverseBlack + 127) / 255);
}

// CMYK bytes from libjpeg in place to opaque RGBA. CMYK JPEGs store their
// inks inverted (255 is no ink), as Adobe's programs began it and every
// writer of such files follows, and libjpeg hands them over as stored.
void CmykRowToRgba(unsigned char* row, size_t pixels) {
    for (unsigned char* p = row; p < row + pixels * 4; p += 4) {
        p[0] = LightLeft(p[0], p[3]);
        p[1] = LightLeft(p[1], p[3]);
        p[2] = LightLeft(p[2], p[3]);
        p[3] = 255;
    }
}

// libjpeg's progress monitor, called as the decoder takes in the data: it
// stops a JPEG with more scans than MAX_JPEG_SCANS through the error exit's
// return point before the decoder goes over the image once more.
void LimitScans(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) {
        return;
    }
    const int scans = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scans > KrImage::MAX_JPEG_SCANS) {
        std::fprintf(stderr, "JPEG data with more than %d scans is not supported\n",
                     KrImage::MAX_JPEG_SCANS);
        std::longjmp(reinterpret_cast<KrJpegError*>(cinfo->err)->returnPoint, 1);
    }
}

} // namespace

unsigned short le_short(const unsigned char* bytes) {
    return static_cast<unsigned short>(bytes[0] | (bytes[1] << 8));
}

// The library calls this on a fatal decoding or encoding error: print its
// message, then go back to the reader or writer that set the return point.
// It never returns to the library.
void my_error_exit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    KrJpegError* error = reinterpret_cast<KrJpegError*>(cinfo->err);
    std::longjmp(error->returnPoint, 1);
}

KrImage::KrImage(const char* path) {
    std::string* extension = KrFileSystem::GetFileExtension(path);
    if (*extension == "tga") {
        bytes = readTGA(path);
    } else if (*extension == "jpg" || *extension == "jpeg") {
        bytes = readJPEGFile(path);
    }
    delete extension;
}

KrImage::KrImage(const unsigned char* data, int size) {
    bytes = readJPEGBytes(data, size);
    if (bytes == nullptr) {
        std::cout << "not jpeg" << std::endl;
    }
}

KrImage::KrImage(unsigned char* bytes, int numberBytes, int width, int height)
    : pixelType(3), width(width), height(height), bytes(bytes), numberBytes(numberBytes) {
}

KrImage::~KrImage() {
    std::free(bytes);
}

unsigned char* KrImage::readTGA(const char* path) {
    std::FILE* file = KrFileSystem::OpenForReading(path);
    if (file == nullptr) {
        std::fprintf(stderr, "Unable to open %s for reading\n", path);
        return nullptr;
    }
    unsigned char* pixels = nullptr;
    const char* problem = readTGAPixels(file, &pixels);
    std::fclose(file);
    if (problem != nullptr) {
        std::cout << path << problem << std::endl;
        return nullptr;
    }
    return pixels;
}

const char* KrImage::readTGAPixels(std::FILE* file, unsigned char** pixels) {
    unsigned char header[TGA_HEADER_SIZE];
    if (std::fread(header, 1, TGA_HEADER_SIZE, file) != TGA_HEADER_SIZE) {
        return INCOMPLETE_HEADER;
    }
    if (header[2] != TGA_UNCOMPRESSED_TRUE_COLOR) {
        return NOT_UNCOMPRESSED;
    }
    if (header[16] != 24) {
        return NOT_24_BIT;
    }
    if (!SkipBytes(file, header[0])) {
        return INCOMPLETE_ID;
    }
    const size_t colorMapBytes = size_t{le_short(header + 5)} * ((header[7] + 7u) / 8u);
    if (!SkipBytes(file, colorMapBytes)) {
        return INCOMPLETE_COLOR_MAP;
    }
    width = le_short(header + 12);
    height = le_short(header + 14);
    // Sizes from the header are counted in 64 bits and bounded, and the
    // buffer is allocated only when the file holds that many bytes.
    const long long pixelCount = static_cast<long long>(width) * height;
    if (pixelCount > MAX_PIXELS) {
        return TOO_LARGE;
    }
    const size_t size = static_cast<size_t>(pixelCount) * 3;
    const long long remaining = RemainingBytes(file);
    if (remaining >= 0 && static_cast<unsigned long long>(remaining) < size) {
        return INCOMPLETE_IMAGE;
    }
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(size > 0 ? size : 1));
    if (buffer == nullptr) {
        return TOO_LARGE;
    }
    if (std::fread(buffer, 1, size, file) != size) {
        std::free(buffer);
        return INCOMPLETE_IMAGE;
    }
    pixelType = 3;
    numberBytes = static_cast<int>(size);
    imageType = TGA_IMAGE;
    *pixels = buffer;
    return nullptr;
}

unsigned char* KrImage::readJPEGFile(const char* path) {
    int size = 0;
    unsigned char* data = KrFileSystem::ReadFileAsBytes(path, size, MAX_FILE_BYTES);
    if (data == nullptr) {
        return nullptr;
    }
    unsigned char* pixels = readJPEGBytes(data, size);
    delete[] data;
    return pixels;
}

unsigned char* KrImage::readJPEGBytes(const unsigned char* data, int size) {
    jpeg_decompress_struct cinfo;
    KrJpegError error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = my_error_exit;
    // Changed after setjmp and read after longjmp, so volatile.
    unsigned char* volatile pixels = nullptr;
    unsigned char* volatile row = nullptr;
    if (setjmp(error.returnPoint) != 0) {
        jpeg_destroy_decompress(&cinfo);
        std::free(pixels);
        std::free(row);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    cinfo.progress = &progress;
    // A negative size means no data; the library reports an empty input.
    jpeg_mem_src(&cinfo, data, size > 0 ? static_cast<unsigned long>(size) : 0);
    jpeg_read_header(&cinfo, TRUE);
    const int bytesPerPixel = cinfo.num_components == 3 ? 3 : 4;
    const bool fromCmyk = ChooseJpegOutput(cinfo, bytesPerPixel);
    jpeg_calc_output_dimensions(&cinfo);
    const long long pixelCount =
        static_cast<long long>(cinfo.output_width) * static_cast<long long>(cinfo.output_height);
    if (cinfo.output_components != bytesPerPixel || pixelCount > MAX_PIXELS) {
        std::fprintf(stderr, "JPEG image of %u x %u pixels with %d components is not supported\n",
                     cinfo.output_width, cinfo.output_height, cinfo.output_components);
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    jpeg_start_decompress(&cinfo);
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    pixelType = bytesPerPixel;
    const size_t rowSize = static_cast<size_t>(width) * pixelType;
    pixels = static_cast<unsigned char*>(std::malloc(rowSize * height));
    row = static_cast<unsigned char*>(std::malloc(rowSize));
    if (pixels == nullptr || row == nullptr) {
        std::fprintf(stderr, "out of memory for a JPEG image of %d x %d pixels\n", width, height);
        std::longjmp(error.returnPoint, 1);
    }
    size_t offset = 0;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&cinfo, rows, 1);
        if (fromCmyk) {
            CmykRowToRgba(row, static_cast<size_t>(width));
        }
        std::copy(row, row + rowSize, pixels + offset);
        offset += rowSize;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(row);
    numberBytes = static_cast<int>(offset);
    imageType = JPEG_IMAGE;
    return pixels;
}

int KrImage::writeJPEGFile(const char* path, int quality) {
    const long long needed = static_cast<long long>(width) * height * pixelType;
    if (bytes == nullptr || needed > numberBytes) {
        std::fprintf(stderr, "no image of %d x %d pixels to write to %s\n", width, height, path);
        return -1;
    }
    jpeg_compress_struct cinfo;
    KrJpegError error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = my_error_exit;
    std::FILE* volatile file = nullptr;
    if (setjmp(error.returnPoint) != 0) {
        jpeg_destroy_compress(&cinfo);
        if (file != nullptr) {
            std::fclose(file);
            std::remove(path);
        }
        return -1;
    }
    jpeg_create_compress(&cinfo);
    file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "can't open %s\n", path);
        jpeg_destroy_compress(&cinfo);
        return -1;
    }
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = pixelType;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t rowSize = static_cast<size_t>(width) * pixelType;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {bytes + cinfo.next_scanline * rowSize};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(file) != 0) {
        std::fprintf(stderr, "can't write %s\n", path);
        std::remove(path);
        return -1;
    }
    return 0;
}
