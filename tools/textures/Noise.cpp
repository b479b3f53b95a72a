// Hash-based value noise.
#include "tools/textures/Noise.h"

#include <cmath>

namespace {

// Each step can be undone (the multipliers are odd), so different inputs never share a result.
// Zero stays zero, which is why Lattice adds a constant to y's.
std::uint32_t Hash(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Its slope is zero at 0 and 1, so neighbouring cells join without a crease.
float Fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

float Noise::Lattice(int x, int y) const {
    const std::uint32_t h = Hash(mSeed ^ Hash(static_cast<std::uint32_t>(x) ^
                                              Hash(static_cast<std::uint32_t>(y) + 0x9e3779b9U)));
    // 24 bits fit a float exactly, and both 0 and 1 can occur.
    return static_cast<float>(h & 0xffffffU) / static_cast<float>(0xffffffU);
}

float Noise::Smooth(float x, float y) const {
    // Unlike a cast, floor keeps the fraction in 0..1 below zero: -0.25 gives cell -1 and fraction
    // 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Fade(x - fx);
    const float ty = Fade(y - fy);
    const float top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
    const float bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

float Noise::Fractal(float x, float y, int octaves) const {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Smooth(x, y) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing restores 0..1. Needs at least one
    // octave.
    return sum / total;
}
