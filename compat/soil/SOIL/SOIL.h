/* The image-loading part of SOIL's interface, for the builds where no SOIL
 * package is available (the browser build, the Windows cross-build; see
 * compat/soil/README.md): the same calls and channel constants,
 * decoded by stb_image (Debian's libstb-dev), the decoder SOIL is built on.
 * Only what the framework calls is here; the GL upload functions are not
 * (the framework uploads through its own texture class). */
#ifndef KLINKERT_WEB_SOIL_H
#define KLINKERT_WEB_SOIL_H

#ifdef __cplusplus
extern "C" {
#endif

enum {
    SOIL_LOAD_AUTO = 0,
    SOIL_LOAD_L = 1,
    SOIL_LOAD_LA = 2,
    SOIL_LOAD_RGB = 3,
    SOIL_LOAD_RGBA = 4
};

/* Decodes an image file (or bytes in memory) into rows of force_channels
 * bytes a pixel (the file's own count for SOIL_LOAD_AUTO), top row first.
 * channels, when not null, receives the file's own count. Null on failure,
 * with the reason in SOIL_last_result. */
unsigned char* SOIL_load_image(const char* filename, int* width, int* height, int* channels,
                               int force_channels);
unsigned char* SOIL_load_image_from_memory(const unsigned char* const buffer, int buffer_length,
                                           int* width, int* height, int* channels,
                                           int force_channels);
void SOIL_free_image_data(unsigned char* img_data);
const char* SOIL_last_result(void);

#ifdef __cplusplus
}
#endif

#endif
