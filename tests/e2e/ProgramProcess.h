// End-to-end test helper: runs a program as a user would start it, in a
// working folder of the test's choice, on a given X display, with its
// standard output and its standard error each collected in a file that the
// test can read at any time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class ProgramProcess {
public:
    // Starts `path` with `arguments` (none by default) in `workingDir`, with
    // DISPLAY set to `display`, Mesa's software renderer and the variables of
    // `environment` ("NAME=value" each). The rest of the environment is
    // inherited.
    ProgramProcess(const std::string& path, const std::string& workingDir,
                   const std::string& display, const std::vector<std::string>& arguments = {},
                   const std::vector<std::string>& environment = {});
    // Kills the program when it is still running, and passes what it wrote
    // on standard error on to the test's.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return mPid > 0; }
    pid_t pid() const { return mPid; }

    // Waits for the program to end and returns its exit status (0 to 255),
    // or nothing when it is still running after `timeout` or was ended by
    // a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // Waits for the program to end and returns the signal that ended it, or
    // nothing when it is still running after `timeout` or exited.
    std::optional<int> waitForSignal(std::chrono::milliseconds timeout);
    bool running();

    // Everything the program has written to standard output so far.
    std::string output() const;
    // Everything the program has written to standard error so far.
    std::string errors() const;

private:
    bool waitForEnd(std::chrono::milliseconds timeout);

    pid_t mPid = -1;
    bool mReaped = false;
    int mRawStatus = 0;
    std::string mOutputPath;
    std::string mErrorPath;
};
