// Framework window layer: one native window of the desktop, top-level or the
// child of another KrWindow. It keeps what is needed to create the window,
// creates it on demand (InitWindow), routes the platform's messages for it to
// the virtual WndProc, keeps its geometry in a WindowDetails record, manages
// its child windows, shows message boxes and the open-file dialog, and tears
// itself down. Every KrWindow registers with KrWindowManager under its name
// when constructed and unregisters when torn down.
//
// Texts are narrow (UTF-8) here and wide (UTF-16) towards the platform.
// Everything runs on the thread that created the window.
#pragma once

#include "framework/window/WindowDetails.h"
#include "platform/api/Platform.h"

#include <map>
#include <string>

class KrWindow {
public:
    // A child window at (x, y) in the parent's client area; parent must not
    // be null. Its title (and so its class name) is a single blank.
    KrWindow(KrWindow* parent, int x, int y, int width, int height, const char* name);
    // A top-level window with that title and client size, centred on the
    // desktop.
    KrWindow(const char* title, int width, int height, const char* name);
    // Tears the window down unless Destroy already did. Not virtual: a window
    // is released through the type it was created as.
    ~KrWindow();
    KrWindow(const KrWindow&) = delete;
    KrWindow& operator=(const KrWindow&) = delete;

    // Writes "KrWindow::Destroy(name)" and tears the window down in place.
    // The storage stays with the creator. A second teardown does nothing.
    virtual void Destroy();
    // Delivers at most one pending message of this window. When the window
    // asks to close, writes "windowName: name", sets *quit and returns false;
    // otherwise returns whether a message was taken.
    virtual bool HasNextWindowEvent(bool* quit);
    // The window's message handling; called by StaticProc for every message.
    virtual platform::LRESULT WndProc(unsigned message, platform::WPARAM wParam,
                                      platform::LPARAM lParam);

    // Creates the native window, fullscreen or windowed; true when it exists.
    bool InitWindow();
    // Recomputes centre, frame, outer size and edges from the native window.
    void findCenterWindow();

    WindowDetails GetWindowDetails() const { return mDetails; }
    int GetWidth() const { return mDetails.width; }
    int GetHeight() const { return mDetails.height; }
    const char* GetTitle() const { return mTitle.c_str(); }
    const std::string& GetWindowName() const { return mName; }
    platform::HWND* GetHWND() { return &mHwnd; }
    platform::HINSTANCE* GetINST() { return &mInstance; }
    // True when both windows have the same name.
    bool operator==(KrWindow* other) const;

    // Setters. Those marked "now" also change an existing native window at
    // once; the others take effect when InitWindow creates the window.
    void SetFullscreen(bool fullscreen);
    void SetVisible(bool visible);                // now
    void SetEnabled(bool enabled);                // now
    void SetPosition(int x, int y);               // now
    void SetWidth(int width);                     // now
    void SetHeight(int height);                   // now
    void SetBackgroundColor(int r, int g, int b); // now (repaints)
    void SetTitle(const char* title);             // now
    void SetMaxButtonEnabled(bool enabled);
    void SetMinButtonEnabled(bool enabled);
    void SetWindowStyle(unsigned long style);
    void SetWindowExStyle(unsigned long style);
    void SetStyle(int classStyle);
    void SetIconBig(platform::HICON icon);
    void SetIconSmall(platform::HICON icon);
    // Makes the window's icon (big and small) from width x height pixels of
    // 4 bytes (red, green, blue, alpha), top row first; takes effect when
    // InitWindow creates the window. The icon lives as long as the program.
    // False when the platform refuses the pixels.
    bool SetIconPixels(int width, int height, const unsigned char* rgba);
    void SetCursor(platform::HCURSOR cursor);
    void SetWindowExtraBytes(int bytes);
    void SetWindowExtraInstanceBytes(int bytes);

    // Moves the mouse cursor to screen point (x, y).
    void SetCursorPosition(int x, int y);

    // Modal message boxes owned by the window (ownerless before it exists).
    // A null caption shows the title. The result is the button chosen (1 OK,
    // 6 Yes, 7 No), 0 when the box could not be shown.
    int MsgBox(const char* text, const char* caption, unsigned flags);
    // Shows number in decimal, cut to its first 9 characters.
    int MsgBox(int number, const char* caption, unsigned flags);

    // The open-file dialog. The result is one path, or the folder and the
    // chosen names joined by "|"; null when cancelled or unavailable. The
    // caller releases the result with delete[].
    char* OpenFileDialog();
    char* OpenFileDialog(platform::OPENFILENAMEW& record);
    void SetDefaultOpenFileName(platform::OPENFILENAMEW& record);

    void AddChild(KrWindow* child);
    void RemoveChild(KrWindow* child);

    // The window procedure of every KrWindow class.
    static platform::LRESULT StaticProc(platform::HWND handle, unsigned message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);

protected:
    // The teardown shared by Destroy and the destructor; runs once.
    void tearDownWindow();
    bool isTornDown() const { return mTornDown; }

    platform::HWND mHwnd = nullptr;
    bool mCloseRequested = false;
    bool mFullscreen = false;
    KrWindow* mParent = nullptr;
    WindowDetails mDetails;
    std::map<KrWindow*, KrWindow*> mChildren;
    unsigned long mWindowStyle = platform::WS_OVERLAPPEDWINDOW;
    unsigned long mWindowExStyle = 0;
    platform::HINSTANCE mInstance = nullptr;
    platform::WNDCLASSEXW mWindowClass{};
    platform::MSG mMsg{};
    bool mMaxButton = true;
    bool mMinButton = true;
    std::string mTitle;
    bool mEnabled = true;
    bool mVisible = true;
    std::string mName;

private:
    void registerWithManager(const char* name);
    void SetDefaults();
    void centerOnDesktop();
    bool switchDisplayToWindowSize();
    platform::HWND createNativeWindow(const platform::RECT& outer);
    void moveNativeWindow();
    void tearDownRelatives();
    void detachFromNativeWindow();

    std::u16string mClassName;
    platform::HBRUSH mBackground = nullptr;
    bool mTornDown = false;
};
