// The soak's judgement of resident memory on made-up runs: figures in KiB
// at the game's size, one a minute from the first. What a real program did
// is the soak's to show; this shows that the judgement tells a cache that
// fills and stops from a leak, even one too slow for the 5 % rule.
#include "SoakMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MemoryCase {
    const char* what;
    std::vector<long> settled;
    bool held;
};

// A run of `minutes` figures from `start`, growing by `perMinute` KiB and
// jittering by `jitter` KiB up and down in turn.
std::vector<long> Figures(int minutes, long start, long perMinute, long jitter = 0) {
    std::vector<long> figures;
    for (int i = 0; i < minutes; ++i) {
        figures.push_back(start + perMinute * i + (i % 2 == 0 ? jitter : -jitter));
    }
    return figures;
}

TEST(SoakMemory, HoldsForLevelMemoryAndFailsForGrowthThatGoesOn) {
    std::vector<long> cacheThatFills = Figures(15, 130000, 0);
    for (int i = 0; i < 5; ++i) {
        cacheThatFills[i] = 124000 + 1200 * i; // fills in the first five minutes
    }
    std::vector<long> lateStep = Figures(15, 130000, 0);
    lateStep.back() = 132000;
    const MemoryCase cases[] = {
        {"level", Figures(15, 130000, 0), true},
        {"level with jitter of half a percent", Figures(15, 130000, 0, 650), true},
        {"a cache that fills and stops", cacheThatFills, true},
        {"falling", Figures(15, 130000, -200), true},
        // 0.3 % a minute: 4.2 % over the run, within the first rule.
        {"a slow leak", Figures(15, 130000, 390), false},
        {"a fast leak", Figures(15, 130000, 1000), false},
        {"a step in the last minute", lateStep, false},
        {"too few figures", Figures(3, 130000, 0), false},
        {"a figure that could not be read", {130000, 130000, 0, 130000, 130000}, false},
    };
    for (const MemoryCase& c : cases) {
        EXPECT_EQ(SoakMemory::Held(c.settled), c.held) << c.what;
    }
}

} // namespace
