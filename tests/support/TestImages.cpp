#include "tests/support/TestImages.h"

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <stdexcept>

namespace TestImages {

namespace {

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

Bytes Jpeg(int width, int height, JpegKind kind, const Bytes& pixels, int quality) {
    const int components = kind == JpegKind::Rgb ? 3 : kind == JpegKind::Gray ? 1 : 4;
    if (pixels.size() != static_cast<size_t>(width) * height * components) {
        throw std::invalid_argument("TestImages::Jpeg: pixel count does not match the size");
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = kind == JpegKind::Rgb    ? JCS_RGB
                           : kind == JpegKind::Gray ? JCS_GRAYSCALE
                                                    : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(pixels.data()) +
                       static_cast<size_t>(cinfo.next_scanline) * width * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes result(buffer, buffer + size);
    free(buffer);
    return result;
}

void PutBigEndian16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
    bytes.at(offset) = static_cast<unsigned char>(value >> 8);
    bytes.at(offset + 1) = static_cast<unsigned char>(value & 0xFF);
}

std::size_t FindStartOfFrame(const Bytes& jpeg) {
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            return i;
        }
    }
    throw std::invalid_argument("TestImages::FindStartOfFrame: no SOF0 marker");
}

} // namespace TestImages
