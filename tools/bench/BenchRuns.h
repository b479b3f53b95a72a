// Benchmark: the runs and their spread. Starts the benchmark (Benchmark.h)
// in a process of its own for each run, one after the other, reads the
// figures each prints, and prints one table of their minimum, median and
// maximum on standard output. With --bricks it then measures the load run
// again for walls of several sizes (the chosen level, and generated levels
// written into a private copy of the assets, which it removes afterwards)
// and prints a second table, one row per wall. A run that fails is
// reported on standard error and left out; with no run left the result is
// non-zero.
#pragma once

#include "tools/bench/Benchmark.h"

#include <map>
#include <string>
#include <vector>

class BenchRuns {
public:
    explicit BenchRuns(Benchmark::Options options) : mOptions(std::move(options)) {}

    // 0 after printing the table(s).
    int run();

private:
    // The figures of one set of runs, by name, one value per run.
    struct Figures {
        std::map<std::string, std::vector<double>> values;
        std::map<std::string, std::string> info;
        long runsDone = 0;
    };
    struct Wall {
        std::string label;
        int rows = 0; // 0: the level as shipped
        int columns = 0;
    };

    Figures runSet(const std::vector<std::string>& extra, const std::string& assets) const;
    bool runOnce(const std::vector<std::string>& extra, const std::string& assets,
                 Figures& figures) const;
    static void take(const std::string& line, Figures& figures);
    void printTable(const Figures& figures) const;
    bool measureWall(const Wall& wall, Figures& figures) const;
    void printBricksTable(const std::vector<std::pair<Wall, Figures>>& walls) const;

    Benchmark::Options mOptions;
};
