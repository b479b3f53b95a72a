// Backend-independent platform core: the message queue and its services
// (peek, translate, dispatch, post, send, quit) and the default window procedure.
#include "platform/api/Messages.h"

#include "platform/internal/Core.h"
#include "platform/internal/Input.h"

namespace platform {
namespace {

using internal::core;
using internal::findWindow;

// Both limits at 0 mean no filter; otherwise both ends are included.
bool inRange(UINT message, UINT min, UINT max) {
    return (min == 0 && max == 0) || (message >= min && message <= max);
}

// A null filter takes everything, including messages posted without a window.
bool matchesWindow(HWND messageWindow, HWND filter) {
    return filter == nullptr || messageWindow == filter;
}

// This key table follows the messages the program has taken, not the keys as they arrive. Other
// messages and codes beyond the table change nothing.
void noteTakenKey(const MSG& msg) {
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if ((down || up) && msg.wParam < core().keysTaken.size()) {
        core().keysTaken[msg.wParam] = down;
    }
}

bool takePosted(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
    auto& queue = core().queue;
    // Takes the oldest match; earlier entries that do not match stay where they are.
    for (auto entry = queue.begin(); entry != queue.end(); ++entry) {
        if (matchesWindow(entry->hwnd, filter) && inRange(entry->message, min, max)) {
            *msg = *entry;
            if (remove) {
                // Erasing ends the entry's life, so the message was copied out first and the loop
                // is left at once.
                queue.erase(entry);
                noteTakenKey(*msg);
            }
            return true;
        }
    }
    return false;
}

// A window that needs painting gets WM_PAINT once nothing is posted for it.
bool takePaint(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
    if (!inRange(WM_PAINT, min, max)) {
        return false;
    }
    for (const auto& [hwnd, window] : core().windows) {
        if (window->needsPaint && window->visible && matchesWindow(hwnd, filter)) {
            *msg = MSG{hwnd, WM_PAINT, 0, 0, 0, core().cursor};
            // Taking the message uses up the request, so the window is painted once. The separate
            // erase flag stays set until the default procedure handles the paint.
            if (remove) {
                window->needsPaint = false;
            }
            return true;
        }
    }
    return false;
}

bool takeQuit(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
    auto& quitCode = core().quitCode;
    // A quit is seen only by a call without a window filter, and only if the range admits it.
    if (!quitCode || filter != nullptr || !inRange(WM_QUIT, min, max)) {
        return false;
    }
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*quitCode), 0, 0, core().cursor};
    // A look without removal leaves the code in place, so the quit is reported again next time.
    if (remove) {
        quitCode.reset();
    }
    return true;
}

// The character a key-down makes on a US keyboard, or 0.
char16_t characterOf(UINT key, bool shift, bool ctrl) {
    if (key >= 'A' && key <= 'Z') {
        // Ctrl is tested before Shift and gives the control codes 1 to 26: Ctrl+C is 3 with or
        // without Shift.
        if (ctrl) {
            return static_cast<char16_t>(key - 'A' + 1);
        }
        // Key codes are the capital letters, and the small ones lie 32 higher: 65 becomes 97.
        return static_cast<char16_t>(shift ? key : key + 32);
    }
    if (key >= '0' && key <= '9') {
        return shift ? US_SHIFTED_DIGITS[key - '0'] : static_cast<char16_t>(key);
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        return static_cast<char16_t>(u'0' + (key - VK_NUMPAD0));
    }
    struct Entry {
        UINT key;
        char16_t plain;
        char16_t withShift;
    };
    static constexpr Entry table[] = {
        {VK_SPACE, u' ', u' '},
        {VK_RETURN, u'\r', u'\r'},
        {VK_BACK, 8, 8},
        {VK_TAB, 9, 9},
        {VK_ESCAPE, 27, 27},
        {VK_MULTIPLY, u'*', u'*'},
        {VK_ADD, u'+', u'+'},
        {VK_SUBTRACT, u'-', u'-'},
        {VK_DECIMAL, u'.', u'.'},
        {VK_DIVIDE, u'/', u'/'},
        {VK_OEM_1, u';', u':'},
        {VK_OEM_PLUS, u'=', u'+'},
        {VK_OEM_COMMA, u',', u'<'},
        {VK_OEM_MINUS, u'-', u'_'},
        {VK_OEM_PERIOD, u'.', u'>'},
        {VK_OEM_2, u'/', u'?'},
        {VK_OEM_3, u'`', u'~'},
        {VK_OEM_4, u'[', u'{'},
        {VK_OEM_5, u'\\', u'|'},
        {VK_OEM_6, u']', u'}'},
        {VK_OEM_7, u'\'', u'"'},
    };
    // A key not listed gives 0, and no character message follows it.
    for (const Entry& entry : table) {
        if (entry.key == key) {
            return shift ? entry.withShift : entry.plain;
        }
    }
    return 0;
}

LRESULT eraseBackground(HWND hwnd, HDC dc) {
    const internal::WindowRecord* window = findWindow(hwnd);
    // Without a background brush nothing is filled, and the answer 0 says the background was not
    // erased.
    if (!window || !window->windowClass->record.hbrBackground) {
        return 0;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, window->windowClass->record.hbrBackground);
    return 1;
}

LRESULT paint(HWND hwnd) {
    internal::WindowRecord* window = findWindow(hwnd);
    if (window && window->needsErase) {
        // Cleared before the message is sent, so a paint that happens while the procedure handles
        // it does not erase a second time.
        window->needsErase = false;
        HDC dc = internal::windowDeviceContext(hwnd);
        internal::deliver(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    }
    return 0;
}

} // namespace

bool PeekMessageW(MSG* msg, HWND hwnd, UINT min, UINT max, UINT removeFlags) {
    if (!msg || (hwnd && !findWindow(hwnd))) {
        return false;
    }
    // Native events are turned into messages first, so input that has just arrived can be found by
    // this same call.
    native::pumpEvents();
    bool remove = (removeFlags & PM_REMOVE) != 0;
    // The order sets the priority: posted messages, then painting, then the quit. A steady stream
    // of matching posted messages therefore holds back both of the others.
    return takePosted(msg, hwnd, min, max, remove) || takePaint(msg, hwnd, min, max, remove) ||
           takeQuit(msg, hwnd, min, max, remove);
}

bool TranslateMessage(const MSG* msg) {
    if (!msg) {
        return false;
    }
    UINT message = msg->message;
    bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (!keyDown && message != WM_KEYUP && message != WM_SYSKEYUP) {
        return false;
    }
    if (keyDown) {
        // Shift and Ctrl are read as of the messages taken so far. If Shift down, A down and Shift
        // up are all queued before the program reads them, the A is still a capital.
        bool shift = core().keysTaken[VK_SHIFT];
        bool ctrl = core().keysTaken[VK_CONTROL];
        char16_t character = characterOf(static_cast<UINT>(msg->wParam), shift, ctrl);
        if (character != 0) {
            UINT charMessage = message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
            // Put at the front so the character comes out before any key already waiting; at the
            // back, fast typing would separate it from its key.
            internal::enqueue(msg->hwnd, charMessage, character, msg->lParam, true);
        }
    }
    // True for key releases and for keys without a character as well: it says a key message was
    // seen, not that a character was made.
    return true;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) {
        return 0;
    }
    return internal::deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

bool PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is allowed and posts a message that belongs to no window; dispatching it later
    // reaches no procedure and gives 0.
    if (hwnd && !findWindow(hwnd)) {
        return false;
    }
    internal::enqueue(hwnd, message, wParam, lParam);
    return true;
}

void PostQuitMessage(int exitCode) {
    // Kept apart from the queue, so messages posted before or after it are still handed out first.
    // A second call replaces the code.
    core().quitCode = exitCode;
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_CLOSE:
        // A program that handles the close message itself and does not pass it on here keeps its
        // window open.
        DestroyWindow(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return eraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
        // Sends the erase message if one is due and draws nothing else.
        return paint(hwnd);
    default:
        return 0;
    }
}

} // namespace platform
