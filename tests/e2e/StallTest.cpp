// A stall in mid-rally, as a window drag, a busy machine or a suspended
// laptop make one: the real program is stopped for two seconds while the
// ball rises under the wall, then goes on. The game resumes where it
// stood: the ball strikes the wall's bottom row and comes back down, and
// every row above that one is untouched; it does not jump through the wall
// into the top rows.
#include "BallWatch.h"
#include "GamePixels.h"
#include "GameSession.h"
#include "HeldKey.h"
#include "ScreenImage.h"

#include "tests/support/ShippedAssetsCopy.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr size_t kNo = 1;

// A wall without gaps: six full rows of 64 pixels over the upper half, 15
// bricks of 1024/15 pixels to a row, each row in its own colour.
constexpr int kRows = 6;
constexpr int kColumns = 15;
constexpr int kRowHeight = 64;
constexpr int kWallBottom = kRows * kRowHeight;

// The shipped assets with that wall as the first level.
class FullWallAssets {
public:
    FullWallAssets() {
        std::ostringstream wall;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                wall << (column ? " " : "") << 2 + row % 4;
            }
            wall << "\n";
        }
        mFolder.Write("levels/one.lvl", wall.str());
    }
    const std::string& Path() const { return mFolder.Path(); }

private:
    ShippedAssetsCopy mFolder;
};

// The centres of the bricks above the bottom row, where a broken brick
// shows the background instead.
std::vector<std::pair<int, int>> UpperBrickCenters() {
    std::vector<std::pair<int, int>> centers;
    for (int row = 0; row + 1 < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            centers.emplace_back((2 * column + 1) * 1024 / (2 * kColumns),
                                 row * kRowHeight + kRowHeight / 2);
        }
    }
    return centers;
}

bool SameColor(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60;
}

// The process state letter of /proc/<pid>/stat: 'T' once stopped.
char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() ? text[close + 2] : '?';
}

bool WaitUntilStopped(pid_t pid) {
    const Clock::time_point deadline = Clock::now() + GameSession::kPatience;
    while (ProcessState(pid) != 'T') {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Sends SIGCONT when it goes, so that a failed check never leaves the
// program stopped.
class Stall {
public:
    explicit Stall(pid_t pid) : mPid(pid) { kill(mPid, SIGSTOP); }
    ~Stall() { kill(mPid, SIGCONT); }
    Stall(const Stall&) = delete;
    Stall& operator=(const Stall&) = delete;

private:
    pid_t mPid;
};

class StallTest : public testing::Test {
protected:
    ScreenImage Capture() {
        return ScreenImage::capture(mSession.display().name(), std::to_string(mWindow.id));
    }

    // Answers No, waits for the window and for the ball resting on the
    // paddle, with the pointer over the window so that it has the keyboard.
    bool StartWindowed() {
        if (!mSession.ready() || !mSession.answerBox("Fullscreen", kNo)) {
            return false;
        }
        auto window = mSession.waitForGameWindow();
        if (!window) {
            return false;
        }
        mWindow = *window;
        mSession.desktop().movePointer(mWindow.x + mWindow.width / 2, mWindow.y + 100);
        return WaitFor([](const ScreenImage& image) {
            return BallWatch::Observe(image) == BallState::Resting;
        });
    }

    // Captures until `seen` holds for a capture; false after the patience.
    template <class Predicate> bool WaitFor(Predicate seen) {
        const Clock::time_point deadline = Clock::now() + GameSession::kPatience;
        do {
            mLast = Capture();
            if (mLast.width() > 0 && seen(mLast)) {
                return true;
            }
        } while (Clock::now() < deadline);
        return false;
    }

    FullWallAssets mAssets;
    GameSession mSession{1280, 1024, GameSession::gameProgram(), mAssets.Path()};
    XWindowInfo mWindow;
    ScreenImage mLast;
};

TEST_F(StallTest, TwoSecondsStoppedMidRallyTheBallDoesNotSkipThroughTheWall) {
    ASSERT_TRUE(StartWindowed()) << "no game window with the ball on the paddle\n"
                                 << mSession.program().output();
    const ScreenImage before = mLast;
    const int restingBottom = FindBall(before).rows.last;

    // Stopped as soon as the ball is seen rising, before the key is let go:
    // on a busy machine every moment counts to catch it under the wall.
    BallBox stood;
    std::optional<Stall> stall;
    {
        HeldKey space(mSession.display().name(), "space");
        ASSERT_TRUE(WaitFor([&](const ScreenImage& image) {
            stood = FindBall(image);
            return stood.rows.found() && stood.rows.last < restingBottom - 10;
        })) << "the ball was not launched";
        stall.emplace(mSession.program().pid());
    }
    ASSERT_TRUE(WaitUntilStopped(mSession.program().pid()));
    stood = FindBall(Capture());
    mSession.screenshot("stall-stopped");
    ASSERT_TRUE(stood.rows.found());
    ASSERT_GT(stood.rows.first, kWallBottom + 20) << "stopped too late: not under the wall";
    std::this_thread::sleep_for(2s);
    stall.reset();

    // Going on, the ball rises to the wall and comes back down past the
    // place where it stood.
    bool rose = false;
    const bool cameBack = WaitFor([&](const ScreenImage& image) {
        const BallBox ball = FindBall(image);
        rose = rose || !ball.rows.found() || ball.rows.first < stood.rows.first - 10;
        return rose && ball.rows.found() && ball.rows.first > stood.rows.first;
    });
    mSession.screenshot("stall-resumed");
    for (const auto& [x, y] : UpperBrickCenters()) {
        EXPECT_TRUE(SameColor(mLast.at(x, y), before.at(x, y)))
            << "the brick at (" << x << ", " << y << ") above the bottom row is gone";
    }
    EXPECT_TRUE(cameBack) << "the ball did not come back down from the wall";

    mSession.pressKeyIn(mWindow, "Escape");
    EXPECT_EQ(mSession.program().waitForExit(GameSession::kPatience), 1);
}

} // namespace
