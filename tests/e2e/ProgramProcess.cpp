#include "ProgramProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string makeOutputFile() {
    char path[] = "/tmp/klinkert-e2e-stdout-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) {
        return {};
    }
    close(fd);
    return path;
}

[[noreturn]] void execProgram(const std::string& path, const std::string& workingDir,
                              const std::string& display, const std::string& outputPath,
                              const std::vector<std::string>& arguments) {
    int out = open(outputPath.c_str(), O_WRONLY | O_TRUNC);
    if (out < 0 || chdir(workingDir.c_str()) != 0) {
        _exit(126);
    }
    dup2(out, STDOUT_FILENO);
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

} // namespace

ProgramProcess::ProgramProcess(const std::string& path, const std::string& workingDir,
                               const std::string& display,
                               const std::vector<std::string>& arguments)
    : mOutputPath(makeOutputFile()) {
    if (mOutputPath.empty()) {
        return;
    }
    mPid = fork();
    if (mPid == 0) {
        execProgram(path, workingDir, display, mOutputPath, arguments);
    }
}

ProgramProcess::~ProgramProcess() {
    if (running()) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    if (!mOutputPath.empty()) {
        unlink(mOutputPath.c_str());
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
    std::ifstream in(mOutputPath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
