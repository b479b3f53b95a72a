// A look at encoded image data before any decoder is given it: what the
// data is, told by its first bytes (never by a file name), and whether its
// header is sound: sizes within KrImage::MAX_PIXELS, depths, channel counts
// and compressions that the decoders handle, and at least as many bytes as
// the header claims. Run-length streams (TGA, PSD) and PNG chunks are
// walked, not decoded, so a check costs at most one pass over the data.
//
// Rule of use: hand a decoder only data whose verdict passed, and only as
// the format the verdict names. Refused data is refused as a whole; the
// verdict says why in a short phrase meant for a person.
//
// Accepted: PNG (any valid header), JPEG (a frame header of a sound size;
// the data is left to libjpeg), BMP (uncompressed or bit-field 16 and 32
// bits, palettes of at most 256 entries), TGA (uncompressed and run-length
// true-colour and grey, no colour map), PSD (8-bit RGB, raw or run-length),
// DDS (DXT1, DXT3, DXT5 and uncompressed 24 and 32 bits; no cube maps or
// volumes). Refused: Radiance HDR, colour-mapped TGA, and whatever the
// lists above leave out.
#pragma once

#include <cstddef>

class KrImageCheck {
public:
    enum class Format { None, Png, Jpeg, Bmp, Tga, Psd, Hdr, Dds };

    struct Verdict {
        Format format = Format::None;
        int width = 0;
        int height = 0;
        const char* refusal = nullptr; // why the data is refused; null when it passed

        bool passed() const { return refusal == nullptr; }
    };

    KrImageCheck() = delete;

    // The format the first bytes announce and the verdict on its header.
    // Data whose first bytes announce no other format is judged as TGA,
    // which has no signature.
    static Verdict Inspect(const unsigned char* data, std::size_t size);

    // "PNG", "JPEG", ... ; "no image" for Format::None.
    static const char* FormatName(Format format);
};
