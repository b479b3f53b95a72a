// The program itself, started as a user would on its own virtual display:
// the fullscreen question, the windowed road with its two ways out, the
// refused fullscreen road, and the end of the game after the fourth level.
#include "GameSession.h"
#include "HeldKey.h"
#include "ScreenImage.h"

#include "tests/support/ShippedAssetsCopy.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr size_t kYes = 0;
constexpr size_t kNo = 1;
constexpr size_t kOk = 0;

const char* const kPumpCloseLines = "windowName: main\n"
                                    "killing main\n"
                                    "killed (size before: 1)\n"
                                    "GLBKrWindow::Destroy()\n"
                                    "destroy ~KrGLWindow()\n"
                                    "destroy ~KrWindow()\n"
                                    "killed (size after: 0)\n";

// Answers No and returns the game window once it has drawn a few frames.
std::optional<XWindowInfo> startWindowed(GameSession& session, const std::string& shotName) {
    if (!session.answerBox("Fullscreen", kNo)) {
        return std::nullopt;
    }
    auto window = session.waitForGameWindow();
    std::this_thread::sleep_for(1s);
    session.screenshot(shotName);
    return window;
}

TEST(ProgramTest, AnsweringNoGivesAWindowThatEscapeEnds) {
    GameSession session(1280, 1024);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.boxes().waitForBox("Fullscreen", GameSession::kPatience))
        << "the fullscreen question did not appear";
    session.screenshot("fullscreen-question");
    auto window = startWindowed(session, "windowed");
    ASSERT_TRUE(window) << "no window titled Klinkert!";
    // The window is made for a 1024 x 768 client area centred on the
    // screen, then given that outer size where it stands: a frame (under a
    // window manager) takes its share of it.
    const FrameExtents frame = session.desktop().frameExtents(window->id);
    EXPECT_EQ(window->width, 1024 - frame.left - frame.right);
    EXPECT_EQ(window->height, 768 - frame.top - frame.bottom);
    EXPECT_EQ(window->x - frame.left, (1280 - 1024) / 2);
    EXPECT_EQ(window->y - frame.top, (1024 - 768) / 2);
    EXPECT_TRUE(session.waitForFrame(*window)) << "no frame reached the screen";
    session.pressKeyIn(*window, "Escape");
    EXPECT_EQ(session.program().waitForExit(GameSession::kPatience), 1);
    EXPECT_NE(session.program().output().find(kPumpCloseLines), std::string::npos)
        << session.program().output();
}

TEST(ProgramTest, TheWindowManagersCloseRequestEndsWithStatusOne) {
    GameSession session(1280, 1024);
    ASSERT_TRUE(session.ready());
    auto window = startWindowed(session, "before-close");
    ASSERT_TRUE(window);
    session.desktop().requestClose(window->id);
    EXPECT_EQ(session.program().waitForExit(GameSession::kPatience), 1);
    EXPECT_NE(session.program().output().find(kPumpCloseLines), std::string::npos)
        << session.program().output();
}

// A 1024 x 768 virtual display offers exactly the mode the game asks for.
TEST(ProgramTest, AnsweringYesOnAFittingDisplayRunsFullscreen) {
    GameSession session(1024, 768);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.answerBox("Fullscreen", kYes));
    auto window = session.waitForGameWindow();
    ASSERT_TRUE(window);
    std::this_thread::sleep_for(1s);
    session.screenshot("fullscreen");
    EXPECT_EQ(window->x, 0);
    EXPECT_EQ(window->y, 0);
    EXPECT_EQ(window->width, 1024);
    EXPECT_EQ(window->height, 768);
    session.pressKeyIn(*window, "Escape");
    EXPECT_EQ(session.program().waitForExit(GameSession::kPatience), 1);
    EXPECT_NE(session.program().output().find(kPumpCloseLines), std::string::npos)
        << session.program().output();
}

// A 1280 x 1024 virtual display offers no 1024 x 768 mode.
TEST(ProgramTest, RefusedFullscreenModeFailsTheStartWithMinusOne) {
    GameSession session(1280, 1024);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.answerBox("Fullscreen", kYes));
    auto failBox = session.boxes().waitForBox("fail initwindow", GameSession::kPatience);
    ASSERT_TRUE(failBox) << "no \"fail initwindow\" box";
    session.screenshot("fail-initwindow");
    ASSERT_TRUE(session.boxes().press(*failBox, kOk));
    auto errorBox = session.boxes().waitForBox("Error", GameSession::kPatience);
    ASSERT_TRUE(errorBox) << "no \"Failed to start opengl\" box";
    session.screenshot("failed-to-start-opengl");
    ASSERT_TRUE(session.boxes().press(*errorBox, kOk));
    EXPECT_EQ(session.program().waitForExit(GameSession::kPatience), 255);
    EXPECT_FALSE(session.desktop().waitForWindow("Klinkert!", 0ms));
}

// Four levels of one brick each, in the middle third of the upper half:
// the ball launched from the paddle in the middle flies up and to the right
// and strikes it. A copy of the shipped shaders and textures beside them.
class FourShortLevels {
public:
    FourShortLevels() {
        for (const char* level : {"one", "two", "three", "four"}) {
            mFolder.Write(std::string("levels/") + level + ".lvl", "0 2 0\n");
        }
    }
    std::string Path() const { return mFolder.Path(); }

private:
    ShippedAssetsCopy mFolder;
};

// Space held all along launches the ball on every level as soon as it
// rests on the paddle. Clearing the fourth level ends the program with
// status 1, without the window's close road.
TEST(ProgramTest, ClearingTheFourthLevelEndsTheProgramWithStatusOne) {
    FourShortLevels levels;
    GameSession session(1280, 1024, GameSession::gameProgram(), levels.Path());
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.answerBox("Fullscreen", kNo));
    auto window = session.waitForGameWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(session.waitForFrame(*window));
    EXPECT_TRUE(session.program().running()) << "a level with a brick left is not cleared";
    session.desktop().movePointer(window->x + window->width / 2, window->y + window->height / 2);
    HeldKey space(session.display().name(), "space");
    const std::optional<int> status = session.program().waitForExit(GameSession::kPatience * 2);
    EXPECT_EQ(status, 1) << (session.program().running() ? "still running" : "ended otherwise")
                         << "\n"
                         << session.program().output();
    EXPECT_EQ(session.program().output().find("windowName: main"), std::string::npos)
        << "ended by the close road, not by the end of the game";
}

} // namespace
