#include "framework/util/KrImageCheck.h"

#include "framework/util/KrImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using Format = KrImageCheck::Format;
using Verdict = KrImageCheck::Verdict;

// Bounds-checked little- and big-endian reads; a read past the end gives 0,
// and every check tests Has() before it trusts a field.
class Data {
public:
    Data(const unsigned char* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}

    std::size_t Size() const { return mSize; }
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= mSize && count <= mSize - offset;
    }
    bool StartsWith(const char* text) const {
        const std::size_t length = std::strlen(text);
        return Has(0, length) && std::memcmp(mBytes, text, length) == 0;
    }
    std::uint32_t U8(std::uint64_t at) const { return Has(at, 1) ? mBytes[at] : 0; }
    std::uint32_t Le16(std::uint64_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t Le32(std::uint64_t at) const { return Le16(at) | Le16(at + 2) << 16; }
    std::uint32_t Be16(std::uint64_t at) const { return U8(at) << 8 | U8(at + 1); }
    std::uint32_t Be32(std::uint64_t at) const { return Be16(at) << 16 | Be16(at + 2); }

private:
    const unsigned char* mBytes;
    std::size_t mSize;
};

Verdict Refuse(Format format, const char* why) {
    Verdict verdict;
    verdict.format = format;
    verdict.refusal = why;
    return verdict;
}

// The verdict on a width and height read from a header, both counted in
// 64 bits: each at least 1, and their product within the readers' cap.
Verdict Sized(Format format, std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1) {
        return Refuse(format, "the header gives no width or no height");
    }
    if (width > KrImage::MAX_PIXELS || height > KrImage::MAX_PIXELS ||
        width * height > KrImage::MAX_PIXELS) {
        return Refuse(format, "the header claims more pixels than an image may have");
    }
    Verdict verdict;
    verdict.format = format;
    verdict.width = static_cast<int>(width);
    verdict.height = static_cast<int>(height);
    return verdict;
}

std::int64_t Pixels(const Verdict& v) {
    return std::int64_t{v.width} * v.height;
}

// --- PNG: the header chunk, then every chunk within the data.

bool ValidPngDepth(std::uint32_t colorType, std::uint32_t depth) {
    switch (colorType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

Verdict CheckPng(const Data& d) {
    if (!d.StartsWith("\x89PNG\r\n\x1a\n")) {
        return Refuse(Format::Png, "the PNG signature is broken");
    }
    if (!d.Has(8, 8 + 13 + 4) || d.Be32(8) != 13 || d.Be32(12) != 0x49484452u) { // "IHDR"
        return Refuse(Format::Png, "the PNG header chunk is missing or short");
    }
    if (!ValidPngDepth(d.U8(25), d.U8(24)) || d.U8(26) != 0 || d.U8(27) != 0 || d.U8(28) > 1) {
        return Refuse(Format::Png, "the PNG header gives an unknown depth, colour type or method");
    }
    const Verdict sized = Sized(Format::Png, d.Be32(16), d.Be32(20));
    if (!sized.passed()) {
        return sized;
    }
    bool imageData = false;
    for (std::uint64_t at = 8; d.Has(at, 1);) {
        if (!d.Has(at, 8) || d.Be32(at) > 0x7fffffffu || !d.Has(at + 8, d.Be32(at) + 4ull)) {
            return Refuse(Format::Png, "a PNG chunk runs past the end of the data");
        }
        const std::uint32_t type = d.Be32(at + 4);
        imageData = imageData || type == 0x49444154u; // "IDAT"
        if (type == 0x49454e44u) {                    // "IEND"
            break;
        }
        at += 12ull + d.Be32(at);
    }
    return imageData ? sized : Refuse(Format::Png, "the PNG data holds no image data");
}

// --- JPEG: the segments up to the first frame header, whose size counts.
// libjpeg decodes the rest and refuses what it cannot read.

bool IsFrameMarker(std::uint32_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// The 8 x 8 blocks of the component with the most of them, from the frame
// header at `at` (its length field): each component's share of the image
// follows its sampling factors.
std::uint64_t JpegLargestComponentBlocks(const Data& d, std::uint64_t at, std::uint64_t width,
                                         std::uint64_t height) {
    const std::uint32_t components = d.U8(at + 7);
    std::uint32_t hMax = 1;
    std::uint32_t vMax = 1;
    for (std::uint32_t c = 0; c < components; ++c) {
        hMax = std::max(hMax, d.U8(at + 9 + 3 * c) >> 4);
        vMax = std::max(vMax, d.U8(at + 9 + 3 * c) & 15);
    }
    std::uint64_t largest = 0;
    for (std::uint32_t c = 0; c < components; ++c) {
        const std::uint64_t h = std::max(1u, d.U8(at + 9 + 3 * c) >> 4);
        const std::uint64_t v = std::max(1u, d.U8(at + 9 + 3 * c) & 15);
        const std::uint64_t columns = ((width * h + hMax - 1) / hMax + 7) / 8;
        const std::uint64_t rows = ((height * v + vMax - 1) / vMax + 7) / 8;
        largest = std::max(largest, columns * rows);
    }
    return largest;
}

// A frame header, and enough data after it for the image it announces:
// Huffman coding spends at least one bit on every block of every
// component (its DC code), so data far shorter than that claims a size it
// does not hold. Arithmetic coding can spend less, so its frames are not
// accepted here.
Verdict CheckJpegFrame(const Data& d, std::uint32_t marker, std::uint64_t at) {
    const std::uint32_t length = d.Be16(at);
    const std::uint32_t components = d.U8(at + 7);
    if (length < 8 + 3 * components || components == 0) {
        return Refuse(Format::Jpeg, "the JPEG frame header is short");
    }
    if (marker >= 0xc9) {
        return Refuse(Format::Jpeg, "arithmetic-coded JPEG images are not accepted");
    }
    const Verdict sized = Sized(Format::Jpeg, d.Be16(at + 5), d.Be16(at + 3));
    if (!sized.passed()) {
        return sized;
    }
    const std::uint64_t blocks = JpegLargestComponentBlocks(d, at, sized.width, sized.height);
    if (!d.Has(at + length, (blocks + 7) / 8)) {
        return Refuse(Format::Jpeg, "the JPEG data is shorter than its frame header claims");
    }
    return sized;
}

Verdict CheckJpeg(const Data& d) {
    std::uint64_t at = 0;
    while (d.U8(at) == 0xff && d.Has(at, 1)) {
        ++at;
    }
    if (at == 0 || d.U8(at) != 0xd8) {
        return Refuse(Format::Jpeg, "the JPEG data does not start with its start marker");
    }
    ++at;
    while (d.Has(at, 1)) {
        if (d.U8(at) != 0xff) {
            return Refuse(Format::Jpeg, "the JPEG data has bytes where a marker belongs");
        }
        while (d.U8(at) == 0xff && d.Has(at, 1)) {
            ++at;
        }
        const std::uint32_t marker = d.U8(at++);
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            continue; // markers without a segment
        }
        if (marker == 0xd9 || marker == 0xda || marker == 0xd8 || marker == 0x00) {
            break; // the image data (or its end) before any frame header
        }
        const std::uint32_t length = d.Be16(at);
        if (length < 2 || !d.Has(at, length)) {
            return Refuse(Format::Jpeg, "a JPEG segment runs past the end of the data");
        }
        if (IsFrameMarker(marker)) {
            return CheckJpegFrame(d, marker, at);
        }
        at += length;
    }
    return Refuse(Format::Jpeg, "the JPEG data has no frame header");
}

// --- BMP: file and information headers, palette and pixel rows.

std::int64_t Signed32(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

// True when every pixel of a palette image names an entry the palette has:
// SOIL looks an index past the palette up in memory it never filled.
bool BmpIndicesWithinPalette(const Data& d, std::uint64_t at, std::int64_t width,
                             std::int64_t height, std::uint32_t bits, std::uint64_t rowBytes,
                             std::uint64_t entries) {
    const std::uint32_t mask = (1u << bits) - 1;
    for (std::int64_t row = 0; row < height; ++row, at += rowBytes) {
        for (std::int64_t x = 0; x < width; ++x) {
            const std::uint64_t bit = static_cast<std::uint64_t>(x) * bits;
            const std::uint32_t shift = 8 - bits - bit % 8;
            if (((d.U8(at + bit / 8) >> shift) & mask) >= entries) {
                return false;
            }
        }
    }
    return true;
}

Verdict CheckBmp(const Data& d) {
    const std::uint32_t headerSize = d.Le32(14);
    if (!d.Has(0, 18) || !d.Has(14, headerSize) ||
        (headerSize != 12 && headerSize != 40 && headerSize != 56 && headerSize != 108 &&
         headerSize != 124)) {
        return Refuse(Format::Bmp, "the BMP header is short or of an unknown kind");
    }
    const bool core = headerSize == 12;
    // Signed in the longer headers (a negative height: rows stored top first).
    const std::int64_t width = core ? std::int64_t{d.Le16(18)} : Signed32(d.Le32(18));
    std::int64_t height = core ? std::int64_t{d.Le16(20)} : Signed32(d.Le32(22));
    height = height < 0 ? -height : height;
    const std::uint32_t planes = core ? d.Le16(22) : d.Le16(26);
    const std::uint32_t bits = core ? d.Le16(24) : d.Le16(28);
    const std::uint32_t compression = core ? 0 : d.Le32(30);
    if (planes != 1 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return Refuse(Format::Bmp, "the BMP header gives an unknown depth");
    }
    const bool bitFields = compression == 3 && (bits == 16 || bits == 32);
    if (compression != 0 && !bitFields) {
        return Refuse(Format::Bmp, "the BMP data is compressed");
    }
    // Bit-field masks follow a 40-byte header and lie within the longer ones.
    const std::uint64_t masksEnd = bitFields && headerSize == 40 ? 14 + 40 + 12 : 14 + headerSize;
    if (bitFields && (d.Le32(54) == 0 || d.Le32(58) == 0 || d.Le32(62) == 0)) {
        return Refuse(Format::Bmp, "the BMP bit-field masks are empty");
    }
    const std::uint64_t pixelsAt = d.Le32(10);
    if (pixelsAt < masksEnd) {
        return Refuse(Format::Bmp, "the BMP pixels would overlap its header");
    }
    // SOIL counts the entries of a core header's palette from 12 bytes
    // further on; the smaller count is the one it fills.
    const std::uint64_t paletteBytes = pixelsAt - 14 - headerSize;
    const std::uint64_t entries =
        core ? (paletteBytes >= 12 ? (paletteBytes - 12) / 3 : 0) : paletteBytes / 4;
    if (bits <= 8 && (entries < 1 || entries > 256)) {
        return Refuse(Format::Bmp, "the BMP palette is empty or too long");
    }
    const Verdict sized = Sized(Format::Bmp, width, height);
    if (!sized.passed()) {
        return sized;
    }
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (!d.Has(pixelsAt, rowBytes * static_cast<std::uint64_t>(height))) {
        return Refuse(Format::Bmp, "the BMP data is shorter than its header claims");
    }
    if (bits <= 8 &&
        !BmpIndicesWithinPalette(d, pixelsAt, width, height, bits, rowBytes, entries)) {
        return Refuse(Format::Bmp, "a BMP pixel names a colour its palette lacks");
    }
    return sized;
}

// --- TGA: no signature, so only a header whose every field makes sense.

// Walks run-length packets from at until they cover every pixel; false when
// the data ends first.
bool TgaRunsCoverImage(const Data& d, std::uint64_t at, std::int64_t pixels,
                       std::uint32_t pixelBytes) {
    while (pixels > 0) {
        if (!d.Has(at, 1)) {
            return false;
        }
        const std::uint32_t packet = d.U8(at++);
        const std::uint32_t count = (packet & 0x7f) + 1;
        const std::uint64_t body =
            (packet & 0x80) != 0 ? pixelBytes : std::uint64_t{count} * pixelBytes;
        if (!d.Has(at, body)) {
            return false;
        }
        at += body;
        pixels -= count;
    }
    return true;
}

Verdict CheckTga(const Data& d) {
    if (!d.Has(0, 18)) {
        return Refuse(Format::None, "the data is too short for any image");
    }
    const std::uint32_t imageType = d.U8(2);
    const bool runLength = imageType == 10 || imageType == 11;
    if (d.U8(1) > 1 ||
        (imageType != 1 && imageType != 2 && imageType != 3 && imageType != 9 && !runLength)) {
        return Refuse(Format::None, "the data is no image of a known kind");
    }
    if (d.U8(1) != 0 || imageType == 1 || imageType == 9) {
        return Refuse(Format::Tga, "colour-mapped TGA images are not accepted");
    }
    const std::uint32_t depth = d.U8(16);
    if (depth != 8 && depth != 16 && depth != 24 && depth != 32) {
        return Refuse(Format::Tga, "the TGA header gives an unknown depth");
    }
    const Verdict sized = Sized(Format::Tga, d.Le16(12), d.Le16(14));
    if (!sized.passed()) {
        return sized;
    }
    const std::uint64_t pixelsAt = 18 + d.U8(0);
    const std::uint32_t pixelBytes = depth / 8;
    const bool whole = runLength ? TgaRunsCoverImage(d, pixelsAt, Pixels(sized), pixelBytes)
                                 : d.Has(pixelsAt, Pixels(sized) * pixelBytes);
    return whole ? sized : Refuse(Format::Tga, "the TGA data is shorter than its header claims");
}

// --- PSD: the file header, three length-prefixed sections, the pixels.

// Walks one channel's PackBits runs from at; true when they give exactly
// `pixels` bytes within the data, at then just past them.
bool PsdChannelRunsFit(const Data& d, std::uint64_t& at, std::int64_t pixels) {
    while (pixels > 0) {
        if (!d.Has(at, 1)) {
            return false;
        }
        const std::uint32_t length = d.U8(at++);
        if (length == 128) {
            continue;
        }
        const std::int64_t count = length < 128 ? length + 1 : 257 - length;
        const std::uint64_t body = length < 128 ? static_cast<std::uint64_t>(count) : 1;
        if (count > pixels || !d.Has(at, body)) {
            return false;
        }
        at += body;
        pixels -= count;
    }
    return true;
}

Verdict CheckPsd(const Data& d) {
    const std::uint32_t channels = d.Be16(12);
    if (!d.Has(0, 26) || d.Be16(4) != 1 || channels < 1 || channels > 16) {
        return Refuse(Format::Psd, "the PSD header is short or gives an unknown channel count");
    }
    if (d.Be16(22) != 8 || d.Be16(24) != 3) {
        return Refuse(Format::Psd, "only 8-bit RGB PSD images are accepted");
    }
    const Verdict sized = Sized(Format::Psd, d.Be32(18), d.Be32(14));
    if (!sized.passed()) {
        return sized;
    }
    std::uint64_t at = 26;
    for (int section = 0; section < 3; ++section) { // colour mode, resources, layers
        if (!d.Has(at, 4) || !d.Has(at + 4, d.Be32(at))) {
            return Refuse(Format::Psd, "a PSD section runs past the end of the data");
        }
        at += 4ull + d.Be32(at);
    }
    const std::uint32_t compression = d.Be16(at);
    at += 2;
    const std::int64_t pixels = Pixels(sized);
    if (compression == 0 && d.Has(at, pixels * std::uint64_t{channels})) {
        return sized;
    }
    if (compression != 1) {
        return Refuse(Format::Psd, compression == 0
                                       ? "the PSD data is shorter than its header claims"
                                       : "the PSD compression is unknown");
    }
    at += std::uint64_t{channels} * sized.height * 2; // the rows' byte counts
    // The decoder reads at most four channels.
    for (std::uint32_t channel = 0; channel < channels && channel < 4; ++channel) {
        if (!PsdChannelRunsFit(d, at, pixels)) {
            return Refuse(Format::Psd, "the PSD runs do not fit the image");
        }
    }
    return sized;
}

// --- DDS: the 128-byte header and every level of the mipmap chain.

std::uint32_t Level(std::uint32_t size, std::uint32_t level) {
    const std::uint32_t shifted = level < 32 ? size >> level : 0;
    return shifted > 0 ? shifted : 1;
}

Verdict CheckDds(const Data& d) {
    constexpr std::uint32_t kRequiredFlags =
        0x1 | 0x2 | 0x4 | 0x1000; // caps, height, width, format
    if (!d.Has(0, 128) || d.Le32(4) != 124 || (d.Le32(8) & kRequiredFlags) != kRequiredFlags ||
        d.Le32(76) != 32 || (d.Le32(108) & 0x1000) == 0) {
        return Refuse(Format::Dds, "the DDS header is short or incomplete");
    }
    if ((d.Le32(112) & (0x200 | 0x200000)) != 0) {
        return Refuse(Format::Dds, "DDS cube maps and volumes are not accepted");
    }
    const std::uint32_t formatFlags = d.Le32(80);
    std::uint32_t blockBytes = 0; // compressed: bytes per 4 x 4 block
    std::uint32_t pixelBytes = 0; // uncompressed: bytes per pixel
    if ((formatFlags & 0x4) != 0) {
        const std::uint32_t code = d.Le32(84);
        blockBytes = code == 0x31545844u                            ? 8
                     : (code == 0x33545844u || code == 0x35545844u) ? 16
                                                                    : 0;
    } else if ((formatFlags & 0x40) != 0 && d.Le32(88) == ((formatFlags & 0x1) != 0 ? 32u : 24u)) {
        pixelBytes = d.Le32(88) / 8;
    }
    if (blockBytes == 0 && pixelBytes == 0) {
        return Refuse(Format::Dds, "the DDS pixel format is not DXT1, DXT3, DXT5, RGB or RGBA");
    }
    const Verdict sized = Sized(Format::Dds, d.Le32(16), d.Le32(12));
    if (!sized.passed()) {
        return sized;
    }
    const std::uint32_t width = d.Le32(16);
    const std::uint32_t height = d.Le32(12);
    std::uint32_t levels = d.Le32(28) > 1 ? d.Le32(28) : 1;
    const std::uint32_t largest = width > height ? width : height;
    std::uint32_t possible = 1; // levels down to 1 x 1
    while ((largest >> (possible - 1)) > 1) {
        ++possible;
    }
    if (levels > possible) {
        return Refuse(Format::Dds, "the DDS header claims more mipmap levels than the size allows");
    }
    std::uint64_t needed = 0;
    for (std::uint32_t level = 0; level < levels; ++level) {
        const std::uint64_t w = Level(width, level);
        const std::uint64_t h = Level(height, level);
        needed += blockBytes != 0 ? (w + 3) / 4 * ((h + 3) / 4) * blockBytes : w * h * pixelBytes;
    }
    return d.Has(128, needed)
               ? sized
               : Refuse(Format::Dds, "the DDS data is shorter than its header claims");
}

} // namespace

KrImageCheck::Verdict KrImageCheck::Inspect(const unsigned char* data, std::size_t size) {
    const Data d(data, data != nullptr ? size : 0);
    if (d.Size() == 0) {
        return Refuse(Format::None, "there are no bytes");
    }
    if (d.U8(0) == 0x89) {
        return CheckPng(d);
    }
    if (d.U8(0) == 0xff) {
        return CheckJpeg(d);
    }
    if (d.StartsWith("BM")) {
        return CheckBmp(d);
    }
    if (d.StartsWith("8BPS")) {
        return CheckPsd(d);
    }
    if (d.StartsWith("DDS ")) {
        return CheckDds(d);
    }
    if (d.StartsWith("#?")) {
        return Refuse(Format::Hdr, "Radiance HDR images are not accepted");
    }
    return CheckTga(d);
}

const char* KrImageCheck::FormatName(Format format) {
    switch (format) {
    case Format::Png:
        return "PNG";
    case Format::Jpeg:
        return "JPEG";
    case Format::Bmp:
        return "BMP";
    case Format::Tga:
        return "TGA";
    case Format::Psd:
        return "PSD";
    case Format::Hdr:
        return "HDR";
    case Format::Dds:
        return "DDS";
    case Format::None:
        break;
    }
    return "no image";
}
