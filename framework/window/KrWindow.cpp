// KrWindow: construction, defaults, setters, children and teardown.
#include "framework/window/KrWindow.h"

#include "framework/util/KrStrings.h"
#include "framework/window/KrWindowManager.h"

#include <iostream>
#include <memory>

namespace {

constexpr int kDefaultGrey = 210;
constexpr unsigned kClassRecordSize = 48;

} // namespace

// The parent link is set before SetDefaults runs, because SetDefaults centres a window that has no
// parent and would overwrite x and y. The parent keeps a plain pointer to this child and never
// deletes it.
KrWindow::KrWindow(KrWindow* parent, int x, int y, int width, int height, const char* name) {
    registerWithManager(name);
    mTitle.assign(1, ' ');
    mParent = parent;
    mParent->AddChild(this);
    mDetails.x = x;
    mDetails.y = y;
    mDetails.width = width;
    mDetails.height = height;
    SetDefaults();
}

// The position is left to SetDefaults, which derives it from the size, so width and height must be
// stored first.
KrWindow::KrWindow(const char* title, int width, int height, const char* name) {
    registerWithManager(name);
    mTitle = title ? title : "";
    mDetails.width = width;
    mDetails.height = height;
    SetDefaults();
}

KrWindow::~KrWindow() {
    tearDownWindow();
}

// A refusal (the name is taken) is ignored: such a window is not pumped.
void KrWindow::registerWithManager(const char* name) {
    mName = name ? name : "";
    KrWindowManager::AddWindow(this, mName);
}

// Both constructors end here while mHwnd is still null, so the setters store values and touch no
// native window. mTitle must already be set: the class name is copied from it, and a later
// SetTitle leaves that name as it was.
void KrWindow::SetDefaults() {
    SetVisible(true);
    SetEnabled(true);
    SetFullscreen(false);
    SetBackgroundColor(kDefaultGrey, kDefaultGrey, kDefaultGrey);
    SetMaxButtonEnabled(true);
    SetMinButtonEnabled(true);
    mWindowClass.hInstance = mInstance;
    mWindowClass.cbSize = kClassRecordSize;
    mWindowClass.lpfnWndProc = &KrWindow::StaticProc;
    // Replaces every style bit, the button bits just set included.
    SetWindowStyle(platform::WS_OVERLAPPEDWINDOW);
    SetWindowExStyle(0);
    SetIconBig(nullptr);
    SetIconSmall(nullptr);
    SetCursor(nullptr);
    SetWindowExtraBytes(0);
    SetWindowExtraInstanceBytes(0);
    SetStyle(platform::CS_HREDRAW | platform::CS_VREDRAW);
    std::unique_ptr<char16_t[]> wide(KrStrings::ConvertCharToWide(mTitle.c_str()));
    // The class record holds a bare pointer, so the text needs an owner that outlives this
    // function; the converted buffer is freed on return.
    mClassName = wide.get();
    mWindowClass.lpszClassName = mClassName.c_str();
    mWindowClass.lpszMenuName = nullptr;
    if (!mParent) {
        centerOnDesktop();
    }
}

// The client size, not the outer size, is centred.
void KrWindow::centerOnDesktop() {
    platform::RECT desktop{};
    platform::GetWindowRect(platform::GetDesktopWindow(), &desktop);
    // An 800 x 600 window on a 1920 x 1080 desktop lands at (560, 240). A window larger than the
    // desktop gets a negative position.
    mDetails.x = (desktop.right - mDetails.width) / 2;
    mDetails.y = (desktop.bottom - mDetails.height) / 2;
}

bool KrWindow::operator==(KrWindow* other) const {
    return other && mName == other->mName;
}

// InitWindow clears the flag again when the display refuses the mode, and teardown reads it to
// decide whether to reset the display.
void KrWindow::SetFullscreen(bool fullscreen) {
    mFullscreen = fullscreen;
}

// A value set before creation is kept in mVisible, which InitWindow applies once the handle
// exists.
void KrWindow::SetVisible(bool visible) {
    mVisible = visible;
    if (mHwnd) {
        platform::ShowWindow(mHwnd, visible ? platform::SW_SHOWNORMAL : platform::SW_HIDE);
    }
}

void KrWindow::SetEnabled(bool enabled) {
    mEnabled = enabled;
    if (mHwnd) {
        platform::EnableWindow(mHwnd, enabled);
    }
}

void KrWindow::SetPosition(int x, int y) {
    mDetails.x = x;
    mDetails.y = y;
    moveNativeWindow();
}

void KrWindow::SetWidth(int width) {
    mDetails.width = width;
    moveNativeWindow();
}

void KrWindow::SetHeight(int height) {
    mDetails.height = height;
    moveNativeWindow();
}

// The stored client size becomes the outer size of the moved window.
void KrWindow::moveNativeWindow() {
    // Without a handle, before creation or after teardown, a new position or size changes just the
    // stored record.
    if (mHwnd) {
        platform::MoveWindow(mHwnd, mDetails.x, mDetails.y, mDetails.width, mDetails.height, true);
    }
}

void KrWindow::SetTitle(const char* title) {
    mTitle = title ? title : "";
    if (mHwnd) {
        std::unique_ptr<char16_t[]> wide(KrStrings::ConvertCharToWide(mTitle.c_str()));
        platform::SetWindowTextW(mHwnd, wide.get());
    }
}

void KrWindow::SetBackgroundColor(int r, int g, int b) {
    platform::HBRUSH previous = mBackground;
    // Each channel keeps its low 8 bits, so 300 becomes 44 and -1 becomes 255.
    mBackground = platform::CreateSolidBrush(platform::RGB(r & 0xFF, g & 0xFF, b & 0xFF));
    mWindowClass.hbrBackground = mBackground;
    if (mHwnd) {
        platform::RedrawWindow(mHwnd, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE);
    }
    // The old brush goes last, when the member and the class record already name the new one. On
    // the first call there is none.
    if (previous) {
        platform::DeleteObject(previous);
    }
}

// Changes one bit and keeps the rest of the style. SetWindowStyle and fullscreen creation assign
// the whole style, so either one discards an earlier choice made here.
void KrWindow::SetMaxButtonEnabled(bool enabled) {
    mMaxButton = enabled;
    mWindowStyle = enabled ? (mWindowStyle | platform::WS_MAXIMIZEBOX)
                           : (mWindowStyle & ~platform::WS_MAXIMIZEBOX);
}

void KrWindow::SetMinButtonEnabled(bool enabled) {
    mMinButton = enabled;
    mWindowStyle = enabled ? (mWindowStyle | platform::WS_MINIMIZEBOX)
                           : (mWindowStyle & ~platform::WS_MINIMIZEBOX);
}

void KrWindow::SetWindowStyle(unsigned long style) {
    mWindowStyle = style;
}
void KrWindow::SetWindowExStyle(unsigned long style) {
    mWindowExStyle = style;
}
// Takes class style bits (CS_), which are separate from the window style bits (WS_) given to
// SetWindowStyle.
void KrWindow::SetStyle(int classStyle) {
    mWindowClass.style = classStyle;
}
void KrWindow::SetIconBig(platform::HICON icon) {
    mWindowClass.hIcon = icon;
}
void KrWindow::SetIconSmall(platform::HICON icon) {
    mWindowClass.hIconSm = icon;
}
bool KrWindow::SetIconPixels(int width, int height, const unsigned char* rgba) {
    // One plane of 32 bits matches the four bytes per pixel. On failure both earlier icons stay in
    // place.
    platform::HICON icon = platform::CreateIcon(mInstance, width, height, 1, 32, nullptr, rgba);
    if (!icon) {
        return false;
    }
    SetIconBig(icon);
    SetIconSmall(icon);
    return true;
}
void KrWindow::SetCursor(platform::HCURSOR cursor) {
    mWindowClass.hCursor = cursor;
}
// Sets the extra bytes of the class, shared by its windows; the count for each window is set by
// SetWindowExtraInstanceBytes.
void KrWindow::SetWindowExtraBytes(int bytes) {
    mWindowClass.cbClsExtra = bytes;
}
void KrWindow::SetWindowExtraInstanceBytes(int bytes) {
    mWindowClass.cbWndExtra = bytes;
}

void KrWindow::SetCursorPosition(int x, int y) {
    platform::SetCursorPos(x, y);
}

// Null is ignored, and adding the same child twice leaves one entry. The child's mParent is not
// set here; its constructor does that.
void KrWindow::AddChild(KrWindow* child) {
    if (child) {
        mChildren.emplace(child, child);
    }
}

void KrWindow::RemoveChild(KrWindow* child) {
    // The child's name is read here, so the child must still exist and its teardown must not have
    // cleared the name yet.
    std::cout << "removing child window: " << (child ? child->mName : std::string()) << std::endl;
    if (mChildren.erase(child) > 0) {
        std::cout << "erasing child" << std::endl;
    } else {
        std::cout << "child not found" << std::endl;
    }
}

void KrWindow::Destroy() {
    std::cout << "KrWindow::Destroy(" << mName << ")" << std::endl;
    tearDownWindow();
}

void KrWindow::tearDownWindow() {
    if (mTornDown) {
        return;
    }
    // Set before any relative is touched, so a call that comes back to this window during the
    // teardown returns at once.
    mTornDown = true;
    std::cout << "destroy ~KrWindow()" << std::endl;
    mTitle.clear();
    // A null mode returns the display to its stored default settings.
    if (mFullscreen) {
        platform::ChangeDisplaySettingsW(nullptr, 0);
    }
    tearDownRelatives();
    detachFromNativeWindow();
    // The name is the key in the manager, so it is cleared only after the entry is erased.
    KrWindowManager::DeleteWindow(mName);
    mName.clear();
    mChildren.clear();
    if (mBackground) {
        platform::DeleteObject(mBackground);
        mBackground = nullptr;
    }
}

// A child leaves its parent and takes the parent down with it; a top-level
// window takes its children down. Windows already being torn down are left
// alone, so no teardown re-enters another: a parent detaches its children
// before destroying them, and a child skips a parent whose teardown runs.
void KrWindow::tearDownRelatives() {
    // Suppose parent A has children B and C, and B is destroyed. B leaves A's map and destroys A;
    // A then finds only C, clears C's parent link and destroys it, so C does not climb back to A.
    if (mParent) {
        KrWindow* parent = mParent;
        mParent = nullptr;
        if (!parent->mTornDown) {
            parent->RemoveChild(this);
            parent->Destroy();
        }
        return;
    }
    std::map<KrWindow*, KrWindow*> children;
    // The loop walks a local map, so changes to mChildren during a child's teardown cannot disturb
    // it.
    children.swap(mChildren);
    for (auto& entry : children) {
        // With no parent left, the child takes the top-level path and takes its own children down.
        entry.second->mParent = nullptr;
        entry.second->Destroy();
    }
}

// The native window may outlive this object (after Escape it still exists);
// clearing its user pointer gives its later messages default handling, so
// none reaches the torn-down object.
void KrWindow::detachFromNativeWindow() {
    if (mHwnd) {
        platform::SetWindowLongPtrW(mHwnd, platform::GWL_USERDATA, 0);
    }
    // From here on the setters that test the handle only store their values.
    mHwnd = nullptr;
}
