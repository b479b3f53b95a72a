// Process start: what the platform sets up before the program runs, so
// that its surroundings and its heap behave over a long run.
//
// Runs before main, and before the program's static initialisers (priority
// 101, the first a program may use). Shared libraries' initialisers run
// earlier still; the ones the program loads open nothing and allocate
// little. Nothing calls this file; platform/CMakeLists.txt tells the linker
// to keep it in every program of the desktop backend.
#include <malloc.h>

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

// ---- The standard descriptors ----
//
// A program started with a standard stream closed (`klinkert >&-`) would
// hand that number to the first file or socket it opens: the X connection
// would become standard output, and the diagnostic lines would go into the
// X protocol stream. So every one of descriptors 0, 1 and 2 that is closed
// is opened on /dev/null (standard input for reading, the others for
// writing). Descriptors that are open stay as they are: output to a full
// device fails the write and the stream drops what follows.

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

void OpenStandardDescriptors() {
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (!IsOpen(descriptor)) {
            OpenOnNull(descriptor);
        }
    }
}

// ---- Large blocks ----
//
// The C library's allocator maps blocks from 128 KiB up on their own and
// unmaps them when freed, but after the first such block is freed it raises
// that threshold to the block's size (up to 32 MiB), and blocks below it
// come from the heap from then on. The GL driver's buffers for the window
// (a few MiB, of a new size at every resize) are then carved from the heap
// among the level's bricks: the heap fragments, and a long game with many
// resizes keeps a growing share of it resident although what is in use
// stays the same. A fixed threshold of 2 MiB keeps those buffers out of the
// heap, so their memory goes back to the system as soon as they are freed;
// the driver's 1 MiB blocks, which it takes and frees several times a frame,
// stay in the heap, where reusing them costs nothing (mapped on their own,
// every frame would pay for fresh pages).
constexpr int kLargeBlockBytes = 2 * 1024 * 1024;

// ---- Free memory at the top of the heap ----
//
// Fixing the mapping threshold also fixes the trim threshold, which the
// allocator would otherwise raise along with it: free memory at the top of
// a heap (the main one, and the arenas of the driver's drawing threads)
// beyond 128 KiB goes back to the system at once. The driver frees its
// per-frame work at the end of every frame (more with more bricks), so each
// frame gave that memory back and faulted it in again, zeroed, in the next:
// dozens to hundreds of page faults a frame in the benchmark. 64 MiB is
// well above a frame's work even with 10,000 bricks (the benchmark's
// 100 x 100 wall then faults in no page a frame). It is a bound, not a
// reservation: what stays resident is memory the process has just used and
// uses again, so the peak does not grow by it, and a heap that was once
// larger still shrinks back to within 64 MiB of what is in use. Blocks of
// 2 MiB and more are mapped on their own (above) and never count towards it.
constexpr int kKeptFreeTopBytes = 64 * 1024 * 1024;

// The allocator grows a heap by what a request lacks plus this pad, one
// system call each time. 1 MiB (instead of 128 KiB) lets the heap reach a
// frame's working size in a few steps at start instead of dozens; pages of
// the pad that are never touched take no memory.
constexpr int kGrowthPadBytes = 1024 * 1024;

void KeepLargeBlocksOutOfTheHeap() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

void KeepTheFramesMemory() {
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTopBytes);
    mallopt(M_TOP_PAD, kGrowthPadBytes);
}

} // namespace

extern "C" void KrPlatformProcessStart() {
    OpenStandardDescriptors();
    KeepLargeBlocksOutOfTheHeap();
    KeepTheFramesMemory();
}

__attribute__((constructor(101))) static void ProcessStartBeforeMain() {
    KrPlatformProcessStart();
}
