// A linear RGBA colour of the texture tool, each channel 0..1 (values
// outside that range are clamped only when a picture is written).
#pragma once

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    Color operator*(float k) const { return {r * k, g * k, b * k, a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a}; }

    // This colour with its RGB moved towards other by t (0 keeps it, 1 gives
    // other's RGB); the alpha stays.
    Color Mix(const Color& other, float t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};
