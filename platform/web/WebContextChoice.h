// Browser backend (internal): which WebGL context serves an OpenGL context
// request. Pure: no browser needed.
//
// WebGL 2 is OpenGL ES 3.0, whose features cover OpenGL 3.3 core as the
// framework uses it. So every request up to 3.3 gets WebGL 2 (the legacy
// context and 1.x/2.x requests share it too: the page has one kind of
// context); later versions, and the compatibility profile of 3.2 and later
// (fixed-function drawing WebGL does not have), get none.
#pragma once

#include "platform/internal/NativeBackend.h"

namespace platform::web {

// The WebGL major version for the request (2), or 0 when none serves it.
int webglVersionFor(const native::ContextRequest& request);

} // namespace platform::web
