// The game window's icon, which taskbars and window switchers show: the
// application icon as 64 x 64 pixels of 4 bytes (red, green, blue, alpha),
// top row first. The build makes the array from packaging/icons.
#pragma once

constexpr int kWindowIconSize = 64;
extern const unsigned char kWindowIconPixels[kWindowIconSize * kWindowIconSize * 4];
