// libFuzzer target for the road of every image that KrImage does not read
// by its extension: KrImageCheck's verdict, then KrCheckedImage's decoding
// (libpng, libjpeg or SOIL), from memory and from a real ".png" file.
// Besides the sanitizers' checks (SOIL itself carries no instrumentation:
// scripts/memcheck replays this corpus under valgrind) it holds:
// - pixels come only after a verdict that passed, in the format it named,
//   of exactly the size the verdict read from the header, within the cap;
// - the buffer is width x height x channels bytes, every one readable;
// - a file decodes as its bytes in memory do, byte for byte.
#include "framework/util/KrCheckedImage.h"
#include "framework/util/KrImage.h"
#include "framework/util/KrImageCheck.h"
#include "tests/fuzz/FuzzInputFile.h"
#include "tests/fuzz/FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Reads every byte of the pixels, so that a buffer shorter than it claims
// is caught by the sanitizer; the sum keeps the reads from being dropped.
unsigned Touch(const KrCheckedImage& image) {
    const std::size_t count =
        static_cast<std::size_t>(image.getWidth()) * image.getHeight() * image.getChannels();
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += image.getBytes()[i];
    }
    return sum;
}

void CheckAgainstVerdict(const KrCheckedImage& image, const KrImageCheck::Verdict& verdict,
                         int channels) {
    FuzzRequire(image.getFormat() == verdict.format, "the image reports the verdict's format");
    if (image.getBytes() == nullptr) {
        FuzzRequire(!image.getRefusal().empty(), "a failure says why");
        return;
    }
    FuzzRequire(verdict.passed(), "only data that passed the check is decoded");
    FuzzRequire(image.getRefusal().empty(), "a decoded image has no refusal");
    FuzzRequire(image.getWidth() == verdict.width && image.getHeight() == verdict.height,
                "the pixels have the size the header gives");
    FuzzRequire(static_cast<long long>(image.getWidth()) * image.getHeight() <= KrImage::MAX_PIXELS,
                "the pixels are within the cap");
    FuzzRequire(image.getChannels() == channels, "the pixels have the channels asked for");
    Touch(image);
}

bool SameImage(const KrCheckedImage& a, const KrCheckedImage& b) {
    if (a.getBytes() == nullptr || b.getBytes() == nullptr) {
        return a.getBytes() == b.getBytes();
    }
    const std::size_t count =
        static_cast<std::size_t>(a.getWidth()) * a.getHeight() * a.getChannels();
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() &&
           std::memcmp(a.getBytes(), b.getBytes(), count) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both channel counts the texture loader asks for, chosen by the size
    // so that the leading bytes stay the image's own.
    const int channels = size % 2 == 0 ? 3 : 4;
    const KrImageCheck::Verdict verdict = KrImageCheck::Inspect(data, size);
    const KrCheckedImage fromMemory(data, size, channels);
    CheckAgainstVerdict(fromMemory, verdict, channels);

    static FuzzInputFile file("input.png");
    const KrCheckedImage fromFile(file.Write(data, size), channels);
    CheckAgainstVerdict(fromFile, verdict, channels);
    FuzzRequire(SameImage(fromFile, fromMemory), "a file decodes as its bytes in memory do");
    return 0;
}
