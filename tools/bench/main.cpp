// Benchmark: see Benchmark.h for one run and BenchRuns.h for the spread.
#include "tools/bench/BenchRuns.h"
#include "tools/bench/Benchmark.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const auto entered = std::chrono::steady_clock::now();
    // Mesa's vertical sync off, unless the caller chose otherwise: the
    // swap's own pacing is what real-time play measures.
    setenv("vblank_mode", "0", 0);
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(Benchmark::usage(), stdout);
        return 0;
    }
    const Benchmark::Options options = Benchmark::parse(argc - 1, argv + 1);
    if (!options.error.empty()) {
        std::fprintf(stderr, "klinkert_bench: %s\n%s", options.error.c_str(), Benchmark::usage());
        return 64;
    }
    if (options.oneRun) {
        return Benchmark(options, entered).run();
    }
    return BenchRuns(options).run();
}
