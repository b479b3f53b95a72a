/*
 * Runs a program in a forked child whose standard output and standard error share one pipe, which
 * the parent reads to its end before collecting the exit status. The setters only record the
 * folder and the environment changes and return the object for chaining. They take effect in the
 * child alone, so the test process keeps its own. A command can be run again, and each run
 * replaces the output.
 */
#include "Command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

Command& Command::in(std::filesystem::path folder) {
    mFolder = std::move(folder);
    return *this;
}

Command& Command::with(std::string name, std::string value) {
    mEnvironment.emplace_back(std::move(name), std::move(value));
    return *this;
}

Command& Command::without(std::string name) {
    mUnset.push_back(std::move(name));
    return *this;
}

namespace {

[[noreturn]] void execChild(const std::vector<std::string>& argv,
                            const std::filesystem::path& folder,
                            const std::vector<std::pair<std::string, std::string>>& environment,
                            const std::vector<std::string>& unset, int outputFd) {
    dup2(outputFd, STDOUT_FILENO);
    dup2(outputFd, STDERR_FILENO);
    close(outputFd);
    // Changing folder comes before execvp, so a relative program path is resolved from the new
    // folder.
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        std::perror("chdir");
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(127);
    }
    for (const std::string& name : unset) {
        unsetenv(name.c_str());
    }
    // Set after the removals, so a name given to both ends up set. execvp then searches the PATH
    // set here.
    for (const auto& [name, value] : environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::perror(args[0]);
    _exit(127);
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            return text;
        }
    }
}

} // namespace

int Command::run() {
    mOutput.clear();
    int pipeFds[2];
    if (mArgv.empty() || pipe(pipeFds) != 0) {
        return -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        execChild(mArgv, mFolder, mEnvironment, mUnset, pipeFds[1]);
    }
    // While the parent holds this write end open, readAll would never see the end of the pipe.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return -1;
    }
    // Read before waiting: a child that fills the pipe blocks until someone reads, and would never
    // exit.
    mOutput = readAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0 || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

std::string Command::describe() const {
    std::string text = "$";
    for (const std::string& arg : mArgv) {
        text += " '" + arg + "'";
    }
    return text + "\n" + mOutput;
}
