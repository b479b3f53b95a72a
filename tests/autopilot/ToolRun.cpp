/*
 * Forks a child that runs the program with its output sent to two files under /tmp, then polls
 * until it ends or the time is up. Because files take the output rather than pipes, a talkative
 * child cannot block on a full pipe while the parent only waits. The files are read and deleted
 * after the wait, and also when the fork failed.
 */
#include "ToolRun.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string temporaryFile() {
    char path[] = "/tmp/klinkert-tool-XXXXXX";
    // mkstemp writes the chosen name into the array itself, so it must be writable. Only the name
    // is kept, since the child opens the file again.
    const int fd = mkstemp(path);
    if (fd < 0) {
        return {};
    }
    close(fd);
    return path;
}

std::string readAndRemove(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    unlink(path.c_str());
    return text.str();
}

// Runs in the child only and leaves through _exit, so the stdio buffers copied from the parent are
// not flushed a second time. Status 126 means an output file could not be opened, 127 that execv
// failed.
[[noreturn]] void exec(const std::string& program, const std::vector<std::string>& args,
                       const std::string& display, const std::string& out, const std::string& err) {
    const int outFd = open(out.c_str(), O_WRONLY | O_TRUNC);
    const int errFd = open(err.c_str(), O_WRONLY | O_TRUNC);
    if (outFd < 0 || errFd < 0) {
        _exit(126);
    }
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

} // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& display, std::chrono::seconds timeout) {
    ToolRun run;
    const std::string out = temporaryFile();
    const std::string err = temporaryFile();
    if (out.empty() || err.empty()) {
        run.errors = "no temporary files for the output";
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        exec(program, args, display, out, err);
    }
    int raw = 0;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid > 0 && !ended && std::chrono::steady_clock::now() < deadline) {
        // With WNOHANG the result is 0 while the child still runs, which leads to another sleep.
        ended = waitpid(pid, &raw, WNOHANG) == pid;
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (pid > 0 && !ended) {
        kill(pid, SIGKILL);
        // Reaps the killed child, so no zombie stays behind; the status is left empty.
        waitpid(pid, &raw, 0);
    } else if (ended && WIFEXITED(raw)) {
        run.status = WEXITSTATUS(raw);
    }
    run.output = readAndRemove(out);
    run.errors = readAndRemove(err);
    return run;
}
