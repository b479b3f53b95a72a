// klinkert_drive: plays a running Klinkert on the X display named by
// DISPLAY, for scripts/memcheck and scripts/soak. It answers the fullscreen
// question with No, plays, and quits with Escape; the script that started
// the program waits for its exit status.
//
//   klinkert_drive play SECONDS [PATIENCE]  a short game, the same moves again and again
//   klinkert_drive soak SECONDS PID [SEED]  random keys, sizes, minimising; memory figures
//
// PATIENCE is how long, in seconds, the box and the window may take to come
// (60 by default; a program under valgrind needs minutes). Exit status: 0
// when all went well, 1 when the soak's memory did not hold (see
// SoakMemory.h) or the program went away, 2 when no box or no window
// came, 64 on a bad command line.
#include "GameDriver.h"
#include "SoakMemory.h"
#include "SoakRun.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kUsage = 64;

int Usage() {
    std::cerr << "usage: klinkert_drive play SECONDS [PATIENCE]\n"
                 "       klinkert_drive soak SECONDS PID [SEED]\n";
    return kUsage;
}

bool StartGame(GameDriver& driver, std::chrono::seconds patience) {
    if (!driver.answerWindowed(patience)) {
        std::cerr << "klinkert_drive: no \"Fullscreen\" box\n";
        return false;
    }
    if (!driver.waitForGameWindow(patience)) {
        std::cerr << "klinkert_drive: no game window\n";
        return false;
    }
    return true;
}

int Play(GameDriver& driver, std::chrono::seconds duration, std::chrono::seconds patience) {
    if (!StartGame(driver, patience)) {
        return 2;
    }
    const Clock::time_point start = Clock::now();
    do {
        driver.playBriefly();
    } while (Clock::now() - start < duration);
    driver.quitWithEscape();
    return 0;
}

void Report(const SoakRun::Figures& f) {
    const double growth = SoakMemory::Growth(f.settledMemory);
    std::printf("runtime            %.0f s\n"
                "key presses        %d\n"
                "resizes            %d\n"
                "minimise/restore   %d\n"
                "resets seen        %d (ball back on the paddle by itself: lost or level cleared)\n"
                "memory at 1 min    %ld KiB\n"
                "memory at the end  %ld KiB (%+.2f %%)\n"
                "memory peak        %ld KiB\n"
                "memory settled     ",
                f.seconds, f.keyPresses, f.resizes, f.minimizes, f.resets, f.memoryAtOneMinute,
                f.memoryAtEnd, 100.0 * growth, f.memoryPeak);
    for (long kib : f.settledMemory) {
        std::printf(" %ld", kib);
    }
    std::printf(" KiB (at the game's size, each minute from the first)\n"
                "late growth        %+.2f %% (the last third's highest over the highest before)\n",
                100.0 * SoakMemory::LateGrowth(f.settledMemory));
    std::fflush(stdout);
}

int Soak(GameDriver& driver, std::chrono::seconds duration, pid_t program, unsigned seed) {
    if (!StartGame(driver, 60s)) {
        return 2;
    }
    SoakRun soak(driver, program, seed);
    const SoakRun::Figures figures = soak.Run(duration);
    Report(figures);
    if (figures.programGone) {
        std::cerr << "klinkert_drive: the program went away during the soak\n";
        return 1;
    }
    driver.quitWithEscape();
    if (!SoakMemory::Held(figures.settledMemory)) {
        std::cerr << "klinkert_drive: resident memory did not hold: it grew by "
                  << 100 * SoakMemory::kAllowedGrowth
                  << " % or more after the first minute, or by more than "
                  << 100 * SoakMemory::kAllowedLateGrowth << " % in the last third of the run\n";
        return 1;
    }
    return 0;
}

long Number(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 0 ? value : -1;
}

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (argc < 3 || display == nullptr) {
        return Usage();
    }
    const std::string mode = argv[1];
    const long seconds = Number(argv[2]);
    GameDriver driver(display);
    if (!driver.connected()) {
        std::cerr << "klinkert_drive: cannot open display " << display << "\n";
        return 2;
    }
    if (mode == "play" && seconds >= 0 && argc <= 4) {
        const long patience = argc == 4 ? Number(argv[3]) : 60;
        return patience < 0
                   ? Usage()
                   : Play(driver, std::chrono::seconds(seconds), std::chrono::seconds(patience));
    }
    if (mode == "soak" && seconds >= 0 && (argc == 4 || argc == 5)) {
        const long pid = Number(argv[3]);
        const long seed = argc == 5 ? Number(argv[4]) : 1;
        return pid <= 0 || seed < 0 ? Usage()
                                    : Soak(driver, std::chrono::seconds(seconds),
                                           static_cast<pid_t>(pid), static_cast<unsigned>(seed));
    }
    return Usage();
}
