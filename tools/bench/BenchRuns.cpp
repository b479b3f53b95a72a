// Benchmark: the runs, each in a process of its own, and the tables.
#include "tools/bench/BenchRuns.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

// Measures the program by starting it again as a child process for each run and reading the
// figures that the child prints. run() makes a full set and, when asked, load-only sets for
// several walls. runSet() repeats runOnce(), which passes the child's output line by line to
// take(); that files the values by name in one Figures. The print methods look those names up
// through the row tables and reduce the values with spreadOf().
extern char** environ;

namespace fs = std::filesystem;

namespace {

// figure is the lookup key into Figures::values and must match the printed name exactly; otherwise
// the table shows dashes.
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
    {"load_faults_per_frame", "load: page faults per frame", ""},
    {"play_fps", "real time: frames per second", "fps"},
    {"play_cpu_share", "real time: CPU, all threads", "% core"},
    {"play_process_cpu_ms", "real time: CPU per frame, all threads", "ms"},
    {"play_thread_cpu_ms", "real time: CPU per frame, main thread", "ms"},
    {"play_faults_per_frame", "real time: page faults per frame", ""},
    {"hidden_frames", "hidden: frames drawn", ""},
    {"hidden_cpu_share", "hidden: CPU, all threads", "% core"},
    {"hidden_thread_cpu_share", "hidden: CPU, main thread", "% core"},
    {"shown_again_frames", "shown again: frames in the first 0.5 s", ""},
    {"peak_rss_mib", "peak resident memory", "MiB"},
};

// The columns of the bricks table, from the load-only runs.
constexpr Row kBrickColumns[] = {
    {"thread_cpu_ms", "main thread", "ms/frame"},
    {"process_cpu_ms", "process", "ms/frame"},
    {"load_fps", "unpaced", "fps"},
    {"first_frame_ms", "start", "ms"},
    {"peak_rss_mib", "peak memory", "MiB"},
};

// The level files in the game's order; --level picks one.
constexpr const char* kLevelFiles[] = {"one.lvl", "two.lvl", "three.lvl", "four.lvl"};

// The reading is handed to another process, so it needs a clock that both share and that nobody
// sets; on Linux the steady clock is common to all processes since boot.
long long steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Spread {
    double min = 0.0;
    double median = 0.0;
    double max = 0.0;
};

// Sorts its own copy, so the caller's values keep their order. values must not be empty, which
// both callers check first. For 4, 1, 3, 2 the middle index is 2 and the median (2 + 3) / 2 = 2.5;
// for three values it is the second smallest.
Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
    return {values.front(), median, values.back()};
}

// A wall of rows x columns breakable bricks in the level file's text form,
// the colour codes 2 to 5 in turn.
std::string wallText(int rows, int columns) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            text += column ? " " : "";
            // Each row starts one code further on: with five columns, row 0 reads 2 3 4 5 2 and
            // row 1 reads 3 4 5 2 3.
            text += std::to_string(2 + (row + column) % 4);
        }
        text += '\n';
    }
    return text;
}

// A new private folder for a copy of the assets; empty on failure.
std::string makePrivateFolder() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "klinkert-bench-XXXXXX").string();
    // mkdtemp writes the final name over the six X's in the string's own buffer, so pattern holds
    // the real folder afterwards.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

int BenchRuns::run() {
    const Figures main = runSet({}, mOptions.assets);
    // One completed run is enough to go on; failed runs just leave fewer values behind each
    // median.
    if (main.runsDone == 0) {
        std::fprintf(stderr, "bench: no run completed\n");
        return 1;
    }
    printTable(main);
    if (!mOptions.bricks) {
        return 0;
    }
    // 0 rows marks the level as it stands in its file; measureWall() generates a wall for the
    // others.
    const Wall walls[] = {{"level " + std::to_string(mOptions.level), 0, 0},
                          {"10 x 15", 10, 15},
                          {"50 x 50", 50, 50},
                          {"100 x 100", 100, 100}};
    std::vector<std::pair<Wall, Figures>> measured;
    for (const Wall& wall : walls) {
        Figures figures;
        // This fails only when the assets cannot be copied. A wall whose runs all failed still
        // gets its row, filled with dashes.
        if (!measureWall(wall, figures)) {
            return 1;
        }
        measured.emplace_back(wall, std::move(figures));
    }
    printBricksTable(measured);
    return 0;
}

// The load-only runs of one wall: the chosen level as it is, or a
// generated one in its place in a private copy of the assets.
bool BenchRuns::measureWall(const Wall& wall, Figures& figures) const {
    if (wall.rows == 0) {
        figures = runSet({"--load-only"}, mOptions.assets);
        return true;
    }
    const std::string folder = makePrivateFolder();
    std::error_code error;
    if (!folder.empty()) {
        // With no folder given a run uses the working folder, so that is the one to copy.
        const fs::path assets =
            mOptions.assets.empty() ? fs::current_path() : fs::path(mOptions.assets);
        fs::copy(assets, folder, fs::copy_options::recursive, error);
    }
    if (folder.empty() || error) {
        std::fprintf(stderr, "bench: cannot copy the assets for a generated wall: %s\n",
                     error.message().c_str());
        return false;
    }
    // Levels count from 1 and the array from 0: level 3 picks three.lvl. The level must lie
    // between 1 and 4.
    const fs::path level = fs::path(folder) / "levels" / kLevelFiles[mOptions.level - 1];
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the first child reads it.
    std::ofstream(level, std::ios::trunc) << wallText(wall.rows, wall.columns);
    figures = runSet({"--load-only"}, folder);
    // Passing error keeps a failed removal from throwing; the figures count all the same.
    fs::remove_all(folder, error);
    return true;
}

BenchRuns::Figures BenchRuns::runSet(const std::vector<std::string>& extra,
                                     const std::string& assets) const {
    Figures figures;
    for (long run = 0; run < mOptions.runs; ++run) {
        // A failed run is not repeated, so runsDone can end up below the number asked for.
        if (runOnce(extra, assets, figures)) {
            ++figures.runsDone;
        }
    }
    return figures;
}

// One run in a new process of this program; its figures are kept when it
// ends with status 0.
bool BenchRuns::runOnce(const std::vector<std::string>& extra, const std::string& assets,
                        Figures& figures) const {
    // The /proc link leads to the running executable itself, so the child is the same program
    // wherever it was started from.
    std::vector<std::string> arguments = {"/proc/self/exe", "--one-run",
                                          "--frames",       std::to_string(mOptions.frames),
                                          "--warm-up",      std::to_string(mOptions.warmUp),
                                          "--level",        std::to_string(mOptions.level),
                                          "--seconds",      std::to_string(mOptions.seconds)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    if (!assets.empty()) {
        arguments.insert(arguments.end(), {"--assets", assets});
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: standard output becomes the pipe's write end,
    // and only then are the two original descriptors closed. Closing first would leave nothing to
    // duplicate.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // Read as late as possible, so that the preparations above do not count towards the start
    // time. It must still come before argv is built: argv points into the strings, and growing the
    // vector could move them.
    arguments.insert(arguments.end(), {"--started", std::to_string(steadyNanoseconds())});
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    // posix_spawn finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    // Passing environ gives the child the same environment variables as this process.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its write end before reading. While it stayed open, read() would
    // never report the end and the loop would hang after the child had finished.
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    // The output is drained before waitpid(): a child that filled the pipe would block, and
    // waiting for it first would never end.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    // spawned comes first because after a failed start child is no process to wait for.
    // posix_spawn returns its error code instead of setting errno. A child ended by a signal
    // counts as failed, like one with a status other than 0.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: a run failed\n");
        return false;
    }
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The lines are taken only after the status check, so a run that broke off adds no partial
        // figures.
        take(line, figures);
    }
    return true;
}

// "bench play_fps 59.9" appends 59.9 to the values of play_fps, and a line without a readable
// number is skipped. "bench-info scene ..." keeps the rest of the line as text, where a later run
// replaces an earlier one. Lines of other kinds are ignored.
void BenchRuns::take(const std::string& line, Figures& figures) {
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    if (kind == "bench") {
        double value = 0.0;
        if (words >> value) {
            figures.values[name].push_back(value);
        }
    } else if (kind == "bench-info") {
        std::string text;
        std::getline(words >> std::ws, text);
        figures.info[name] = text;
    }
}

void BenchRuns::printTable(const Figures& figures) const {
    auto info = [&figures](const char* name) {
        auto found = figures.info.find(name);
        return found == figures.info.end() ? std::string("unknown") : found->second;
    };
    std::printf("Klinkert benchmark: %s, %s; %ld runs; load run %ld frames after %ld, real-time "
                "and hidden play %.1f s each\n\n",
                info("renderer").c_str(), info("scene").c_str(), figures.runsDone, mOptions.frames,
                mOptions.warmUp, mOptions.seconds);
    std::printf("| %-58s | %9s | %9s | %9s | %-6s |\n", "measure", "min", "median", "max", "unit");
    // Each dash count is the column's width plus the two spaces around it, such as 58 + 2 = 60;
    // the two must change together.
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(60, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(8, '-').c_str());
    for (const Row& row : kRows) {
        auto found = figures.values.find(row.figure);
        if (found == figures.values.end() || found->second.empty()) {
            std::printf("| %-58s | %9s | %9s | %9s | %-6s |\n", row.label, "-", "-", "-", row.unit);
            continue;
        }
        const Spread spread = spreadOf(found->second);
        std::printf("| %-58s | %9.2f | %9.2f | %9.2f | %-6s |\n", row.label, spread.min,
                    spread.median, spread.max, row.unit);
    }
    // Brings the table out before the long wall runs start, even when the output goes to a file.
    std::fflush(stdout);
}

// One row per wall; each cell the median with the minimum and maximum.
void BenchRuns::printBricksTable(const std::vector<std::pair<Wall, Figures>>& walls) const {
    std::printf("\nBricks: the load run (%ld frames after %ld) with walls of several sizes; "
                "median (min-max) of %ld runs each\n\n",
                mOptions.frames, mOptions.warmUp, mOptions.runs);
    std::printf("| %-12s | %-7s |", "wall", "bricks");
    for (const Row& column : kBrickColumns) {
        const std::string head = std::string(column.label) + ", " + column.unit;
        std::printf(" %-24s |", head.c_str());
    }
    std::printf("\n|%s|%s|", std::string(14, '-').c_str(), std::string(9, '-').c_str());
    for (size_t i = 0; i < std::size(kBrickColumns); ++i) {
        std::printf("%s|", std::string(26, '-').c_str());
    }
    std::printf("\n");
    for (const auto& [wall, figures] : walls) {
        auto scene = figures.info.find("scene");
        std::string bricks = "-";
        if (scene != figures.info.end()) {
            const std::string& text = scene->second;
            // Takes the word after "with ". In "level 2 with 150 bricks" with is 8, the number
            // starts at 13 and the next space is at 16, so the length is 16 - 8 - 5 = 3. If no
            // space follows, substr stops at the end of the text.
            const size_t with = text.find("with ");
            bricks = with == std::string::npos
                         ? "-"
                         : text.substr(with + 5, text.find(' ', with + 5) - with - 5);
        }
        std::printf("| %-12s | %-7s |", wall.label.c_str(), bricks.c_str());
        for (const Row& column : kBrickColumns) {
            auto found = figures.values.find(column.figure);
            if (found == figures.values.end() || found->second.empty()) {
                std::printf(" %-24s |", "-");
                continue;
            }
            const Spread spread = spreadOf(found->second);
            char cell[64];
            // snprintf cuts the text to fit the buffer. The width of 24 below is only a minimum,
            // so a longer cell pushes its row out of line but stays whole.
            std::snprintf(cell, sizeof cell, "%.2f (%.2f-%.2f)", spread.median, spread.min,
                          spread.max);
            std::printf(" %-24s |", cell);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}
