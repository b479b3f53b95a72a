#include "tests/fuzz/FuzzImageCheck.h"

#include "tests/fuzz/FuzzRequire.h"

namespace {

// Where the sums go, so that the reads cannot be optimised away.
volatile unsigned gByteSum = 0;

// Reads every byte, so that a short buffer is a sanitizer report; the sum
// goes to gByteSum.
unsigned SumBytes(const unsigned char* bytes, long long count) {
    unsigned sum = 0;
    for (long long i = 0; i < count; ++i) {
        sum += bytes[i];
    }
    return sum;
}

} // namespace

void FuzzCheckImage(const KrImage& image, int imageType) {
    if (image.getBytes() == nullptr) {
        FuzzRequire(image.getImageType() == KrImage::NO_IMAGE, "a failed load has no image type");
        return;
    }
    FuzzRequire(image.getImageType() == imageType, "a loaded image has its reader's type");
    const int pixelType = image.getPixelType();
    const bool jpeg = imageType == KrImage::JPEG_IMAGE;
    FuzzRequire(pixelType == 3 || (jpeg && pixelType == 4), "3 bytes per pixel, or 4 for JPEG");
    FuzzRequire(image.getWidth() >= 0 && image.getHeight() >= 0, "sizes are not negative");
    FuzzRequire(!jpeg || (image.getWidth() > 0 && image.getHeight() > 0),
                "a JPEG image has pixels");
    const long long pixels = static_cast<long long>(image.getWidth()) * image.getHeight();
    FuzzRequire(pixels <= KrImage::MAX_PIXELS, "sizes within the readers' limit");
    FuzzRequire(image.getNumberBytes() == pixels * pixelType,
                "buffer size is width x height x bytes per pixel");
    gByteSum = SumBytes(image.getBytes(), image.getNumberBytes());
}
