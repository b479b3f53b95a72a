// Process start: descriptors 0, 1 and 2 are open before the program opens
// anything.
//
// A program started with a standard stream closed (`klinkert >&-`) would
// hand that number to the first file or socket it opens: the X connection
// would become standard output, and the diagnostic lines would go into the
// X protocol stream. So before main, and before the program's static
// initialisers, every one of the three that is closed is opened on
// /dev/null (standard input for reading, the others for writing). Shared
// libraries' initialisers run earlier still; the ones the program loads
// open nothing. Descriptors that are open stay as they are: output to a
// full device fails the write and the stream drops what follows.
//
// Nothing calls this file; platform/CMakeLists.txt tells the linker to keep
// it in every program that links the platform.
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

bool IsOpen(int descriptor) {
    return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF;
}

// open() takes the lowest free number, which is `descriptor` itself while
// the ones below it are open; dup2 covers any other case.
void OpenOnNull(int descriptor) {
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != descriptor) {
        dup2(opened, descriptor);
        close(opened);
    }
}

} // namespace

extern "C" void KrOpenStandardDescriptors() {
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (!IsOpen(descriptor)) {
            OpenOnNull(descriptor);
        }
    }
}

// Priority 101, the first a program may use: before every static
// initialiser of default priority.
__attribute__((constructor(101))) static void OpenStandardDescriptorsAtStart() {
    KrOpenStandardDescriptors();
}
