// The game played as a user plays it, on a private virtual display: the
// picture after answering No, the paddle held to the right with D, Shift
// pressed and let go while D is held, the launch with the space bar, Escape; and a start that fails
// on a broken shader. Positions are read from screen captures of the game window and compared with
// where the game lays things out in a client area of that size (under a window manager the frame
// takes its share of 1024 x 768).
#include "GamePixels.h"
#include "GameSession.h"
#include "HeldKey.h"
#include "ScreenImage.h"

#include "tests/support/ShippedAssetsCopy.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr size_t kNo = 1;
constexpr size_t kOk = 0;

constexpr int kPaddleWidth = 100;
constexpr int kPaddleHeight = 20;
constexpr int kBallDiameter = 25;

// The ball seen on its own: once it has come to rest, the trail that
// followed it while it moved has faded from around it.
bool BallAtRest(const ScreenImage& image) {
    const BallBox ball = FindBall(image);
    return ball.rows.found() && ball.columns.last - ball.columns.first < kBallDiameter + 2;
}

// A capture with the times it began and ended: the frame it shows was on
// the screen at some moment in between.
struct TimedCapture {
    ScreenImage image;
    Clock::time_point before, after;
};

TimedCapture Capture(GameSession& session, const XWindowInfo& window) {
    const Clock::time_point before = Clock::now();
    ScreenImage image = ScreenImage::capture(session.display().name(), std::to_string(window.id));
    return {std::move(image), before, Clock::now()};
}

// Captures the window until `done` holds for a capture, or the patience is
// spent; the last capture. On a busy machine the frames come slowly, so
// everything that follows a key is waited for, never timed.
template <class Done>
TimedCapture CaptureUntil(GameSession& session, const XWindowInfo& window, Done done) {
    const Clock::time_point deadline = Clock::now() + GameSession::kPatience;
    TimedCapture capture = Capture(session, window);
    while (!done(capture.image) && Clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        capture = Capture(session, window);
    }
    return capture;
}

// Answers No and waits for the game window's first pictures (the paddle and
// the ball at rest on it), with the pointer over the window so that it has the
// keyboard. On a busy machine the first frames can take a while.
std::optional<XWindowInfo> StartWindowed(GameSession& session) {
    if (!session.answerBox("Fullscreen", kNo)) {
        return std::nullopt;
    }
    auto window = session.waitForGameWindow();
    if (!window) {
        return std::nullopt;
    }
    session.desktop().movePointer(window->x + window->width / 2, window->y + 100);
    CaptureUntil(session, *window, [&](const ScreenImage& image) {
        return PaddleSpan(image).found() && BallAtRest(image);
    });
    return window;
}

TEST(GamePlayTest, PaddleHeldRightWithDReachesTheEdgeAndEscapeEnds) {
    GameSession session(1280, 1024);
    ASSERT_TRUE(session.ready());
    auto window = StartWindowed(session);
    ASSERT_TRUE(window) << "no window titled Klinkert!";
    session.screenshot("game-start");

    const ScreenImage start = Capture(session, *window).image;
    const int width = window->width, height = window->height;
    ASSERT_EQ(start.width(), width);
    ASSERT_EQ(start.height(), height);
    // The wall of the first level fills the upper half, 15 columns by 6
    // rows: orange bricks along the top row, blue ones in the fifth.
    const int rowHeight = height / 2 / 6;
    for (int column = 0; column < 15; ++column) {
        const int x = (2 * column + 1) * width / 30;
        const Rgb top = start.at(x, rowHeight / 2);
        EXPECT_TRUE(top.r > 150 && top.g > 60 && top.g < 150 && top.b < 60) << "x " << x;
        const Rgb fifth = start.at(x, 4 * rowHeight + rowHeight / 2);
        EXPECT_GT(+fifth.b, fifth.r + 60) << "x " << x;
    }
    const Span paddle = PaddleSpan(start);
    const int paddleLeft = width / 2 - kPaddleWidth / 2;
    EXPECT_NEAR(paddle.first, paddleLeft, 3);
    EXPECT_NEAR(paddle.last, paddleLeft + kPaddleWidth - 1, 3);
    const BallBox ball = FindBall(start);
    ASSERT_TRUE(ball.rows.found()) << "no ball below the wall";
    EXPECT_NEAR((ball.columns.first + ball.columns.last) / 2.0, paddleLeft + kPaddleWidth / 2, 3.0);
    EXPECT_NEAR(ball.rows.last, height - kPaddleHeight - 1, 4) << "the ball rests on the paddle";

    {
        HeldKey d(session.display().name(), "d");
        const TimedCapture early = Capture(session, *window);
        const Span from = PaddleSpan(early.image);
        ASSERT_TRUE(from.found());
        const TimedCapture later = CaptureUntil(session, *window, [&](const ScreenImage& image) {
            return PaddleSpan(image).first > from.first + 20;
        });
        session.screenshot("game-holding-d");
        const Span to = PaddleSpan(later.image);
        ASSERT_GT(to.first, from.first + 20) << "D moves the paddle to the right";
        // However slow the frames, the game never accounts for more time
        // than has passed: 500 pixels per second at most, over the longest
        // the two pictures can lie apart.
        const double seconds = std::chrono::duration<double>(later.after - early.before).count();
        EXPECT_LE(to.first - from.first, 500.0 * seconds + 3.0) << "pixels in " << seconds << " s";

        const ScreenImage edge =
            CaptureUntil(session, *window, [&](const ScreenImage& image) {
                return PaddleSpan(image).last >= width - 4 && BallAtRest(image);
            }).image;
        session.screenshot("game-right-edge");
        EXPECT_NEAR(PaddleSpan(edge).first, width - kPaddleWidth, 3);
        EXPECT_NEAR(PaddleSpan(edge).last, width - 1, 3);
        const BallBox carried = FindBall(edge);
        EXPECT_NEAR((carried.columns.first + carried.columns.last) / 2.0, width - kPaddleWidth / 2,
                    3.0)
            << "the stuck ball rides centred on the paddle";
    }

    session.pressKeyIn(*window, "Escape");
    EXPECT_EQ(session.program().waitForExit(GameSession::kPatience), 1);
}

// Shift pressed while D is held does not stop the paddle, and once D and
// then Shift are let go the paddle stands: nothing is left held. A held A
// then moves it back, so the game was drawing frames all along.
TEST(GamePlayTest, ShiftDuringHeldDNeitherStopsThePaddleNorLeavesItRunning) {
    GameSession session(1280, 1024);
    ASSERT_TRUE(session.ready());
    auto window = StartWindowed(session);
    ASSERT_TRUE(window);
    const int width = window->width;
    const auto movedRightOf = [&](int x) {
        return [&, x](const ScreenImage& image) { return PaddleSpan(image).first > x + 20; };
    };
    {
        std::optional<HeldKey> d(std::in_place, session.display().name(), "d");
        const int start = PaddleSpan(Capture(session, *window).image).first;
        const int moving =
            PaddleSpan(CaptureUntil(session, *window, movedRightOf(start)).image).first;
        ASSERT_GT(moving, start + 20) << "D moves the paddle";
        HeldKey shift(session.display().name(), "shift");
        const int further =
            PaddleSpan(CaptureUntil(session, *window, movedRightOf(moving)).image).first;
        ASSERT_GT(further, moving + 20)
            << "pressing Shift while D is held does not stop the paddle";
        d.reset();
    }
    // Once the release has reached the game the paddle stands: two captures
    // a quarter of a second apart show it in one place, short of the wall
    // where a paddle left running ends.
    Span stopped = PaddleSpan(Capture(session, *window).image);
    for (const auto deadline = Clock::now() + GameSession::kPatience;
         Clock::now() < deadline && stopped.last < width - 4;) {
        std::this_thread::sleep_for(250ms);
        const Span now = PaddleSpan(Capture(session, *window).image);
        if (now.first == stopped.first) {
            break;
        }
        stopped = now;
    }
    ASSERT_LT(stopped.last, width - 4) << "the paddle ran on to the wall with no key held";
    // Frames go on meanwhile: a paddle left running would cross hundreds of
    // pixels in a second, a frame moves it 50 at the most.
    std::this_thread::sleep_for(1s);
    const Span still = PaddleSpan(Capture(session, *window).image);
    session.screenshot("game-d-and-shift-let-go");
    EXPECT_NEAR(still.first, stopped.first, 50) << "the paddle stays where D was let go";
    {
        HeldKey a(session.display().name(), "a");
        const Span back = PaddleSpan(CaptureUntil(session, *window, [&](const ScreenImage& image) {
                                         return PaddleSpan(image).first < still.first - 20;
                                     }).image);
        EXPECT_LT(back.first, still.first - 20) << "the game still answers the keys";
    }
    session.pressKeyIn(*window, "Escape");
    EXPECT_EQ(session.program().waitForExit(GameSession::kPatience), 1);
}

TEST(GamePlayTest, SpaceLaunchesTheBallUpward) {
    GameSession session(1280, 1024);
    ASSERT_TRUE(session.ready());
    auto window = StartWindowed(session);
    ASSERT_TRUE(window);
    const BallBox resting = FindBall(Capture(session, *window).image);
    ASSERT_TRUE(resting.rows.found());

    BallBox flying;
    {
        // Held as a finger holds it, until the ball is seen rising well clear
        // of the paddle: a press that falls between two frames is never read.
        HeldKey space(session.display().name(), "space");
        flying = FindBall(CaptureUntil(session, *window, [&](const ScreenImage& image) {
                              const BallBox ball = FindBall(image);
                              return !ball.rows.found() || ball.rows.last < resting.rows.last - 30;
                          }).image);
    }
    session.screenshot("game-launched");
    ASSERT_TRUE(flying.rows.found()) << "the ball left the lower half unseen";
    EXPECT_LT(flying.rows.last, resting.rows.last - 30) << "the ball rises";
    EXPECT_GT(flying.columns.first, resting.columns.first) << "launched up and to the right";

    session.desktop().requestClose(window->id);
    EXPECT_EQ(session.program().waitForExit(GameSession::kPatience), 1);
}

// A shader that does not compile fails the start: "Failed to start opengl"
// in the "Error" box, then exit status -1, never a window drawing without
// its program. The box is owned by the game window; where the platform
// cannot show such a box it answers 0 at once, and the program still ends
// with -1.
TEST(GamePlayTest, BrokenShaderFailsTheStartWithMinusOne) {
    ShippedAssetsCopy folder;
    folder.Write("shaders/fragment.frag", "#version 330 core\nnot a shader\n");

    VirtualDisplay display(1280, 1024);
    ASSERT_TRUE(display.started());
    XDesktop desktop(display.name());
    MessageBoxDriver boxes(desktop, display.name());
    ProgramProcess program(GameSession::gameProgram(), folder.Path(), display.name());
    ASSERT_TRUE(program.started());

    auto question = boxes.waitForBox("Fullscreen", GameSession::kPatience);
    ASSERT_TRUE(question);
    ASSERT_TRUE(boxes.press(*question, kNo));
    const Clock::time_point deadline = Clock::now() + GameSession::kPatience;
    while (program.running() && Clock::now() < deadline) {
        if (auto error = boxes.waitForBox("Error", 200ms)) {
            boxes.press(*error, kOk);
        }
    }
    EXPECT_EQ(program.waitForExit(GameSession::kPatience), 255) << program.output();
    EXPECT_NE(program.output().find("shader error: "), std::string::npos) << program.output();
}

} // namespace
