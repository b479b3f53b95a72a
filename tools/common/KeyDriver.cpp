// Tools: key messages as the platform's input path makes them.
#include "tools/common/KeyDriver.h"

bool KeyDriver::hold(unsigned virtualKey, bool down) {
    if (virtualKey >= mDown.size() || mDown[virtualKey] == down) {
        return true;
    }
    // Repeat count 1; a key-up also says that the key was down before.
    platform::LPARAM flags = 1;
    if (!down) {
        flags |= platform::KF_PREVIOUSDOWN | platform::KF_KEYUP;
    }
    const platform::UINT message = down ? platform::WM_KEYDOWN : platform::WM_KEYUP;
    const bool posted = platform::PostMessageW(mWindow, message, virtualKey, flags);
    mDown[virtualKey] = posted && down;
    return posted;
}

void KeyDriver::releaseAll() {
    for (unsigned key = 0; key < mDown.size(); ++key) {
        hold(key, false);
    }
}
