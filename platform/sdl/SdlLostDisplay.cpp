// SDL backend: the end of the program when its connection to the X display
// is lost (the X server ended, or the program's client was killed with
// xkill).
//
// PLATFORM: Xlib, whose I/O error handler is called once a connection
//   breaks. Xlib's own handler ends the process with exit(), whose exit
//   handlers (SDL_Quit among them) then talk to the dead connection; SDL's
//   X11 shutdown can wait there for an event that never comes, at full CPU.
//   This handler ends the process at once instead, with _exit(), so that no
//   exit handler, static destructor or buffered stream touches the display.
//   The handler is process-wide: it covers every connection of the process,
//   SDL's and any the GL driver opens on its own. It never returns, so
//   Xlib's per-connection exit handler (XSetIOErrorExitHandler) is never
//   reached and needs no setting.
// LIMITATIONS: what standard output still held in its buffer is lost; the
//   game writes its lines with a flush, so that is nothing of the game's.
//   A display mode the program changed stays changed (nobody is left who
//   could ask the server to put the old one back).
// DEPENDENCIES: Xlib, POSIX (write, _exit).
#include "platform/sdl/SdlState.h"

#include <X11/Xlib.h>

#include <unistd.h>

namespace platform::sdl {
namespace {

// The status of every failed run of the program: its entry point returns -1
// when it cannot start, which the system reports as 255.
constexpr int kFailureStatus = 255;

[[noreturn]] int endOnLostDisplay(Display*) {
    // Only async-signal-safe calls here: Xlib may call this from any thread,
    // with its own locks held.
    static const char line[] = "platform: the connection to the display was lost\n";
    ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    (void)written; // nothing is left to tell of a failed write
    _exit(kFailureStatus);
}

} // namespace

void endProgramWhenDisplayIsLost() {
    XSetIOErrorHandler(endOnLostDisplay);
}

} // namespace platform::sdl
