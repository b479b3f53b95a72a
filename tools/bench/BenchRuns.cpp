// Benchmark: the runs, each in a process of its own, and the table.
#include "tools/bench/BenchRuns.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace {

struct Row {
    const char* figure; // the name a run prints
    const char* label;
    const char* unit;
};

// In the order printed.
constexpr Row kRows[] = {
    {"first_frame_ms", "start to first frame", "ms"},
    {"process_cpu_ms", "load: CPU per frame, all threads", "ms"},
    {"thread_cpu_ms", "load: CPU per frame, main thread", "ms"},
    {"handlers_median_ms", "load: display + update, median (main thread CPU)", "ms"},
    {"handlers_p99_ms", "load: display + update, 99th percentile (main thread CPU)", "ms"},
    {"load_fps", "load: frames per second (unpaced)", "fps"},
    {"play_fps", "real time: frames per second", "fps"},
    {"play_cpu_share", "real time: CPU, all threads", "% core"},
    {"play_process_cpu_ms", "real time: CPU per frame, all threads", "ms"},
    {"play_thread_cpu_ms", "real time: CPU per frame, main thread", "ms"},
    {"hidden_frames", "hidden: frames drawn", ""},
    {"hidden_cpu_share", "hidden: CPU, all threads", "% core"},
    {"hidden_thread_cpu_share", "hidden: CPU, main thread", "% core"},
    {"shown_again_frames", "shown again: frames in the first 0.5 s", ""},
    {"peak_rss_mib", "peak resident memory", "MiB"},
};

long long steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int BenchRuns::run() {
    for (long run = 0; run < mOptions.runs; ++run) {
        if (runOnce()) {
            ++mRunsDone;
        }
    }
    if (mRunsDone == 0) {
        std::fprintf(stderr, "bench: no run completed\n");
        return 1;
    }
    printTable();
    return 0;
}

// One run in a new process of this program; its figures are kept when it
// ends with status 0.
bool BenchRuns::runOnce() {
    std::vector<std::string> arguments = {"/proc/self/exe", "--one-run",
                                          "--frames",       std::to_string(mOptions.frames),
                                          "--warm-up",      std::to_string(mOptions.warmUp),
                                          "--level",        std::to_string(mOptions.level),
                                          "--seconds",      std::to_string(mOptions.seconds)};
    if (!mOptions.assets.empty()) {
        arguments.insert(arguments.end(), {"--assets", mOptions.assets});
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    arguments.insert(arguments.end(), {"--started", std::to_string(steadyNanoseconds())});
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: a run failed\n");
        return false;
    }
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        take(line);
    }
    return true;
}

void BenchRuns::take(const std::string& line) {
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    if (kind == "bench") {
        double value = 0.0;
        if (words >> value) {
            mFigures[name].push_back(value);
        }
    } else if (kind == "bench-info") {
        std::string text;
        std::getline(words >> std::ws, text);
        mInfo[name] = text;
    }
}

void BenchRuns::printTable() const {
    auto info = [this](const char* name) {
        auto found = mInfo.find(name);
        return found == mInfo.end() ? std::string("unknown") : found->second;
    };
    std::printf("Klinkert benchmark: %s, %s; %ld runs; load run %ld frames after %ld, real-time "
                "and hidden play %.1f s each\n\n",
                info("renderer").c_str(), info("scene").c_str(), mRunsDone, mOptions.frames,
                mOptions.warmUp, mOptions.seconds);
    std::printf("| %-58s | %9s | %9s | %9s | %-6s |\n", "measure", "min", "median", "max", "unit");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(60, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(8, '-').c_str());
    for (const Row& row : kRows) {
        auto found = mFigures.find(row.figure);
        if (found == mFigures.end() || found->second.empty()) {
            std::printf("| %-58s | %9s | %9s | %9s | %-6s |\n", row.label, "-", "-", "-", row.unit);
            continue;
        }
        std::vector<double> values = found->second;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        const double median =
            values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
        std::printf("| %-58s | %9.2f | %9.2f | %9.2f | %-6s |\n", row.label, values.front(), median,
                    values.back(), row.unit);
    }
    std::fflush(stdout);
}
