// Deterministic value noise for the texture tool: the same seed gives the
// same pictures on every machine and every run (no library random numbers,
// whose sequences differ between implementations).
#pragma once

#include <cstdint>

class Noise {
public:
    explicit Noise(std::uint32_t seed) : mSeed(seed) {}

    // A value in 0..1 for each integer lattice point.
    float Lattice(int x, int y) const;
    // Smoothly interpolated noise in 0..1; features are about 1 unit apart.
    float Smooth(float x, float y) const;
    // Octaves of Smooth, each twice as fine and half as strong; 0..1.
    float Fractal(float x, float y, int octaves) const;

private:
    std::uint32_t mSeed;
};
