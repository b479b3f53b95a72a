// Fuzz target support: what every image reader promises about the KrImage
// it filled, whatever the input was.
#pragma once

#include "framework/util/KrImage.h"

// On success (a pixel buffer): the image type is imageType, the pixel type
// one the reader produces, the sizes within the readers' limit, the buffer
// exactly width x height x pixel type bytes, and every byte of it readable
// (the sanitizer catches a buffer shorter than it claims). On failure: the
// image type says nothing was decoded, so no caller takes it for pixels.
void FuzzCheckImage(const KrImage& image, int imageType);
