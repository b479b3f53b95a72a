#include "ProgramProcess.h"

#include <csignal>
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
                              const std::string& display, const std::string& outputPath,
                              const std::string& errorsPath,
                              const std::vector<std::string>& arguments) {
    int out = open(outputPath.c_str(), O_WRONLY | O_TRUNC);
    int err = open(errorsPath.c_str(), O_WRONLY | O_TRUNC);
    if (out < 0 || err < 0 || chdir(workingDir.c_str()) != 0) {
        _exit(126);
    }
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProgramProcess::ProgramProcess(const std::string& path, const std::string& workingDir,
                               const std::string& display,
                               const std::vector<std::string>& arguments)
    : mOutputPath(makeOutputFile("stdout")), mErrorsPath(makeOutputFile("stderr")) {
    if (mOutputPath.empty() || mErrorsPath.empty()) {
        return;
    }
    mPid = fork();
    if (mPid == 0) {
        execProgram(path, workingDir, display, mOutputPath, mErrorsPath, arguments);
    }
}

ProgramProcess::~ProgramProcess() {
    if (running()) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    // What the program said on standard error goes on to the test's own, as
    // it did before the file took it, for the log of a failed test.
    if (!mErrorsPath.empty()) {
        std::cerr << errors() << std::flush;
    }
    for (const std::string& file : {mOutputPath, mErrorsPath}) {
        if (!file.empty()) {
            unlink(file.c_str());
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

std::optional<int> ProgramProcess::waitForExit(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!mReaped || !WIFEXITED(mRawStatus)) {
        return std::nullopt;
    }
    return WEXITSTATUS(mRawStatus);
}

std::string ProgramProcess::output() const {
    return readFile(mOutputPath);
}

std::string ProgramProcess::errors() const {
    return readFile(mErrorsPath);
}
