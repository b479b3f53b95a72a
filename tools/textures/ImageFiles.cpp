// PNG and JPEG output of the texture tool.
#include "tools/textures/ImageFiles.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace {

// Clamping comes first because painters may overshoot: 1.2 becomes 255 instead of wrapping round
// to a small byte. 0.5 gives 127.5, which rounds up to 128.
unsigned char ToByte(float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Packs the rows top first with no padding between them, so row y starts at y * width * channels.
// Both writers depend on that layout.
std::vector<unsigned char> Bytes(const Canvas& canvas, int channels) {
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<size_t>(canvas.Width()) * canvas.Height() * channels);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Color& c = canvas.At(x, y);
            bytes.push_back(ToByte(c.r));
            bytes.push_back(ToByte(c.g));
            bytes.push_back(ToByte(c.b));
            if (channels == 4) {
                bytes.push_back(ToByte(c.a));
            }
        }
    }
    return bytes;
}

// libjpeg reports errors through a routine that must not return; jump back
// into WriteJpeg instead of letting the library end the process.
struct JpegError {
    // Must stay the first member: OnJpegError gets only a pointer to this part and casts it back
    // to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    // The text is formatted before the jump, into the struct that WriteJpeg owns, so it can still
    // be read there afterwards.
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

} // namespace

bool ImageFiles::WritePng(const std::string& path, const Canvas& canvas, bool withAlpha,
                          std::string& error) {
    const int channels = withAlpha ? 4 : 3;
    const std::vector<unsigned char> bytes = Bytes(canvas, channels);
    png_image image;
    // libpng wants the fields that are not set below, its opaque pointer among them, to be zero.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.Width());
    image.height = static_cast<png_uint_32>(canvas.Height());
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The first 0 asks for no conversion to 8 bits, as the bytes already are; the second, the row
    // stride, stands for tightly packed rows, which is how Bytes lays them out.
    if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool ImageFiles::WriteJpeg(const std::string& path, const Canvas& canvas, int quality,
                           std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    // Built before setjmp, so that a jump back does not pass over its construction and both later
    // returns free it.
    const std::vector<unsigned char> bytes = Bytes(canvas, 3);
    jpeg_compress_struct info;
    JpegError jpegError;
    info.err = jpeg_std_error(&jpegError.manager);
    // Set after jpeg_std_error, which fills in the default handlers and would overwrite it.
    jpegError.manager.error_exit = OnJpegError;
    // Gives 0 on the direct call and 1 when OnJpegError jumps here, so this block runs only after
    // a libjpeg error.
    if (setjmp(jpegError.jump) != 0) {
        error = jpegError.message;
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(canvas.Width());
    info.image_height = static_cast<JDIMENSION>(canvas.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets quality and optimize_coding, so these two
    // have to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(canvas.Width()) * 3;
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bytes.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered data may reach the disk only now, so a failed close counts as a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!closed) {
        error = std::strerror(errno);
    }
    return closed;
}
