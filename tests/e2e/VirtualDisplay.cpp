#include "VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 20000;

[[noreturn]] void execXvfb(int displayFd, int width, int height) {
    int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    std::string fd = std::to_string(displayFd);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", "+extension", "GLX", static_cast<char*>(nullptr));
    _exit(127);
}

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    mPid = fork();
    if (mPid == 0) {
        close(fds[0]);
        execXvfb(fds[1], width, height);
    }
    close(fds[1]);
    if (mPid > 0) {
        mName = readDisplayNumber(fds[0]);
    }
    close(fds[0]);
}

VirtualDisplay::~VirtualDisplay() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
}

// Xvfb writes the number of the display it chose, then a line end, once it
// accepts connections.
std::string VirtualDisplay::readDisplayNumber(int fd) {
    std::string number;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, kStartTimeoutMs) > 0) {
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    return number.empty() ? std::string() : ":" + number;
}
