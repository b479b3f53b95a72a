// The autopilot's command line: defaults, every option, and the arguments
// it refuses with a line that says why.
#include "tools/autopilot/PilotOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The list holds the arguments alone, with no program name in front, so the defaults are parsed
// from a count of zero.
PilotOptions parse(std::vector<const char*> args) {
    return PilotOptions::parse(static_cast<int>(args.size()), args.data());
}

TEST(PilotOptionsTest, DefaultsPlaySixtyFramesPerSecondFourCatchesDeepTwentyMinutesPerLevel) {
    const PilotOptions options = parse({});
    EXPECT_TRUE(options.error.empty());
    EXPECT_EQ(options.framesPerSecond, 60);
    EXPECT_FALSE(options.realTime());
    // 20 minutes of 60 seconds at 60 frames per second: 72,000 frames.
    EXPECT_EQ(options.budget(), 60L * 20 * 60);
    EXPECT_EQ(options.searchDepth(), 4);
    EXPECT_TRUE(options.assets.empty());
    EXPECT_TRUE(options.shots.empty());
}

TEST(PilotOptionsTest, ReadsEveryOption) {
    const PilotOptions options =
        parse({"--assets", "share/klinkert", "--fps", "120", "--frame-budget", "5000", "--shots",
               "out", "--shot-every", "3", "--shots-per-level", "40", "--depth", "2"});
    ASSERT_TRUE(options.error.empty()) << options.error;
    EXPECT_EQ(options.assets, "share/klinkert");
    EXPECT_EQ(options.framesPerSecond, 120);
    // A budget given in frames is taken as it stands; the 120 frames per second do not scale it.
    EXPECT_EQ(options.budget(), 5000);
    EXPECT_EQ(options.shots, "out");
    EXPECT_EQ(options.shotEvery, 3);
    EXPECT_EQ(options.shotsPerLevel, 40);
    EXPECT_EQ(options.searchDepth(), 2);

    // No --depth is given here, so the search depth of 2 comes from the real-time mode itself,
    // against 4 by default.
    const PilotOptions wallClock = parse({"--real-time"});
    EXPECT_TRUE(wallClock.realTime());
    EXPECT_EQ(wallClock.budget(), 60L * 20 * 60) << "counted at 60 frames per second";
    EXPECT_EQ(wallClock.searchDepth(), 2) << "shallow, not to hold up the frames";
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(PilotOptionsTest, RefusesBadArgumentsSayingWhy) {
    // The text in says need only occur somewhere in the error, so a case may quote just the
    // telling part.
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    // The cases keep near neighbours apart: a missing value and an empty one get different
    // messages, a number with trailing text such as 60x is refused whole, and a depth of 7 is one
    // past the upper limit.
    const Case cases[] = {
        {{"--speed"}, "unknown argument: --speed"},
        {{"--fps"}, "--fps needs a value"},
        {{"--fps", "0"}, "--fps takes a whole number from 1"},
        {{"--fps", "60x"}, "--fps takes"},
        {{"--fps", "-5"}, "--fps takes"},
        {{"--frame-budget", "0"}, "--frame-budget takes"},
        {{"--shot-every", "0"}, "--shot-every takes a whole number from 1"},
        {{"--shots-per-level", "many"}, "--shots-per-level takes"},
        {{"--assets", ""}, "--assets needs a folder"},
        {{"--depth", "7"}, "--depth takes a whole number from 1 to 6"},
    };
    // Arguments wrongly accepted fail here too: their error would be empty, and no fragment is
    // found in an empty string.
    for (const Case& c : cases) {
        const std::string error = parse(c.args).error;
        EXPECT_NE(error.find(c.says), std::string::npos) << "'" << error << "'";
    }
}

} // namespace
