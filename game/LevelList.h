// Game layer: the levels in play order, as paths relative to the working
// folder (the assets folder). Clearing the last one ends the game.
#pragma once

#include <array>

inline constexpr unsigned int kLevelCount = 4;

inline constexpr std::array<const char*, kLevelCount> kLevelFiles = {
    "levels/one.lvl",
    "levels/two.lvl",
    "levels/three.lvl",
    "levels/four.lvl",
};
