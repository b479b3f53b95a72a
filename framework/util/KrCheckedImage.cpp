#include "framework/util/KrCheckedImage.h"

#include "framework/util/KrFileSystem.h"
#include "framework/util/KrImage.h"

#include <SOIL/SOIL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace {

// The file's bytes in `bytes`, or the reason why they cannot be had.
std::string ReadWhole(const char* path, std::string& bytes) {
    std::string problem;
    const KrFileSystem::ReadOutcome outcome = KrFileSystem::ReadFileUpTo(
        path, static_cast<std::size_t>(KrCheckedImage::MAX_FILE_BYTES), bytes, &problem);
    if (outcome == KrFileSystem::ReadOutcome::TooLarge) {
        return "the file is larger than any image it may hold";
    }
    return outcome == KrFileSystem::ReadOutcome::Read ? std::string() : problem;
}

// A new buffer of the pixels with `to` bytes each instead of `from`
// (3 or 4): an added alpha is opaque, a dropped fourth byte is lost.
unsigned char* Rechannel(const unsigned char* pixels, std::size_t count, int from, int to) {
    auto* out = static_cast<unsigned char*>(std::malloc(count * to > 0 ? count * to : 1));
    if (out == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < to; ++c) {
            out[i * to + c] = c < from ? pixels[i * from + c] : 255;
        }
    }
    return out;
}

// What a progressive PNG read has produced so far.
struct PngProgress {
    unsigned char* pixels = nullptr; // RGBA rows, malloc-allocated
    std::size_t rowBytes = 0;
    png_uint_32 height = 0;
    int lastPass = 0; // the last interlace pass that holds pixels
    bool complete = false;
    char message[128] = "the PNG data ends before its image does";
};

// libpng's fatal errors keep their message and jump back to ReadPngRgba;
// its warnings are not printed.
void KeepPngError(png_structp png, png_const_charp message) {
    auto* progress = static_cast<PngProgress*>(png_get_error_ptr(png));
    std::snprintf(progress->message, sizeof progress->message, "%s", message);
    png_longjmp(png, 1);
}
void IgnorePngWarning(png_structp, png_const_charp) {
}

int LastPass(png_uint_32 width, png_uint_32 height, int interlace) {
    int pass = interlace == PNG_INTERLACE_ADAM7 ? 6 : 0;
    while (pass > 0 && (PNG_PASS_COLS(width, pass) == 0 || PNG_PASS_ROWS(height, pass) == 0)) {
        --pass;
    }
    return pass;
}

// Once the header is read: every PNG as 8-bit RGBA (palettes and grey
// expanded, 16 bits cut to 8, an opaque alpha added where there is none),
// and the buffer for it.
void StartPngRows(png_structp png, png_infop info) {
    auto* progress = static_cast<PngProgress*>(png_get_progressive_ptr(png));
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    progress->height = png_get_image_height(png, info);
    progress->rowBytes = std::size_t{width} * 4;
    progress->lastPass = LastPass(width, progress->height, png_get_interlace_type(png, info));
    if (png_get_rowbytes(png, info) != progress->rowBytes) {
        png_error(png, "the PNG rows do not come as RGBA");
    }
    // Zeroed: interlace passes combine into what the rows hold.
    progress->pixels =
        static_cast<unsigned char*>(std::calloc(progress->height, progress->rowBytes));
    if (progress->pixels == nullptr) {
        png_error(png, "out of memory");
    }
}

void KeepPngRow(png_structp png, png_bytep row, png_uint_32 number, int pass) {
    auto* progress = static_cast<PngProgress*>(png_get_progressive_ptr(png));
    if (row != nullptr && number < progress->height) {
        png_progressive_combine_row(png, progress->pixels + progress->rowBytes * number, row);
    }
    progress->complete = pass == progress->lastPass && number + 1 == progress->height;
}

void EndPng(png_structp png, png_infop) {
    static_cast<PngProgress*>(png_get_progressive_ptr(png))->complete = true;
}

// Feeds the data to libpng's progressive reader a piece at a time until the
// last row is in. Whatever compressed data follows is never inflated, so
// the work is bounded by the image's size, not by the data's: libpng's
// whole-image readers inflate on to the end of the stream, and a small
// file can inflate to gigabytes.
void FeedPng(png_structp png, png_infop info, const PngProgress& progress,
             const unsigned char* data, std::size_t size) {
    constexpr std::size_t kPiece = 4096;
    for (std::size_t at = 0; at < size && !progress.complete; at += kPiece) {
        const std::size_t count = size - at < kPiece ? size - at : kPiece;
        png_process_data(png, info, const_cast<unsigned char*>(data + at), count);
    }
}

// Decodes PNG data into a new malloc-allocated RGBA buffer, or gives null
// with the reason in `problem`.
unsigned char* ReadPngRgba(const unsigned char* data, std::size_t size, int& width, int& height,
                           std::string& problem) {
    PngProgress progress;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &progress, KeepPngError, IgnorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        problem = "out of memory";
        return nullptr;
    }
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_progressive_read_fn(png, &progress, StartPngRows, KeepPngRow, EndPng);
        FeedPng(png, info, progress, data, size);
    }
    if (progress.complete) {
        width = static_cast<int>(png_get_image_width(png, info));
        height = static_cast<int>(progress.height);
    } else {
        std::free(progress.pixels);
        progress.pixels = nullptr;
        problem = progress.message;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return progress.pixels;
}
} // namespace

KrCheckedImage::KrCheckedImage(const char* path, int channels) : mChannels(channels) {
    std::string bytes;
    mRefusal = ReadWhole(path, bytes);
    if (mRefusal.empty()) {
        Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
}

KrCheckedImage::KrCheckedImage(const unsigned char* data, std::size_t size, int channels)
    : mChannels(channels) {
    Decode(data, size);
}

KrCheckedImage::~KrCheckedImage() {
    if (mFromSoil) {
        SOIL_free_image_data(mPixels);
    } else {
        std::free(mPixels);
    }
}

void KrCheckedImage::Decode(const unsigned char* data, std::size_t size) {
    if (mChannels != 3 && mChannels != 4) {
        mRefusal = "the channel count asked for is neither 3 nor 4";
        return;
    }
    const KrImageCheck::Verdict verdict = KrImageCheck::Inspect(data, size);
    mFormat = verdict.format;
    if (!verdict.passed()) {
        mRefusal = verdict.refusal;
        return;
    }
    mCheckedWidth = verdict.width;
    mCheckedHeight = verdict.height;
    if (size > static_cast<std::size_t>(MAX_FILE_BYTES)) {
        mRefusal = "the data is larger than any image it may hold";
    } else if (mFormat == KrImageCheck::Format::Png) {
        DecodePng(data, size);
    } else if (mFormat == KrImageCheck::Format::Jpeg) {
        DecodeJpeg(data, size);
    } else {
        DecodeWithSoil(data, size);
    }
}

void KrCheckedImage::DecodePng(const unsigned char* data, std::size_t size) {
    int width = 0;
    int height = 0;
    unsigned char* pixels = ReadPngRgba(data, size, width, height, mRefusal);
    if (pixels != nullptr) {
        KeepConverted(pixels, width, height, 4);
    }
}

void KrCheckedImage::DecodeJpeg(const unsigned char* data, std::size_t size) {
    KrImage reader(nullptr, 0, 0, 0);
    unsigned char* pixels = reader.readJPEGBytes(data, static_cast<int>(size));
    if (pixels == nullptr) {
        mRefusal = "libjpeg cannot decode the data";
        return;
    }
    KeepConverted(pixels, reader.getWidth(), reader.getHeight(), reader.getPixelType());
}

// Keeps malloc-allocated pixels of `channels` bytes each, turned into the
// channel count asked for when they differ.
void KrCheckedImage::KeepConverted(unsigned char* pixels, int width, int height, int channels) {
    if (channels != mChannels) {
        const std::size_t count = static_cast<std::size_t>(width) * height;
        unsigned char* converted = Rechannel(pixels, count, channels, mChannels);
        std::free(pixels);
        if (converted == nullptr) {
            mRefusal = "out of memory";
            return;
        }
        pixels = converted;
    }
    Keep(pixels, width, height, false);
}

// SOIL fills the alpha of a PSD without an alpha channel with 0: such an
// image is decoded as RGB and made opaque here.
void KrCheckedImage::DecodeWithSoil(const unsigned char* data, std::size_t size) {
    const bool opaquePsd =
        mFormat == KrImageCheck::Format::Psd && size > 13 && (data[12] << 8 | data[13]) < 4;
    const int asked = opaquePsd ? 3 : mChannels;
    int width = 0;
    int height = 0;
    int channelsInData = 0;
    unsigned char* pixels = SOIL_load_image_from_memory(data, static_cast<int>(size), &width,
                                                        &height, &channelsInData, asked);
    if (pixels == nullptr) {
        mRefusal = SOIL_last_result();
        return;
    }
    if (asked == mChannels) {
        Keep(pixels, width, height, true);
        return;
    }
    unsigned char* opaque =
        Rechannel(pixels, static_cast<std::size_t>(width) * height, asked, mChannels);
    SOIL_free_image_data(pixels);
    if (opaque == nullptr) {
        mRefusal = "out of memory";
        return;
    }
    Keep(opaque, width, height, false);
}

// Keeps decoded pixels when they have the size the check read from the
// header; a decoder that disagrees with the header is not believed.
void KrCheckedImage::Keep(unsigned char* pixels, int width, int height, bool fromSoil) {
    if (width != mCheckedWidth || height != mCheckedHeight) {
        fromSoil ? SOIL_free_image_data(pixels) : std::free(pixels);
        mRefusal = "the decoder found another size than the header gives";
        return;
    }
    mPixels = pixels;
    mFromSoil = fromSoil;
    mWidth = width;
    mHeight = height;
}
