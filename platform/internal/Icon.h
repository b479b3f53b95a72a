// The platform's icon record (internal): the pixels CreateIcon copied, for
// the backends to hand to the desktop.
#pragma once

#include "platform/api/WinTypes.h"

#include <vector>

namespace platform {

struct OpaqueIcon {
    int width;
    int height;
    std::vector<BYTE> rgba; // width x height pixels, 4 bytes each, top row first
};

} // namespace platform
