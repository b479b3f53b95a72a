// Benchmark: the runs and their spread. Starts the benchmark (Benchmark.h)
// in a process of its own for each run, one after the other, reads the
// figures each prints, and prints one table of their minimum, median and
// maximum on standard output. A run that fails is reported on standard
// error and left out; with no run left the result is non-zero.
#pragma once

#include "tools/bench/Benchmark.h"

#include <map>
#include <string>
#include <vector>

class BenchRuns {
public:
    explicit BenchRuns(Benchmark::Options options) : mOptions(std::move(options)) {}

    // 0 after printing the table.
    int run();

private:
    bool runOnce();
    void take(const std::string& line);
    void printTable() const;

    Benchmark::Options mOptions;
    std::map<std::string, std::vector<double>> mFigures;
    std::map<std::string, std::string> mInfo;
    long mRunsDone = 0;
};
