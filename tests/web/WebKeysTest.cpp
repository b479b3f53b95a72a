// The browser backend's key translation: browser key events become the
// virtual keys the desktop backend gives for the same keys.
#include "platform/web/WebKeys.h"
#include "platform/api/Messages.h"

#include <gtest/gtest.h>

namespace platform::web {
namespace {

TEST(WebKeys, KeysBecomeTheDesktopsVirtualKeys) {
    struct Case {
        const char* key;
        const char* code;
        UINT virtualKey;
    };
    for (Case c : {
             Case{"d", "KeyD", 'D'},
             Case{"D", "KeyD", 'D'},        // with Shift
             Case{"a", "KeyQ", 'A'},        // a layout with A where US has Q: by character
             Case{"\xd1\x84", "KeyA", 'A'}, // no Latin letter on the key: by position
             Case{"!", "Digit1", '1'},
             Case{"0", "Digit0", '0'},
             Case{" ", "Space", VK_SPACE},
             Case{"Shift", "ShiftLeft", VK_SHIFT},
             Case{"Shift", "ShiftRight", VK_SHIFT},
             Case{"Escape", "Escape", VK_ESCAPE},
             Case{"Enter", "NumpadEnter", VK_RETURN},
             Case{"1", "Numpad1", VK_NUMPAD0 + 1}, // the keypad keeps its own keys
             Case{"F5", "F5", VK_F1 + 4},
             Case{"F24", "F24", VK_F1 + 23},
             Case{"Dead", "Quote", VK_OEM_7},
             Case{"ArrowLeft", "ArrowLeft", VK_LEFT},
             Case{"Unidentified", "", 0},
             Case{"F25", "F25", 0},
             Case{"", "KeyAB", 0},
         }) {
        EXPECT_EQ(virtualKeyOf(c.key, c.code), c.virtualKey) << c.key << " / " << c.code;
    }
}

} // namespace
} // namespace platform::web
