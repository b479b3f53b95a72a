// SDL backend: the open-file dialog, which SDL2 does not offer.
//
// PLATFORM: the desktop's own dialog program, zenity (GNOME) or else kdialog
//   (KDE), started with an argument vector (no shell) and read from its
//   standard output.
// LIMITATIONS: without either program there is no dialog: the call fails.
//   Hooks and templates of the record are ignored; a name holding a line end
//   cannot be chosen.
// DEPENDENCIES: POSIX process spawning; zenity or kdialog at run time.
#include "platform/sdl/SdlState.h"

#include "platform/internal/Core.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::native {
namespace {

using Arguments = std::vector<std::string>;

struct Outcome {
    bool started = false;
    int status = -1;
    std::string output;
};

// Runs a program found on PATH and collects what it writes to standard output.
Outcome run(const Arguments& arguments) {
    Outcome outcome;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed == 0) {
        outcome.started = true;
        char chunk[4096];
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)) {
            outcome.output.append(chunk, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipeEnds[0]);
    return outcome;
}

// "*.png;*.jpg" as space-separated patterns; "*.*" (every file on Windows) as "*".
std::string patternsOf(const std::u16string& patterns) {
    std::string list = internal::toUtf8(patterns);
    std::string result;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        std::string pattern = list.substr(start, end == std::string::npos ? end : end - start);
        if (pattern == "*.*") {
            pattern = "*";
        }
        if (!pattern.empty()) {
            result += (result.empty() ? "" : " ") + pattern;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return result;
}

std::string folderArgument(const OpenFileRequest& request) {
    std::string folder = internal::toUtf8(request.initialFolder);
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

Arguments zenityArguments(const OpenFileRequest& request) {
    Arguments arguments{"zenity", "--file-selection", "--title=" + internal::toUtf8(request.title)};
    std::string folder = folderArgument(request);
    if (!folder.empty()) {
        arguments.push_back("--filename=" + folder);
    }
    if (request.multiple) {
        arguments.push_back("--multiple");
        arguments.push_back("--separator=\n");
    }
    for (const auto& [description, patterns] : request.filters) {
        arguments.push_back("--file-filter=" + internal::toUtf8(description) + " | " +
                            patternsOf(patterns));
    }
    return arguments;
}

Arguments kdialogArguments(const OpenFileRequest& request) {
    std::string folder = folderArgument(request);
    std::string filter;
    for (const auto& [description, patterns] : request.filters) {
        if (!filter.empty()) {
            filter += '\n';
        }
        filter += patternsOf(patterns);
        filter += '|';
        filter += internal::toUtf8(description);
    }
    Arguments arguments{"kdialog",
                        "--title",
                        internal::toUtf8(request.title),
                        "--getopenfilename",
                        folder.empty() ? "." : folder,
                        filter};
    if (request.multiple) {
        arguments.push_back("--multiple");
        arguments.push_back("--separate-output");
    }
    return arguments;
}

std::vector<std::u16string> pathsOf(const std::string& output) {
    std::vector<std::u16string> paths;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        std::string line = output.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty()) {
            paths.push_back(internal::toUtf16(line));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return paths;
}

} // namespace

std::optional<std::vector<std::u16string>> runOpenFileDialog(const OpenFileRequest& request) {
    for (const Arguments& arguments : {zenityArguments(request), kdialogArguments(request)}) {
        Outcome outcome = run(arguments);
        if (!outcome.started) {
            continue; // not installed: try the next desktop's dialog
        }
        std::vector<std::u16string> paths = pathsOf(outcome.output);
        if (outcome.status != 0 || paths.empty()) {
            return std::nullopt; // cancelled, or the dialog could not open
        }
        return paths;
    }
    return std::nullopt;
}

} // namespace platform::native
