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
                              const std::string& display, const std::string& outputPath) {
    int out = open(outputPath.c_str(), O_WRONLY | O_TRUNC);
    if (out < 0 || chdir(workingDir.c_str()) != 0) {
        _exit(126);
    }
    dup2(out, STDOUT_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

} // namespace

ProgramProcess::ProgramProcess(const std::string& path, const std::string& workingDir,
                               const std::string& display)
    : mOutputPath(makeOutputFile()) {
    if (mOutputPath.empty()) {
        return;
    }
    mPid = fork();
    if (mPid == 0) {
        execProgram(path, workingDir, display, mOutputPath);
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

// Lines end in a line feed, whatever the program's system ends them with
// (a Windows program's text mode writes a carriage return before it).
std::string ProgramProcess::output() const {
    std::ifstream in(mOutputPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string lines = text.str();
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos;
         at = lines.find("\r\n", at)) {
        lines.erase(at, 1);
    }
    return lines;
}
