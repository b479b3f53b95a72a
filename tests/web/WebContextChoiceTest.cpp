// Which OpenGL context requests the browser backend serves with WebGL 2.
#include "platform/web/WebContextChoice.h"

#include <gtest/gtest.h>

namespace platform::web {
namespace {

TEST(WebContextChoice, RequestsUpToThreeThreeGetWebGL2AndTheRestNone) {
    constexpr int kForward = WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB;
    constexpr int kCore = WGL_CONTEXT_CORE_PROFILE_BIT_ARB;
    constexpr int kCompatibility = WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB;
    struct Case {
        int major, minor, flags, profile;
        int webgl;
    };
    for (Case c : {
             Case{3, 3, kForward, 0, 2}, // what the framework asks for
             Case{3, 3, 0, kCore, 2},
             Case{2, 1, 0, 0, 2},              // the legacy context
             Case{3, 0, 0, kCompatibility, 2}, // no profiles before 3.2
             Case{3, 2, 0, kCompatibility, 0},
             Case{3, 4, 0, 0, 0},
             Case{4, 5, kForward, kCore, 0},
             Case{0, 0, 0, 0, 0},
         }) {
        native::ContextRequest request;
        request.major = c.major;
        request.minor = c.minor;
        request.flags = c.flags;
        request.profile = c.profile;
        EXPECT_EQ(webglVersionFor(request), c.webgl) << c.major << "." << c.minor;
    }
}

} // namespace
} // namespace platform::web
