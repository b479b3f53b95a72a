/* SOIL's image loading on stb_image, for the builds without a SOIL package
 * (see SOIL/SOIL.h). */
#include "SOIL/SOIL.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

/* Forwards SOIL's loading calls to stb_image and keeps a single static text telling how the latest
   load ended. Both loaders check their arguments first, then decode, hand out the file's own
   channel count and pass the pixels through finish, which sets that text. Threads share the text
   without a lock. */
static const char* last_result = "SOIL initialized";

static unsigned char* finish(unsigned char* pixels) {
    last_result = pixels ? "Image loaded" : stbi_failure_reason();
    return pixels;
}

static int valid_channels(int force_channels) {
    return force_channels >= SOIL_LOAD_AUTO && force_channels <= SOIL_LOAD_RGBA;
}

unsigned char* SOIL_load_image(const char* filename, int* width, int* height, int* channels,
                               int force_channels) {
    int own = 0;
    if (!valid_channels(force_channels)) {
        last_result = "invalid channel count";
        return 0;
    }
    /* own starts at 0, so the caller gets a defined count even when decoding stops before
       stb_image has written one. */
    unsigned char* pixels = stbi_load(filename, width, height, &own, force_channels);
    if (channels) {
        *channels = own;
    }
    return finish(pixels);
}

unsigned char* SOIL_load_image_from_memory(const unsigned char* const buffer, int buffer_length,
                                           int* width, int* height, int* channels,
                                           int force_channels) {
    int own = 0;
    /* A refusal here leaves width, height and channels unwritten. */
    if (!valid_channels(force_channels) || buffer == 0 || buffer_length <= 0) {
        last_result = "invalid arguments";
        return 0;
    }
    unsigned char* pixels =
        stbi_load_from_memory(buffer, buffer_length, width, height, &own, force_channels);
    if (channels) {
        *channels = own;
    }
    return finish(pixels);
}

/* Pixels come from stb_image's allocator, so they go back through it, not through delete[]. */
void SOIL_free_image_data(unsigned char* img_data) {
    stbi_image_free(img_data);
}

const char* SOIL_last_result(void) {
    return last_result;
}
