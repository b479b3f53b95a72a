/*
 * Judges a run by two relative growths, overall and late, after turning away runs with too few or
 * unreadable figures.
 */
#include "SoakMemory.h"

#include <algorithm>

bool SoakMemory::Held(const std::vector<long>& settled) {
    if (settled.size() < kFewestFigures ||
        std::find(settled.begin(), settled.end(), 0) != settled.end()) {
        return false;
    }
    return Growth(settled) < kAllowedGrowth && LateGrowth(settled) <= kAllowedLateGrowth;
}

double SoakMemory::Growth(const std::vector<long>& settled) {
    if (settled.empty() || settled.front() <= 0) {
        return 0.0;
    }
    return double(settled.back() - settled.front()) / double(settled.front());
}

double SoakMemory::LateGrowth(const std::vector<long>& settled) {
    if (settled.size() < kFewestFigures) {
        return 0.0;
    }
    // The division rounds down: 4 figures leave 1 in the last third, 15 leave 5. With 15 figures
    // rising by 390 from 130000, 135460 is set against 133510, about 1.5 %.
    const auto lastThird = settled.end() - static_cast<std::ptrdiff_t>(settled.size() / 3);
    const long highestBefore = *std::max_element(settled.begin(), lastThird);
    const long highestLate = *std::max_element(lastThird, settled.end());
    return highestBefore > 0 ? double(highestLate - highestBefore) / double(highestBefore) : 0.0;
}
