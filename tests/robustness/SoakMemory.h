// Robustness test helper: the soak's judgement of the program's resident
// memory, from figures taken at the game's own window size once the program
// has settled into it: after the first minute, every minute after that,
// and at the end.
//
// The memory holds when the end lies less than kAllowedGrowth above the
// figure after the first minute, and the growth has levelled off: no figure
// of the last third of the run lies more than kAllowedLateGrowth above the
// highest one before it. A bounded cache fills early and stops; a leak,
// however slow, goes on rising in the last third.
#pragma once

#include <cstddef>
#include <vector>

class SoakMemory {
public:
    static constexpr double kAllowedGrowth = 0.05;
    static constexpr double kAllowedLateGrowth = 0.01;
    // The figures a judgement needs: at least three minutes' worth.
    static constexpr std::size_t kFewestFigures = 4;

    SoakMemory() = delete;

    // Figures in KiB, in the order they were taken. Too few figures, or a
    // figure of 0 (the memory could not be read), never hold.
    static bool Held(const std::vector<long>& settled);

    // The end's growth over the first figure, as a fraction; 0 without
    // figures.
    static double Growth(const std::vector<long>& settled);

    // How far the highest figure of the last third lies above the highest
    // before it, as a fraction (negative when below); 0 with too few
    // figures.
    static double LateGrowth(const std::vector<long>& settled);
};
