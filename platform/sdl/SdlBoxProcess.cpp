// SDL backend: the processes that show a message box end with the program.
//
// PLATFORM: SDL shows a box through a process of its own: its X11 box forks
//   one, and where the display lacks the X core fonts it starts the
//   desktop's dialog program (zenity). Ended by a signal (SIGTERM, SIGINT,
//   SIGHUP, SIGKILL) while it waits for the answer, the program would leave
//   that process behind with its box on the screen. So while a box is shown,
//   every process forked from the program asks the kernel to kill it when
//   the program's thread ends (Linux's parent-death signal, which the dialog
//   program keeps across its exec). The program itself needs no signal
//   handler: it ends by the signal exactly as before, and the box goes with
//   it.
// LIMITATIONS: Linux only (prctl). Processes started by posix_spawn or vfork
//   pass no fork handler and are not bound; SDL forks.
// DEPENDENCIES: POSIX threads (pthread_atfork), Linux prctl.
#include "platform/sdl/SdlState.h"

#include <csignal>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform::sdl {
namespace {

// The program's process id while a box is shown, else 0. Only the thread
// that shows boxes writes it; a forked child reads its own copy.
pid_t boxShower = 0;

// Runs in each child right after fork.
void bindChildToProgram() {
    if (boxShower == 0) {
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != boxShower) {
        _exit(1); // the program ended before the binding was in place
    }
}

void installForkHandler() {
    static const bool installed = pthread_atfork(nullptr, nullptr, bindChildToProgram) == 0;
    (void)installed;
}

} // namespace

int showBoundToProgram(int (*show)(const SDL_MessageBoxData&), const SDL_MessageBoxData& data) {
    installForkHandler();
    boxShower = getpid();
    const int result = show(data);
    boxShower = 0;
    return result;
}

} // namespace platform::sdl
