// Autopilot: the command line. Every option has a default, so the autopilot
// runs without any (in the folder that holds levels/, shaders/, textures/).
#pragma once

#include <string>

class PilotOptions {
public:
    // Frames per second of play when none is given: each frame then takes
    // exactly 1/60 s of game time, however long it really takes.
    static constexpr int kDefaultFramesPerSecond = 60;
    // The frame budget of a level when none is given, in seconds of play.
    static constexpr int kDefaultBudgetSeconds = 20 * 60;

    std::string assets;                            // folder to run in; empty: the working folder
    int framesPerSecond = kDefaultFramesPerSecond; // 0: the wall clock
    long frameBudget = 0;  // frames per level before giving up; 0: the default
    std::string shots;     // folder for pictures of frames; empty: none
    int shotEvery = 6;     // a picture every this many frames
    int shotsPerLevel = 0; // at most this many per level; 0: no limit
    int depth = 0;         // catches the pilot looks ahead; 0: the default
    bool help = false;

    // Reads the arguments after the program name. On a bad argument the
    // result has `error` set to a line that says what is wrong.
    static PilotOptions parse(int argc, const char* const* argv);
    static const char* usage();

    std::string error;

    bool realTime() const { return framesPerSecond == 0; }
    // The frame budget in frames: as given, or the default seconds of play.
    long budget() const;
    // The pilot's depth: as given, or 4 with a fixed frame time and 2 on the
    // wall clock, where a deep forecast would hold up the frames it times.
    int searchDepth() const;
};
