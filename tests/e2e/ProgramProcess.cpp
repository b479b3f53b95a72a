#include "ProgramProcess.h"
#include "tests/support/WholeFile.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string makeOutputFile(const char* stream) {
    std::string path = std::string("/tmp/klinkert-e2e-") + stream + "-XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0) {
        return {};
    }
    close(fd);
    return path;
}

[[noreturn]] void execProgram(const std::string& path, const std::string& workingDir,
                              const std::string& display, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment,
                              const std::string& outputPath, const std::string& errorPath) {
    int out = open(outputPath.c_str(), O_WRONLY | O_TRUNC);
    int err = open(errorPath.c_str(), O_WRONLY | O_TRUNC);
    if (out < 0 || err < 0 || chdir(workingDir.c_str()) != 0) {
        _exit(126);
    }
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // As a terminal starts it: the signals that end a program at their
    // default action and none blocked, whatever the test runner was started
    // with (a shell running it in the background ignores SIGINT).
    for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        signal(signalNumber, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    for (const std::string& variable : environment) {
        const size_t equals = variable.find('=');
        setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
}

} // namespace

ProgramProcess::ProgramProcess(const std::string& path, const std::string& workingDir,
                               const std::string& display,
                               const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment)
    : mOutputPath(makeOutputFile("stdout")), mErrorPath(makeOutputFile("stderr")) {
    if (mOutputPath.empty() || mErrorPath.empty()) {
        return;
    }
    mPid = fork();
    if (mPid == 0) {
        execProgram(path, workingDir, display, arguments, environment, mOutputPath, mErrorPath);
    }
}

ProgramProcess::~ProgramProcess() {
    if (running()) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    // What the program said on standard error goes to the test's own, as if
    // the two had shared it: the test runner's log keeps it.
    const std::string said = mErrorPath.empty() ? std::string() : errors();
    std::fwrite(said.data(), 1, said.size(), stderr);
    for (const std::string& path : {mOutputPath, mErrorPath}) {
        if (!path.empty()) {
            unlink(path.c_str());
        }
    }
}

bool ProgramProcess::running() {
    if (mPid <= 0 || mReaped) {
        return false;
    }
    if (waitpid(mPid, &mRawStatus, WNOHANG) == mPid) {
        mReaped = true;
    }
    return !mReaped;
}

bool ProgramProcess::waitForEnd(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return mReaped;
}

std::optional<int> ProgramProcess::waitForExit(std::chrono::milliseconds timeout) {
    if (!waitForEnd(timeout) || !WIFEXITED(mRawStatus)) {
        return std::nullopt;
    }
    return WEXITSTATUS(mRawStatus);
}

std::optional<int> ProgramProcess::waitForSignal(std::chrono::milliseconds timeout) {
    if (!waitForEnd(timeout) || !WIFSIGNALED(mRawStatus)) {
        return std::nullopt;
    }
    return WTERMSIG(mRawStatus);
}

// Lines end in a line feed, whatever the program's system ends them with
// (a Windows program's text mode writes a carriage return before it).
std::string ProgramProcess::output() const {
    std::string lines = ReadWholeFile(mOutputPath);
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos;
         at = lines.find("\r\n", at)) {
        lines.erase(at, 1);
    }
    return lines;
}

std::string ProgramProcess::errors() const {
    return ReadWholeFile(mErrorPath);
}
