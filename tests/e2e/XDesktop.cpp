/*
 * Looks at windows over one Xlib connection, held from constructor to destructor, and sends input
 * through separate tool processes. topLevelWindows() walks the root's children, lets clientOf()
 * find the program's window inside a frame, and keeps what describe() finds viewable; both waits
 * repeat that list until a name appears or is gone. Closing and restoring are client messages,
 * flushed at once because no later call is sure to push them out. Methods that query or message a
 * given window need connected() to be true, while managed() and topLevelWindows() also cope
 * without a connection.
 */
#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);

// Tests the condition before looking at the clock, so it runs at least once, even with a timeout
// of 0, and a condition already met returns without sleeping. The deadline is checked only between
// tests, so a slow one can overrun it.
template <class Predicate> bool pollUntil(std::chrono::milliseconds timeout, Predicate done) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

} // namespace

XDesktop::XDesktop(const std::string& display)
    : mDisplay(XOpenDisplay(display.c_str())), mDisplayName(display) {
}

XDesktop::~XDesktop() {
    if (mDisplay) {
        XCloseDisplay(mDisplay);
    }
}

std::string XDesktop::windowName(unsigned long window) {
    Atom utf8 = XInternAtom(mDisplay, "UTF8_STRING", False);
    Atom netName = XInternAtom(mDisplay, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, rest;
    unsigned char* data = nullptr;
    std::string name;
    // The length counts 32-bit units, so at most 4096 bytes are read. A missing property, or one
    // of a type other than UTF8_STRING, yields no text and leads to the WM_NAME fallback below.
    if (XGetWindowProperty(mDisplay, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &rest, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (name.empty()) {
        char* legacy = nullptr;
        if (XFetchName(mDisplay, window, &legacy) && legacy) {
            name = legacy;
            XFree(legacy);
        }
    }
    return name;
}

std::optional<XWindowInfo> XDesktop::describe(unsigned long window) {
    XWindowAttributes attributes;
    // IsViewable requires the window and all its ancestors to be mapped, so a window in an
    // unmapped frame is left out too. The call returns 0 for a window that has already gone.
    if (!XGetWindowAttributes(mDisplay, window, &attributes) ||
        attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    XWindowInfo info;
    info.id = window;
    info.name = windowName(window);
    Window child;
    // The attributes give a position relative to the parent, which is the frame under a window
    // manager. Translating the window's own 0, 0 gives root coordinates: a borderless frame at
    // 100, 50 with the client at 1, 20 in it gives 101, 70.
    XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), 0, 0, &info.x, &info.y,
                          &child);
    info.width = attributes.width;
    info.height = attributes.height;
    return info;
}

// The program's window in a top-level window: the window itself, or under a
// window manager the one in the frame that carries WM_STATE.
unsigned long XDesktop::clientOf(unsigned long window) {
    Atom state = XInternAtom(mDisplay, "WM_STATE", False);
    Atom type = None;
    int format;
    unsigned long count, rest;
    unsigned char* data = nullptr;
    // A length of 0 fetches no data; the returned type alone tells whether the property exists, as
    // it stays None otherwise.
    if (XGetWindowProperty(mDisplay, window, state, 0, 0, False, AnyPropertyType, &type, &format,
                           &count, &rest, &data) == Success) {
        XFree(data);
        if (type != None) {
            return window;
        }
    }
    Window root, parent, *children = nullptr;
    unsigned childCount = 0;
    unsigned long client = 0;
    if (XQueryTree(mDisplay, window, &root, &parent, &children, &childCount)) {
        // Searches depth first and stops at the first match. A tree without WM_STATE gives 0,
        // which makes topLevelWindows() skip windows that belong to no program, such as a
        // manager's helpers.
        for (unsigned i = 0; i < childCount && !client; ++i) {
            client = clientOf(children[i]);
        }
        XFree(children);
    }
    return client;
}

bool XDesktop::managed() {
    if (!mDisplay) {
        return false;
    }
    Atom check = XInternAtom(mDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count = 0, rest;
    unsigned char* data = nullptr;
    // Reading a missing property also returns Success, with no items, so the count has to be
    // checked as well.
    bool found = XGetWindowProperty(mDisplay, DefaultRootWindow(mDisplay), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &rest, &data) == Success &&
                 count == 1;
    XFree(data);
    return found;
}

FrameExtents XDesktop::frameExtents(unsigned long window) {
    FrameExtents extents;
    Atom frame = XInternAtom(mDisplay, "_NET_FRAME_EXTENTS", False);
    Atom type;
    int format;
    unsigned long count = 0, rest;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(mDisplay, window, frame, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &rest, &data) == Success &&
        count == 4) {
        // Xlib hands out format 32 items as C longs, even where a long has 64 bits. They come as
        // left, right, top, bottom, the order of FrameExtents: 1, 1, 20, 5 means a title side of
        // 20 and a lower edge of 5.
        const long* values = reinterpret_cast<const long*>(data);
        extents = {int(values[0]), int(values[1]), int(values[2]), int(values[3])};
    }
    XFree(data);
    return extents;
}

std::vector<XWindowInfo> XDesktop::topLevelWindows() {
    std::vector<XWindowInfo> windows;
    if (!mDisplay) {
        return windows;
    }
    // A window may vanish between the query and the look at it; ignore the
    // errors that this gives.
    auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XSync(mDisplay, False);
    const bool framed = managed();
    if (XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            // XQueryTree lists children from bottom to top, which gives the result its stacking
            // order.
            const unsigned long window = framed ? clientOf(children[i]) : children[i];
            if (auto info = window ? describe(window) : std::nullopt) {
                windows.push_back(*info);
            }
        }
        XFree(children);
    }
    // Errors arrive later than the requests that cause them. Waiting for the server here brings
    // them in while they are still ignored; Xlib's default handler would end the process.
    XSync(mDisplay, False);
    XSetErrorHandler(previous);
    return windows;
}

std::optional<XWindowInfo> XDesktop::waitForWindow(const std::string& name,
                                                   std::chrono::milliseconds timeout) {
    std::optional<XWindowInfo> found;
    pollUntil(timeout, [&] {
        // The loop does not stop at a match, so the topmost of several windows with the same name
        // wins.
        for (const auto& w : topLevelWindows()) {
            if (w.name == name) {
                found = w;
            }
        }
        return found.has_value();
    });
    return found;
}

bool XDesktop::waitForWindowGone(const std::string& name, std::chrono::milliseconds timeout) {
    return pollUntil(timeout, [&] {
        for (const auto& w : topLevelWindows()) {
            if (w.name == name) {
                return false;
            }
        }
        return true;
    });
}

void XDesktop::sendToRoot(const char* message, unsigned long window, long data0, long data1) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(mDisplay, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = data0;
    event.xclient.data.l[1] = data1;
    // The event goes to the root while its window field names the target. This mask reaches the
    // window manager, which listens there for substructure redirection.
    XSendEvent(mDisplay, DefaultRootWindow(mDisplay), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(mDisplay);
}

void XDesktop::requestClose(unsigned long window) {
    if (managed()) {
        constexpr long kFromAPager = 2;
        sendToRoot("_NET_CLOSE_WINDOW", window, CurrentTime, kFromAPager);
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window, whatever events
    // it selected.
    XSendEvent(mDisplay, window, False, NoEventMask, &event);
    XFlush(mDisplay);
}

void XDesktop::minimize(unsigned long window) {
    XIconifyWindow(mDisplay, window, DefaultScreen(mDisplay));
    XFlush(mDisplay);
}

void XDesktop::restore(unsigned long window) {
    constexpr long kFromAPager = 2;
    // Here the source comes first and the time second, the reverse of _NET_CLOSE_WINDOW.
    sendToRoot("_NET_ACTIVE_WINDOW", window, kFromAPager, CurrentTime);
}

void XDesktop::runTool(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", mDisplayName.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid > 0) {
        // Waiting keeps the tools in order: a pointer move has been sent before the click that
        // depends on it starts.
        waitpid(pid, nullptr, 0);
    }
}

void XDesktop::movePointer(int x, int y) {
    runTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

void XDesktop::click(int x, int y, int button) {
    // xdotool clicks wherever the pointer is, so it has to be moved first.
    movePointer(x, y);
    runTool({"xdotool", "click", std::to_string(button)});
}

void XDesktop::pressKey(const std::string& keyName) {
    runTool({"xdotool", "key", keyName});
}

bool XDesktop::screenshot(const std::string& path) {
    // An older file must go first, so that a readable file afterwards shows that this run wrote
    // it.
    unlink(path.c_str());
    runTool({"import", "-window", "root", path});
    return access(path.c_str(), R_OK) == 0;
}
