// Test support: runs one of the tools (the autopilot, the benchmark) to its
// end on an X display, with arguments, Mesa's software renderer, and its
// standard output and standard error collected.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct ToolRun {
    std::optional<int> status; // exit status; none after a signal or the time-out
    std::string output;        // standard output
    std::string errors;        // standard error
};

// Runs the program and waits at most `timeout`, killing it then.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& display, std::chrono::seconds timeout);
