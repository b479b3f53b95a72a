// libFuzzer target for the JPEG reader of data in memory (KrImage's
// constructor from memory). Besides the sanitizers' checks, and the
// decoder's error exit never leaving a buffer or the decompressor behind
// (the leak checker), every result keeps the reader's promises about the
// image it fills.
#include "framework/util/KrImage.h"
#include "tests/fuzz/FuzzImageCheck.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > INT_MAX) {
        return 0;
    }
    const KrImage image(data, static_cast<int>(size));
    FuzzCheckImage(image, KrImage::JPEG_IMAGE);
    return 0;
}
