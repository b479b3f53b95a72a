// Install test helper: runs a program from an argument vector (no shell, so
// no quoting), waits for it and keeps what it printed on standard output and
// standard error, interleaved as it came.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class Command {
public:
    explicit Command(std::vector<std::string> argv) : mArgv(std::move(argv)) {}

    // Runs the program in `folder` instead of the test's working folder.
    Command& in(std::filesystem::path folder);
    // Sets an environment variable for the program; the rest is inherited.
    Command& with(std::string name, std::string value);
    // Removes an environment variable for the program; `with` wins over it.
    Command& without(std::string name);

    // Runs the program to its end. Returns its exit status (0 to 255), or -1
    // when it could not be started or was ended by a signal.
    int run();
    const std::string& output() const { return mOutput; }
    // The command line and its output, for failure messages.
    std::string describe() const;

private:
    std::vector<std::string> mArgv;
    std::filesystem::path mFolder;
    std::vector<std::pair<std::string, std::string>> mEnvironment;
    std::vector<std::string> mUnset;
    std::string mOutput;
};
