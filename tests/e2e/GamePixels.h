// End-to-end test helper: what the shipped pictures look like on screen, for
// tests that find the paddle and the ball in a capture of the game window.
// The paddle picture has red caps at both ends; nothing else in the game is
// that red (the trail is grey, the orange bricks stay in the upper half).
// The ball is yellow; it is looked for only in the lower half.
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

// The paddle's row: the middle of the bottom 20 pixels (the paddle's
// height) of the capture, which is the game's client area.
inline Span PaddleSpan(const ScreenImage& image) {
    constexpr int kPaddleRowFromBottom = 20 / 2;
    Span span;
    const int row = image.height() - kPaddleRowFromBottom;
    for (int x = 0; x < image.width(); ++x) {
        if (IsPaddleCap(image.at(x, row))) {
            span.add(x);
        }
    }
    return span;
}

// The box of the ball's yellow below the wall (the wall holds yellowish
// bricks): its rows and its columns.
struct BallBox {
    Span columns, rows;
};

inline BallBox FindBall(const ScreenImage& image) {
    BallBox box;
    for (int y = image.height() / 2; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsBallYellow(image.at(x, y))) {
                box.columns.add(x);
                box.rows.add(y);
            }
        }
    }
    return box;
}
