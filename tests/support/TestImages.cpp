/*
 * Builds TGA and JPEG files as byte vectors. TGA headers are written byte by byte as given,
 * without checking them against the body, so a test can describe a broken file. JPEG data comes
 * from libjpeg through Encode; ProgressiveGrayJpeg then splices its result, while PutBigEndian16
 * and FindStartOfFrame let a test alter finished data.
 */
#include "tests/support/TestImages.h"

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <stdexcept>

namespace TestImages {

namespace {

// TGA stores its numbers low byte first: 0x0102 becomes 02 01.
void PutLittleEndian16(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

} // namespace

Bytes Tga(const TgaHeader& header, const Bytes& body) {
    Bytes bytes{header.idLength, header.colorMapType, header.imageType};
    PutLittleEndian16(bytes, header.colorMapFirst);
    PutLittleEndian16(bytes, header.colorMapLength);
    bytes.push_back(header.colorMapEntryBits);
    PutLittleEndian16(bytes, 0); // x origin
    PutLittleEndian16(bytes, 0); // y origin
    PutLittleEndian16(bytes, header.width);
    PutLittleEndian16(bytes, header.height);
    bytes.push_back(header.pixelDepth);
    bytes.push_back(header.descriptor);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

namespace {

Bytes Encode(int width, int height, JpegKind kind, const Bytes& pixels, int quality,
             bool progressive) {
    const int components = kind == JpegKind::Rgb ? 3 : kind == JpegKind::Gray ? 1 : 4;
    // A 2 x 2 Rgb image needs exactly 12 bytes; the row pointers below depend on this.
    if (pixels.size() != static_cast<size_t>(width) * height * components) {
        throw std::invalid_argument("TestImages::Jpeg: pixel count does not match the size");
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself and may replace it as the data grows.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = kind == JpegKind::Rgb    ? JCS_RGB
                           : kind == JpegKind::Gray ? JCS_GRAYSCALE
                                                    : JCS_CMYK;
    // The defaults depend on the input colour space, so it is set first; quality, sampling and
    // progression then adjust them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // For RGB input the defaults would halve the chroma resolution; factors of 1 keep every
    // component at full size.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    if (progressive) {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(pixels.data()) +
                       static_cast<size_t>(cinfo.next_scanline) * width * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress; destroying the compressor does
    // not free the buffer, so it is freed here.
    Bytes result(buffer, buffer + size);
    free(buffer);
    return result;
}

// The offset of the last start-of-scan marker.
std::size_t FindLastStartOfScan(const Bytes& jpeg) {
    // Searches backwards from the last byte pair. Scan data cannot imitate the marker, since JPEG
    // follows a 0xFF data byte with a zero.
    for (size_t i = jpeg.size() - 1; i-- > 0;) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            return i;
        }
    }
    throw std::invalid_argument("TestImages: no start-of-scan marker");
}

} // namespace

Bytes Jpeg(int width, int height, JpegKind kind, const Bytes& pixels, int quality) {
    return Encode(width, height, kind, pixels, quality, false);
}

Bytes ProgressiveGrayJpeg(int width, int height, const Bytes& pixels, int extraScans) {
    Bytes jpeg = Encode(width, height, JpegKind::Gray, pixels, 90, true);
    // The last scan runs from its marker to the end-of-image marker.
    const size_t end = jpeg.size() - 2;
    // Tables defined ahead of this marker stay in force, so the copies decode without repeating
    // them.
    const Bytes scan(jpeg.begin() + static_cast<long>(FindLastStartOfScan(jpeg)),
                     jpeg.begin() + static_cast<long>(end));
    Bytes repeated(jpeg.begin(), jpeg.begin() + static_cast<long>(end));
    for (int i = 0; i < extraScans; ++i) {
        repeated.insert(repeated.end(), scan.begin(), scan.end());
    }
    // Puts back the end marker left out above; with extraScans 0 the result equals the encoder's
    // output.
    repeated.insert(repeated.end(), {0xFF, 0xD9});
    return repeated;
}

void PutBigEndian16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
    // at() throws std::out_of_range for an offset past the end.
    bytes.at(offset) = static_cast<unsigned char>(value >> 8);
    bytes.at(offset + 1) = static_cast<unsigned char>(value & 0xFF);
}

std::size_t FindStartOfFrame(const Bytes& jpeg) {
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        // Progressive data carries another frame marker, 0xFF 0xC2, so this search is for what
        // Jpeg() returns.
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            return i;
        }
    }
    throw std::invalid_argument("TestImages::FindStartOfFrame: no SOF0 marker");
}

} // namespace TestImages
