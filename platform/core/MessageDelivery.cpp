// Backend-independent platform core: delivery to window procedures (sent
// messages) and queueing (posted ones).
#include "platform/internal/Core.h"

namespace platform::internal {

// Runs the procedure before returning, bypassing the queue. A missing window or procedure answers
// 0.
LRESULT deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRecord* window = findWindow(hwnd);
    if (!window || !window->procedure) {
        return 0;
    }
    return window->procedure(hwnd, message, wParam, lParam);
}

void enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool atFront) {
    Core& state = core();
    // Milliseconds from the steady clock, cut to 32 bits, so the time wraps after about 49.7 days.
    auto milliseconds = native::steadyClockNanoseconds() / 1'000'000;
    MSG msg{hwnd, message, wParam, lParam, static_cast<DWORD>(milliseconds), state.cursor};
    if (atFront) {
        state.queue.push_front(msg);
    } else {
        state.queue.push_back(msg);
    }
}

// Removes posted messages only; those for other windows keep their order.
void dropMessagesOf(HWND hwnd) {
    auto& queue = core().queue;
    std::erase_if(queue, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

} // namespace platform::internal
