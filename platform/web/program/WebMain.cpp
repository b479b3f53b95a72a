// Browser build: the page's entry around the program's own. The program's
// loop pauses in every swap (Asyncify), so the page's runtime cannot see the
// entry point return by itself; this says so, with the exit status, and the
// page shows that the game has ended.
#include <emscripten.h>

int klinkert_program_main();

int main() {
    int status = klinkert_program_main();
    emscripten_force_exit(status);
    return status;
}
