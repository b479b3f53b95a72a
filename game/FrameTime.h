// Game layer: how much play one frame accounts for, and in how many steps
// the ball covers it. Plain values only: no GL context, no window.
//
// The window measures each frame's time on a steady clock, but a frame can
// still be long: the process was stopped, the machine was busy, a window
// was dragged. A long frame is not fast-forwarded: the game plays at most
// kLongestFrame of it, the paddle, the ball and its trail alike. And the
// ball covers a frame in sub-steps, with the collision tests after each,
// so that it never advances more than its radius between two tests: it
// cannot pass through a brick or the paddle, whatever the frame time.
#pragma once

// The most play one frame accounts for, in seconds.
inline constexpr double kLongestFrame = 0.1;

// The seconds a frame of `measured` seconds accounts for: measured itself
// within [0, kLongestFrame], kLongestFrame for a longer frame and 0 for a
// negative one.
double BoundedFrameTime(double measured);

// The number of sub-steps, at least 1, that keep a ball moving at `speed`
// pixels per second from advancing more than `radius` pixels in one of
// them during `seconds`. 1 whenever speed * seconds <= radius: with the
// launch speed (about 364 px/s) and radius 12.5 that holds for every frame
// of up to 1/29 s, so frame rates of 30 and more play in a single step.
int BallSubSteps(float speed, float seconds, float radius);
