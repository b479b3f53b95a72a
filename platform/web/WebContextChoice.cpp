// Browser backend: OpenGL context requests to WebGL versions (see WebContextChoice.h).
#include "platform/web/WebContextChoice.h"

namespace platform::web {

int webglVersionFor(const native::ContextRequest& request) {
    bool afterThreeThree = request.major > 3 || (request.major == 3 && request.minor > 3);
    bool profiled = request.major > 3 || (request.major == 3 && request.minor >= 2);
    if (request.major < 1 || request.minor < 0 || afterThreeThree) {
        return 0;
    }
    if (profiled && request.profile == WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB) {
        return 0;
    }
    return 2;
}

} // namespace platform::web
