/*
 * Runs xdotool in a child process, once to press the key and once to release it, waiting each time
 * until the child has ended.
 */
#include "HeldKey.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

HeldKey::HeldKey(std::string display, std::string keyName)
    : mDisplay(std::move(display)), mKeyName(std::move(keyName)) {
    runXdotool("keydown");
}

HeldKey::~HeldKey() {
    runXdotool("keyup");
}

void HeldKey::runXdotool(const char* action) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", mDisplay.c_str(), 1);
        execlp("xdotool", "xdotool", action, mKeyName.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the parent's exit handlers.
        _exit(127);
    }
    if (pid > 0) {
        waitpid(pid, nullptr, 0);
    }
}
