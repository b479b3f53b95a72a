// Autopilot: reading the command line.
#include "tools/autopilot/PilotOptions.h"

#include <charconv>
#include <string_view>

namespace {

// A whole number from min up, and nothing else.
bool readNumber(std::string_view text, long min, long& value) {
    const char* end = text.data() + text.size();
    // from_chars skips no leading spaces, accepts no plus sign and reports a number too large for
    // long as a failure. It stops at the first character that is not part of the number: for "12x"
    // stop points at the x, not at end, so the text is refused.
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    // A refused text may still have changed value ("12x" leaves 12 in it), so callers use value
    // only after a true result.
    return failure == std::errc() && stop == end && !text.empty() && value >= min;
}

} // namespace

const char* PilotOptions::usage() {
    return "usage: klinkert_autopilot [options]\n"
           "Plays all levels of Klinkert by itself and ends with status 1 when the\n"
           "last one is cleared.\n"
           "  --assets DIR          run in DIR, which holds levels/, shaders/, textures/\n"
           "                        (default: the working folder)\n"
           "  --fps N               N frames per second of play, each exactly 1/N s of\n"
           "                        game time, as fast as they can be drawn (default 60)\n"
           "  --real-time           frames as the wall clock times them, as in the game\n"
           "  --frame-budget N      give up on a level after N frames\n"
           "                        (default: 20 minutes of play)\n"
           "  --shots DIR           write a picture of every 6th frame to DIR\n"
           "  --shot-every N        ... of every Nth frame instead\n"
           "  --shots-per-level N   at most N pictures of each level\n"
           "  --depth N             the pilot looks N catches ahead, 1 to 6 (default 4;\n"
           "                        2 with --real-time)\n"
           "  --help                this text\n"
           "Exit status: 1 all levels cleared; 2 gave up on a level; 3 the window was\n"
           "closed; 64 bad arguments; 66 no such assets folder; 255 OpenGL did not start.\n";
}

long PilotOptions::budget() const {
    if (frameBudget > 0) {
        return frameBudget;
    }
    // In real time framesPerSecond is 0 and would give a budget of no frames, so 60 stands in: 60
    // * 1200 = 72000 frames.
    const long rate = realTime() ? kDefaultFramesPerSecond : framesPerSecond;
    return rate * kDefaultBudgetSeconds;
}

int PilotOptions::searchDepth() const {
    if (depth > 0) {
        return depth;
    }
    return realTime() ? 2 : 4;
}

PilotOptions PilotOptions::parse(int argc, const char* const* argv) {
    PilotOptions options;
    // Returns a copy of the options as filled so far, with error set; parsing ends at the first
    // bad argument.
    auto fail = [&options](std::string text) {
        options.error = std::move(text);
        return options;
    };
    // Later options override earlier ones: "--fps 120 --real-time" ends with 0, the other order
    // with 120. --help does not end the loop, so a bad argument after it still sets error.
    for (int i = 0; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help") {
            options.help = true;
            continue;
        }
        if (name == "--real-time") {
            options.framesPerSecond = 0;
            continue;
        }
        // Names are checked before a value is taken, so an unknown last argument is reported as
        // unknown, not as lacking a value.
        const bool takesValue = name == "--assets" || name == "--fps" || name == "--frame-budget" ||
                                name == "--shots" || name == "--shot-every" ||
                                name == "--shots-per-level" || name == "--depth";
        if (!takesValue) {
            return fail("unknown argument: " + std::string(name));
        }
        if (i + 1 >= argc) {
            return fail(std::string(name) + " needs a value");
        }
        // The next argument is the value whatever it looks like: "--shots --help" names a folder
        // called --help.
        const std::string_view value = argv[++i];
        long number = 0;
        if (name == "--assets" || name == "--shots") {
            // An empty text already means "not given" in both fields, so it is refused as a value.
            if (value.empty()) {
                return fail(std::string(name) + " needs a folder");
            }
            (name == "--assets" ? options.assets : options.shots) = value;
        } else if (name == "--fps") {
            // The minimum of 1 keeps 0 free, because 0 frames per second stands for the wall
            // clock.
            if (!readNumber(value, 1, number) || number > 10000) {
                return fail("--fps takes a whole number from 1 to 10000: " + std::string(value));
            }
            options.framesPerSecond = static_cast<int>(number);
        } else if (name == "--depth") {
            if (!readNumber(value, 1, number) || number > 6) {
                return fail("--depth takes a whole number from 1 to 6: " + std::string(value));
            }
            options.depth = static_cast<int>(number);
        } else if (name == "--frame-budget") {
            if (!readNumber(value, 1, number)) {
                return fail("--frame-budget takes a whole number from 1: " + std::string(value));
            }
            options.frameBudget = number;
        } else {
            // Just --shot-every and --shots-per-level get here. 0 pictures per level means no
            // limit, while an interval must be at least 1. The upper bound keeps the later cast to
            // int within range.
            const long min = name == "--shot-every" ? 1 : 0;
            if (!readNumber(value, min, number) || number > 1000000) {
                return fail(std::string(name) + " takes a whole number from " +
                            std::to_string(min) + ": " + std::string(value));
            }
            (name == "--shot-every" ? options.shotEvery : options.shotsPerLevel) =
                static_cast<int>(number);
        }
    }
    return options;
}
