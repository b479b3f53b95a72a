// libFuzzer target for the JPEG file reader, through a real ".jpg" file and
// KrImage's constructor from a path (extension, whole-file read, decoder).
// Besides the sanitizers' checks it holds the file road to the memory road:
// the same bytes give the same result either way, pixel for pixel.
#include "framework/util/KrImage.h"
#include "tests/fuzz/FuzzImageCheck.h"
#include "tests/fuzz/FuzzInputFile.h"
#include "tests/fuzz/FuzzRequire.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool SameImage(const KrImage& a, const KrImage& b) {
    if (a.getBytes() == nullptr || b.getBytes() == nullptr) {
        return a.getBytes() == b.getBytes();
    }
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() &&
           a.getPixelType() == b.getPixelType() && a.getNumberBytes() == b.getNumberBytes() &&
           std::memcmp(a.getBytes(), b.getBytes(), a.getNumberBytes()) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > INT_MAX) {
        return 0;
    }
    static FuzzInputFile file("input.jpg");
    const KrImage fromFile(file.Write(data, size));
    FuzzCheckImage(fromFile, KrImage::JPEG_IMAGE);
    const KrImage fromMemory(data, static_cast<int>(size));
    FuzzRequire(SameImage(fromFile, fromMemory), "a file decodes as its bytes in memory do");
    return 0;
}
