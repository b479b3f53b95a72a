// Not a test on its own: runs the checked image road (KrCheckedImage, from
// memory and from the file, 3 and 4 channels) over every file named on the
// command line and prints one line per file with what came of it. Built
// without sanitizers, so that scripts/memcheck can replay the image_road
// fuzz corpus under valgrind, which also sees into SOIL, libpng and libjpeg.
// Exits 1 when the two roads disagree about a file.
#include "framework/util/KrCheckedImage.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

bool Same(const KrCheckedImage& a, const KrCheckedImage& b) {
    if (a.getBytes() == nullptr || b.getBytes() == nullptr) {
        return a.getBytes() == b.getBytes();
    }
    const size_t count = static_cast<size_t>(a.getWidth()) * a.getHeight() * a.getChannels();
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() &&
           std::memcmp(a.getBytes(), b.getBytes(), count) == 0;
}

bool Replay(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    bool agree = true;
    for (int channels : {3, 4}) {
        const KrCheckedImage fromMemory(bytes.data(), bytes.size(), channels);
        const KrCheckedImage fromFile(path, channels);
        agree = agree && Same(fromMemory, fromFile);
        if (channels == 3) {
            std::printf(
                "%s: %s %s%dx%d%s\n", path, KrImageCheck::FormatName(fromMemory.getFormat()),
                fromMemory.getBytes() ? "" : "refused ", fromMemory.getWidth(),
                fromMemory.getHeight(),
                fromMemory.getBytes() ? "" : (" (" + fromMemory.getRefusal() + ")").c_str());
        }
    }
    return agree;
}

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (!Replay(argv[i])) {
            std::printf("%s: the file and the memory road disagree\n", argv[i]);
            status = 1;
        }
    }
    return status;
}
