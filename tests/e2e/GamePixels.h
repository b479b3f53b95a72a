// End-to-end test helper: what the shipped pictures look like on screen, for
// tests that find the paddle and the ball in a capture of the game window.
// The paddle picture has red caps at both ends; nothing else in the game is
// that red (the trail is grey, the orange bricks stay in the upper half).
// The ball is yellow.
#pragma once

#include "ScreenImage.h"

#include <algorithm>

inline bool IsPaddleCap(Rgb p) {
    return p.r > 140 && p.g < 110 && p.b < 110;
}

inline bool IsBallYellow(Rgb p) {
    return p.r > 200 && p.g > 150 && p.b < 100;
}

// A range of columns or rows, empty until the first value is added.
struct Span {
    int first = -1, last = -1;
    bool found() const { return first >= 0; }
    void add(int v) {
        first = found() ? std::min(first, v) : v;
        last = std::max(last, v);
    }
    int middle() const { return (first + last) / 2; }
};
