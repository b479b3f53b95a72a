// Backend-independent platform core: window creation and destruction,
// showing, painting, enabling and the user pointer.
#include "platform/api/WindowServices.h"

#include "platform/internal/Core.h"

namespace platform {
namespace {

using internal::core;
using internal::findWindow;
using internal::SizeState;
using internal::WindowRecord;

// Fills a record that has no native window yet. WS_VISIBLE is only stored with the style;
// CreateWindowExW acts on it at the end. The record points to the class entry, so that entry must
// outlive the window.
std::unique_ptr<WindowRecord> newRecord(const internal::WindowClass& windowClass, DWORD exStyle,
                                        LPCWSTR windowName, DWORD style, RECT rect, HWND parent,
                                        HMENU menu, HINSTANCE instance) {
    auto window = std::make_unique<WindowRecord>();
    window->windowClass = &windowClass;
    window->procedure = windowClass.record.lpfnWndProc;
    window->text = internal::copyText(windowName);
    window->style = style;
    window->exStyle = exStyle;
    window->parent = parent;
    window->instance = instance;
    window->menu = menu;
    window->rect = rect;
    // Gives restoreSize a rectangle to go back to even if no later move sets one.
    window->normalRect = rect;
    window->insets = internal::isFramed(style) ? native::frameInsets() : RECT{0, 0, 0, 0};
    window->enabled = (style & WS_DISABLED) == 0;
    window->needsPaint = true;
    window->needsErase = true;
    return window;
}

// The record must already be in the table, because the screen rectangle is worked out from the
// handle. On false the caller has to remove the record again.
bool makeNative(HWND hwnd) {
    WindowRecord* window = findWindow(hwnd);
    native::WindowRequest request{hwnd,
                                  internal::toUtf8(window->text),
                                  internal::clientRectOnScreen(hwnd),
                                  internal::isFramed(window->style),
                                  (window->style & WS_CHILD) != 0,
                                  internal::coversChangedScreen(*window),
                                  false};
    if (!request.child) {
        const WNDCLASSEXW& windowClass = window->windowClass->record;
        // Only top-level windows carry an icon: the class's large one, or the small one if there
        // is none.
        request.icon = windowClass.hIcon ? windowClass.hIcon : windowClass.hIconSm;
    }
    window->native = native::createWindow(request);
    return window->native != nullptr;
}

void showNative(const WindowRecord& window) {
    // Hidden takes precedence over minimized, so a minimized window that is hidden does not
    // reappear through its size state.
    native::ShowState state = !window.visible ? native::ShowState::Hidden
                              : window.sizeState == SizeState::Minimized
                                  ? native::ShowState::Minimized
                                  : native::ShowState::Normal;
    native::showWindow(window.native, state);
}

// The focus may sit on a descendant, which is hidden, disabled or destroyed along with this
// window, so the whole branch is tested.
void takeFocusFrom(HWND hwnd) {
    if (internal::isSelfOrDescendant(core().focus, hwnd)) {
        internal::moveFocus(nullptr, false);
    }
}

void activate(HWND hwnd) {
    const WindowRecord* window = findWindow(hwnd);
    if (window && window->enabled && !(window->style & WS_CHILD)) {
        SetFocus(hwnd);
    }
}

// The handle must be live; it is not checked here. Setting the state it already has sends nothing.
// After WM_SHOWWINDOW only the handle is used, since the handler may have destroyed the window.
void setVisible(HWND hwnd, bool visible) {
    WindowRecord* window = findWindow(hwnd);
    if (window->visible == visible) {
        return;
    }
    window->visible = visible;
    if (visible) {
        window->needsPaint = true;
        window->needsErase = true;
    }
    showNative(*window);
    internal::deliver(hwnd, WM_SHOWWINDOW, visible ? 1 : 0, 0);
    if (!visible) {
        takeFocusFrom(hwnd);
    }
}

// Looks the window up again because ShowWindow calls this after WM_SHOWWINDOW has been handled.
// The rectangle restored is the last one setWindowRect stored while the window was minimized, or
// else the earlier normal one. Move and size are both reported, changed or not.
void restoreSize(HWND hwnd) {
    WindowRecord* window = findWindow(hwnd);
    if (!window || window->sizeState == SizeState::Normal) {
        return;
    }
    window->sizeState = SizeState::Normal;
    window->rect = window->normalRect;
    showNative(*window);
    internal::placeNative(hwnd);
    internal::sendGeometryMessages(hwnd);
}

// The last step of destruction, which sends no window messages of its own. The order matters: a
// current context is released before its device context and native window go, and the record,
// which holds both handles, is erased last.
void forget(HWND hwnd) {
    internal::Core& state = core();
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return;
    }
    internal::dropMessagesOf(hwnd);
    if (window->dc) {
        if (state.currentDC == window->dc) {
            native::makeCurrent(nullptr, nullptr);
            state.currentDC = nullptr;
            state.currentContext = nullptr;
        }
        state.deviceContexts.erase(window->dc);
    }
    native::destroyWindow(window->native);
    state.windows.erase(hwnd);
}

} // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param) {
    const internal::WindowClass* windowClass = internal::findClass(className);
    // The desktop as parent means no parent, so a WS_CHILD window asked for on the desktop is
    // refused below.
    if (parent == internal::desktopHandle()) {
        parent = nullptr;
    }
    if (!windowClass || (parent && !findWindow(parent)) || ((style & WS_CHILD) && !parent)) {
        return nullptr;
    }
    RECT rect{x, y, x + std::max(0, width), y + std::max(0, height)};
    // The record enters the table before the native window exists, because makeNative and the
    // message handlers find it by handle. If makeNative fails, the entry is taken out again and no
    // message is sent.
    HWND hwnd = core().windows.add(
        newRecord(*windowClass, exStyle, windowName, style, rect, parent, menu, instance));
    if (!makeNative(hwnd)) {
        core().windows.erase(hwnd);
        return nullptr;
    }
    // The members run in the structure's own order, height before width and y before x. They carry
    // the caller's values, so a negative width is not raised to 0 here. The structure lives on
    // this stack frame, so a handler must not keep the pointer.
    CREATESTRUCTW creation{param,
                           instance,
                           menu,
                           parent,
                           height,
                           width,
                           y,
                           x,
                           static_cast<LONG>(style),
                           windowName,
                           windowClass->name.c_str(),
                           exStyle};
    LRESULT answer = internal::deliver(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation));
    if (!findWindow(hwnd)) {
        return nullptr; // destroyed while being created
    }
    // A WM_CREATE answer of -1 refuses the window. It then goes through DestroyWindow, so it still
    // receives the destruction messages.
    if (answer == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    POINT size = internal::clientSize(*findWindow(hwnd));
    internal::deliver(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.x, size.y));
    internal::deliver(
        hwnd, WM_MOVE, 0,
        MAKELPARAM(x + findWindow(hwnd)->insets.left, y + findWindow(hwnd)->insets.top));
    // Showing comes last, after the creation messages, and takes the same path as a later
    // ShowWindow call, including the focus.
    if (findWindow(hwnd) && (style & WS_VISIBLE)) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
    }
    return findWindow(hwnd) ? hwnd : nullptr;
}

// Takes down the window and its descendants. For a parent A with child B the order is WM_DESTROY
// to A then B, WM_NCDESTROY to B then A, and then the records of B and A go. No record is erased
// here before the last loop, so handlers can still look up the windows being destroyed.
bool DestroyWindow(HWND hwnd) {
    WindowRecord* window = findWindow(hwnd);
    if (!window || window->destroying) {
        return false;
    }
    std::vector<HWND> members = internal::subtreeOf(hwnd);
    // The whole subtree is marked before the first message, so a handler that calls DestroyWindow
    // on one of these windows gets false instead of starting a second teardown.
    for (HWND member : members) {
        findWindow(member)->destroying = true;
    }
    takeFocusFrom(hwnd);
    for (HWND member : members) {
        internal::deliver(member, WM_DESTROY, 0, 0);
    }
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        internal::deliver(*member, WM_NCDESTROY, 0, 0);
    }
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        forget(*member);
    }
    return true;
}

// Returns whether the window was visible before the call, not whether the call succeeded. The
// value is saved first because the messages may destroy the window. Commands other than SW_HIDE
// and SW_SHOWNORMAL change nothing.
bool ShowWindow(HWND hwnd, int command) {
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return false;
    }
    bool wasVisible = window->visible;
    switch (command) {
    case SW_HIDE:
        setVisible(hwnd, false);
        break;
    case SW_SHOWNORMAL:
        setVisible(hwnd, true);
        restoreSize(hwnd);
        activate(hwnd);
        break;
    default:
        break;
    }
    return wasVisible;
}

bool UpdateWindow(HWND hwnd) {
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return false;
    }
    if (window->visible && window->needsPaint) {
        // Cleared before the message, so an invalidation made by the WM_PAINT handler stays
        // pending instead of being wiped out. A hidden window keeps its flag until it is shown.
        window->needsPaint = false;
        internal::deliver(hwnd, WM_PAINT, 0, 0);
    }
    return true;
}

// The rectangle and region are ignored: the window is always invalidated as a whole. A null or
// desktop handle succeeds without doing anything.
bool RedrawWindow(HWND hwnd, const RECT* rect, void* region, UINT flags) {
    (void)rect;
    (void)region;
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return hwnd == nullptr || hwnd == internal::desktopHandle();
    }
    if (flags & RDW_INVALIDATE) {
        window->needsPaint = true;
        // An erase already pending is kept even when this call does not ask for one.
        window->needsErase = window->needsErase || (flags & RDW_ERASE) != 0;
    }
    // Painting now takes precedence: with RDW_UPDATENOW set, the RDW_ERASENOW step below is not
    // reached.
    if (flags & RDW_UPDATENOW) {
        return UpdateWindow(hwnd);
    }
    if ((flags & RDW_ERASENOW) && window->visible && window->needsErase) {
        window->needsErase = false;
        HDC dc = internal::windowDeviceContext(hwnd);
        internal::deliver(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    }
    return true;
}

bool SetWindowTextW(HWND hwnd, LPCWSTR text) {
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return false;
    }
    window->text = text ? text : u"";
    if (window->native) {
        native::setWindowTitle(window->native, internal::toUtf8(window->text));
    }
    return true;
}

// Returns whether the window was disabled before. WM_ENABLE is sent only on a change, and a window
// being disabled loses the focus first. The flags of its children are not touched.
bool EnableWindow(HWND hwnd, bool enable) {
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return false;
    }
    bool wasDisabled = !window->enabled;
    if (window->enabled != enable) {
        window->enabled = enable;
        if (!enable) {
            takeFocusFrom(hwnd);
        }
        internal::deliver(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    }
    return wasDisabled;
}

// Only the user pointer can be set. A result of 0 is ambiguous: a bad handle, another index, or a
// previous value of 0.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    WindowRecord* window = findWindow(hwnd);
    if (!window || index != GWL_USERDATA) {
        return 0;
    }
    LONG_PTR previous = window->userData;
    window->userData = value;
    return previous;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    const WindowRecord* window = findWindow(hwnd);
    return window && index == GWL_USERDATA ? window->userData : 0;
}

} // namespace platform
