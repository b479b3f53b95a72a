// libFuzzer target for the TGA reader, through a real ".tga" file and
// KrImage's constructor from a path. Besides the sanitizers' checks it
// holds the reader to the file format: a file is loaded exactly when it is
// an uncompressed 24-bit true-colour TGA holding every byte its header
// promises, and the pixels are then the file's bytes after the header, the
// image ID and the colour map, unchanged.
#include "framework/util/KrImage.h"
#include "tests/fuzz/FuzzImageCheck.h"
#include "tests/fuzz/FuzzInputFile.h"
#include "tests/fuzz/FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 18;

unsigned LittleEndian16(const std::uint8_t* bytes) {
    return bytes[0] | (bytes[1] << 8);
}

// Where the pixels start and how many bytes they take, from the header
// alone; false when the header already rules the file out.
bool PixelSpan(const std::uint8_t* data, std::size_t size, std::size_t& offset,
               std::size_t& length) {
    if (size < kHeaderSize || data[2] != 2 || data[16] != 24) {
        return false;
    }
    const std::size_t colorMapBytes = std::size_t{LittleEndian16(data + 5)} * ((data[7] + 7) / 8);
    const std::size_t pixels = std::size_t{LittleEndian16(data + 12)} * LittleEndian16(data + 14);
    offset = kHeaderSize + data[0] + colorMapBytes;
    length = pixels * 3;
    return pixels <= KrImage::MAX_PIXELS;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzInputFile file("input.tga");
    const KrImage image(file.Write(data, size));
    FuzzCheckImage(image, KrImage::TGA_IMAGE);

    std::size_t offset = 0;
    std::size_t length = 0;
    const bool loadable = PixelSpan(data, size, offset, length) && offset + length <= size;
    FuzzRequire((image.getBytes() != nullptr) == loadable,
                "loaded exactly when the file is a whole 24-bit uncompressed TGA");
    if (loadable) {
        FuzzRequire(image.getWidth() == static_cast<int>(LittleEndian16(data + 12)) &&
                        image.getHeight() == static_cast<int>(LittleEndian16(data + 14)),
                    "width and height come from the header");
        FuzzRequire(std::memcmp(image.getBytes(), data + offset, length) == 0,
                    "pixels are the file's bytes after header, ID and colour map");
    }
    return 0;
}
