// Backend-independent platform core: the process-wide state the services
// share, and its reset (which releases every native object it holds).
#include "platform/internal/Core.h"

namespace platform::internal {

Core& core() {
    static Core state;
    return state;
}

void resetCore() {
    Core& state = core();
    native::makeCurrent(nullptr, nullptr);
    for (const auto& [handle, context] : state.contexts) {
        native::deleteContext(context->native);
    }
    for (const auto& [handle, window] : state.windows) {
        native::destroyWindow(window->native);
    }
    if (state.clip) {
        native::confineCursor(nullptr);
    }
    if (state.cursorCounter < 0) {
        native::setCursorVisible(true);
    }
    if (state.displayMode) {
        native::restoreDisplayMode();
    }
    state = Core{};
}

} // namespace platform::internal
