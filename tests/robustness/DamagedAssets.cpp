#include "DamagedAssets.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace {

constexpr size_t kBinarySize = 64 * 1024;
constexpr size_t kLongLineBytes = 3 * 1024 * 1024;
constexpr std::uintmax_t kHugeSparseSize = std::uintmax_t{1} << 30;

std::string RandomBytes(size_t count, const std::string& seedText) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(std::hash<std::string>{}(seedText)));
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(random));
    }
    return bytes;
}

// Codes at the top of unsigned int's range make white bricks; the ones
// beyond it (and a negative one) are not codes and end their row early.
std::string HugeNumbers() {
    return "4294967295 4294967294 2147483648 2 3 4 5 6\n"
           "2 4294967296 3 3 3 3 3 3\n"
           "18446744073709551616 2 2 2 2 2 2 2\n"
           "99999999999999999999999999999999999999 3\n"
           "-1 4 4 4 4 4 4 4\n"
           "00000000000000000000000000000000000000000000000000000000000000000002 5\n";
}

// A usable first row, then lines of megabytes: one of codes beyond the
// first row's count, one single number of millions of digits, one of
// white space, and a last row of codes.
std::string LongLines() {
    std::string text = "2 3 4 5 2 3 4 5\n";
    for (size_t i = 0; i < kLongLineBytes / 2; ++i) {
        text += "3 ";
    }
    text += '\n';
    text.append(kLongLineBytes, '7');
    text += '\n';
    text.append(kLongLineBytes, ' ');
    text += "\n4 4 4 4 4 4 4 4\n";
    return text;
}

// A first row of a million and a half columns, nearly all empty: bricks
// far narrower than a pixel. Each non-zero code makes a brick with a sprite
// of its own (a vertex array and a buffer), so the row holds only a few;
// the row below is shorter than the first and adds a few more.
std::string WideRow() {
    std::string text;
    for (size_t i = 0; i < kLongLineBytes / 2; ++i) {
        text += i % 100000 == 0 ? "2 " : "0 ";
    }
    text += "\n3 0 0 0 0 0 1 4\n";
    return text;
}

// Shaders as an editor leaves them half-written: a statement cut off, and
// a text without main that compiles on its own but cannot be linked.
const char* const kBrokenSource = "#version 330 core\nvoid main() {\n    gl_Position = vec4(\n";
const char* const kUnlinkableVertex = "#version 330 core\nlayout (location = 0) in vec4 vertex;\n"
                                      "vec4 unused() { return vertex; }\n";
const char* const kUnlinkableFragment =
    "#version 330 core\nout vec4 color;\nvec4 unused() { return vec4(1.0); }\n";

std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int byte : bytes) {
        text += static_cast<char>(byte);
    }
    return text;
}

// Image files whose headers claim more than any image may hold. Their
// checksums and the data after the header need not be right: the header
// alone must send them back.
std::string HugeImage(Damage damage) {
    switch (damage) {
    case Damage::HugePng: // IHDR of 16384 x 16384 grey pixels, a scrap of IDAT
        return Bytes({0x89, 'P', 'N',  'G',  13,   10,   26, 10, 0, 0,    0, 13,  'I',
                      'H',  'D', 'R',  0,    0,    0x40, 0,  0,  0, 0x40, 0, 8,   0,
                      0,    0,   0,    0,    0,    0,    0,  0,  0, 0,    8, 'I', 'D',
                      'A',  'T', 0x78, 0x9c, 0xec, 0xc1, 1,  13, 0, 0});
    case Damage::HugeJpeg: // a baseline frame of 65500 x 65500 pixels
        return Bytes({0xff, 0xd8, 0xff, 0xc0, 0,    17, 8, 0xff, 0xdc, 0xff, 0xdc, 3,
                      1,    0x11, 0,    2,    0x11, 0,  3, 0x11, 0,    0xff, 0xd9});
    case Damage::HugeBmp:
        return Bytes({'B', 'M', 66, 0,    0,    0,    0,    0,    0,    0,    54,   0, 0, 0,  40,
                      0,   0,   0,  0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0x7f, 1, 0, 24, 0}) +
               std::string(36, '\0');
    case Damage::HugeTga:
        return Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 24, 0});
    case Damage::HugePsd: // 30000 x 30000, 8-bit RGB, empty sections, raw
        return Bytes({'8',  'B',  'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0x75, 0x30, 0, 0,
                      0x75, 0x30, 0,   8,   0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0, 0});
    case Damage::HugeHdr:
        return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 100000 +X 100000\n";
    case Damage::HugeDds: { // DXT5, 65536 x 65536, no blocks
        std::string dds =
            Bytes({'D', 'D', 'S', ' ', 124, 0, 0, 0, 0x07, 0x10, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}) +
            std::string(128 - 20, '\0');
        dds[76] = 32;
        dds[80] = 4;
        dds.replace(84, 4, "DXT5");
        dds[109] = 0x10;
        return dds;
    }
    default:
        return Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 30, 20, 10});
    }
}

bool IsVertexShader(const std::string& path) {
    return std::filesystem::path(path).extension() == ".vs";
}

} // namespace

const char* DamageName(Damage damage) {
    switch (damage) {
    case Damage::Missing:
        return "missing";
    case Damage::Empty:
        return "empty";
    case Damage::Truncated:
        return "truncated";
    case Damage::RandomBytes:
        return "random bytes";
    case Damage::Binary:
        return "binary";
    case Damage::HugeNumbers:
        return "huge numbers";
    case Damage::LongLines:
        return "long lines";
    case Damage::WideRow:
        return "wide row";
    case Damage::BrokenSource:
        return "broken source";
    case Damage::Unlinkable:
        return "unlinkable";
    case Damage::HugePng:
        return "huge png";
    case Damage::HugeJpeg:
        return "huge jpeg";
    case Damage::HugeBmp:
        return "huge bmp";
    case Damage::HugeTga:
        return "huge tga";
    case Damage::HugePsd:
        return "huge psd";
    case Damage::HugeHdr:
        return "huge hdr";
    case Damage::HugeDds:
        return "huge dds";
    case Damage::TinyTga:
        return "tiny tga";
    case Damage::Fifo:
        return "fifo";
    case Damage::DevZero:
        return "dev zero";
    case Damage::HugeSparse:
        return "huge sparse";
    }
    return "?";
}

std::string DamagedAssets::ReadOriginal(const std::string& relativePath) const {
    std::ifstream in(mFolder.File(relativePath), std::ios::binary);
    if (!in) {
        throw std::runtime_error("no asset " + relativePath + " to damage");
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void DamagedAssets::Apply(const std::string& relativePath, Damage damage) const {
    const std::string original = ReadOriginal(relativePath);
    switch (damage) {
    case Damage::Missing:
        std::filesystem::remove(mFolder.File(relativePath));
        return;
    case Damage::Empty:
        mFolder.Write(relativePath, std::string());
        return;
    case Damage::Truncated:
        mFolder.Write(relativePath, original.substr(0, original.size() / 2));
        return;
    case Damage::RandomBytes:
        mFolder.Write(relativePath, RandomBytes(original.size(), relativePath));
        return;
    case Damage::Binary:
        mFolder.Write(relativePath, RandomBytes(kBinarySize, relativePath));
        return;
    case Damage::HugeNumbers:
        mFolder.Write(relativePath, HugeNumbers());
        return;
    case Damage::LongLines:
        mFolder.Write(relativePath, LongLines());
        return;
    case Damage::WideRow:
        mFolder.Write(relativePath, WideRow());
        return;
    case Damage::BrokenSource:
        mFolder.Write(relativePath, kBrokenSource);
        return;
    case Damage::Unlinkable:
        mFolder.Write(relativePath,
                      IsVertexShader(relativePath) ? kUnlinkableVertex : kUnlinkableFragment);
        return;
    case Damage::HugePng:
    case Damage::HugeJpeg:
    case Damage::HugeBmp:
    case Damage::HugeTga:
    case Damage::HugePsd:
    case Damage::HugeHdr:
    case Damage::HugeDds:
    case Damage::TinyTga:
        mFolder.Write(relativePath, HugeImage(damage));
        return;
    case Damage::Fifo:
        std::filesystem::remove(mFolder.File(relativePath));
        if (mkfifo(mFolder.File(relativePath).c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make a FIFO for " + relativePath);
        }
        return;
    case Damage::DevZero:
        std::filesystem::remove(mFolder.File(relativePath));
        std::filesystem::create_symlink("/dev/zero", mFolder.File(relativePath));
        return;
    case Damage::HugeSparse:
        std::filesystem::resize_file(mFolder.File(relativePath), kHugeSparseSize);
        return;
    }
}
