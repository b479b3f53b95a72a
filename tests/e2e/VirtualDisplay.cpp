/*
 * Runs an X server and, on request, a window manager as child processes, and learns the display's
 * name from the server itself. The constructor forks Xvfb with the write end of a pipe, reads the
 * chosen number from the other end, and only then starts the window manager, which needs that name
 * in DISPLAY. An empty mName marks a failed start, whichever step failed. The pid of a child not
 * yet reaped stays set, so the destructor can still end what did start, the window manager before
 * the server.
 */
#include "VirtualDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 20000;
constexpr auto kWindowManagerPatience = std::chrono::seconds(20);

[[noreturn]] void execXvfb(int displayFd, int width, int height,
                           const std::vector<std::string>& extra) {
    int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    // With -displayfd the server picks a free display number itself, so parallel tests do not
    // collide. The descriptor stays open across the exec because pipe() sets no close-on-exec
    // flag. -noreset keeps the server's state when its last client leaves, as each short xprop run
    // does.
    std::vector<std::string> args{
        "Xvfb",       "-displayfd", std::to_string(displayFd),
        "-screen",    "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten",  "tcp",        "-noreset",
        "+extension", "GLX"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    execvp("Xvfb", argv.data());
    // Reached only when the exec failed. _exit skips the exit handlers and stdio buffers copied
    // from the test process, and it closes the pipe, so the waiting parent sees end of file at
    // once.
    _exit(127);
}

} // namespace

std::string VirtualDisplay::windowManagerFromEnvironment() {
    const char* program = std::getenv("KLINKERT_TEST_WINDOW_MANAGER");
    return program ? program : "";
}

VirtualDisplay::VirtualDisplay(int width, int height, const std::string& windowManager,
                               const std::vector<std::string>& serverArguments) {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    mPid = fork();
    if (mPid == 0) {
        close(fds[0]);
        execXvfb(fds[1], width, height, serverArguments);
    }
    // The parent must drop its write end before reading, or a dead Xvfb would never show as end of
    // file and the read would last the whole timeout.
    close(fds[1]);
    if (mPid > 0) {
        mName = readDisplayNumber(fds[0]);
    }
    close(fds[0]);
    if (!mName.empty() && !windowManager.empty() && !startWindowManager(windowManager)) {
        mName.clear();
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (mWindowManagerPid > 0) {
        kill(mWindowManagerPid, SIGTERM);
        waitpid(mWindowManagerPid, nullptr, 0);
    }
    endServer();
}

void VirtualDisplay::endServer() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
        // Makes a second call do nothing: the destructor calls this again after an explicit
        // endServer(), when the old pid may belong to another process.
        mPid = -1;
    }
}

// Xvfb writes the number of the display it chose, then a line end, once it
// accepts connections.
std::string VirtualDisplay::readDisplayNumber(int fd) {
    std::string number;
    pollfd p{fd, POLLIN, 0};
    // The timeout starts afresh for each byte. "5" and a line end give ":5"; end of file before
    // any digit gives an empty string.
    while (poll(&p, 1, kStartTimeoutMs) > 0) {
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    return number.empty() ? std::string() : ":" + number;
}

bool VirtualDisplay::startWindowManager(const std::string& program) {
    mWindowManagerPid = fork();
    if (mWindowManagerPid == 0) {
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        setenv("DISPLAY", mName.c_str(), 1);
        execlp(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (mWindowManagerPid < 0) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kWindowManagerPatience;
    while (!windowManagerReady()) {
        // WNOHANG looks for an early exit without blocking. That call also reaps the child, so its
        // pid is forgotten here; on a timeout the pid is kept for the destructor.
        if (waitpid(mWindowManagerPid, nullptr, WNOHANG) == mWindowManagerPid) {
            mWindowManagerPid = -1;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A window manager that follows the desktop conventions (EWMH) names its
// check window on the root window once it has taken the screen over; from
// then on it manages every window that is mapped.
bool VirtualDisplay::windowManagerReady() {
    // The display name comes from Xvfb itself (":N"), so the command is safe.
    const std::string command =
        "xprop -display " + mName + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return false;
    }
    char line[256] = {};
    // xprop prints a line even when the property is missing, so the text "window id" has to be
    // looked for.
    const bool named = std::fgets(line, sizeof line, pipe) != nullptr &&
                       std::string(line).find("window id") != std::string::npos;
    pclose(pipe);
    return named;
}
