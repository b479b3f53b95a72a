// The real klinkert-editor on a private virtual display, driven as an
// author drives it: it opens a level (CR LF line ends), puts a brick with
// the keys and one with a click, empties a cell with a right click, saves
// with Ctrl+S, and the file holds exactly those changes, line ends kept;
// and its check of level files, as an author's script runs it.
//
// The program is the Linux build's, or the one KLINKERT_TEST_EDITOR names:
// scripts/windows --test names a launcher of the Windows build under Wine.
#include "tests/e2e/ProgramProcess.h"
#include "tests/e2e/ScreenImage.h"
#include "tests/e2e/VirtualDisplay.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 30s;

const std::string kLevel = "5 5 5 5 5 5 5 5 5 5 5 5 5 5 5\r\n"
                           "4 4 4 4 4 4 4 4 4 4 4 4 4 4 4\r\n"
                           "4 4 4 1 4 4 4 4 4 4 4 1 4 4 4\r\n"
                           "3 3 3 3 3 3 3 3 3 3 3 3 3 3 3\r\n"
                           "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2\r\n"
                           "0 0 2 2 2 2 0 0 0 2 2 2 2 0 0\r\n";
const std::string kEdited = "5 5 5 5 5 5 5 5 5 5 5 5 5 5 0\r\n"
                            "4 3 4 4 4 4 4 4 4 4 4 4 4 4 4\r\n"
                            "4 4 4 1 4 4 4 4 4 4 4 1 4 4 4\r\n"
                            "3 3 3 3 3 3 3 3 3 3 3 3 3 3 3\r\n"
                            "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2\r\n"
                            "3 0 2 2 2 2 0 0 0 2 2 2 2 0 0\r\n";

std::string EditorProgram() {
    const char* chosen = std::getenv("KLINKERT_TEST_EDITOR");
    return chosen && *chosen ? chosen : KLINKERT_BINARY_DIR "/editor/klinkert-editor";
}

template <class Condition> bool WaitFor(Condition condition) {
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// The editor's window, once its title names the level (and says whether
// it holds unsaved changes) and its first frame is on the screen.
std::optional<XWindowInfo> WaitForEditor(XDesktop& desktop, const std::string& display,
                                         const std::string& titleStart) {
    std::optional<XWindowInfo> found;
    WaitFor([&] {
        for (const XWindowInfo& window : desktop.topLevelWindows()) {
            if (window.name.starts_with(titleStart)) {
                found = window;
            }
        }
        if (!found) {
            return false;
        }
        const ScreenImage screen = ScreenImage::capture(display, "root");
        const Rgb c = screen.at(found->x + found->width / 2, found->y + found->height / 2);
        return c.r + c.g + c.b > 0;
    });
    return found;
}

TEST(EditorProgram, KeysAndClicksEditTheLevelAndCtrlSSavesExactlyThat) {
    VirtualDisplay display(1280, 1024);
    ASSERT_TRUE(display.started());
    XDesktop desktop(display.name());
    TempFolder folder;
    const std::string path = folder.Write("one.lvl", kLevel);
    ProgramProcess editor(EditorProgram(), folder.Path(), display.name(),
                          {"--assets", KLINKERT_SOURCE_DIR "/assets", "one.lvl"});
    std::optional<XWindowInfo> window = WaitForEditor(desktop, display.name(), "one.lvl - 15 x 6");
    ASSERT_TRUE(window) << editor.output();

    // 15 x 6 cells over the window's width and the upper half of its height
    // (1024 / 15 by 64 pixels in a 1024 x 768 window; under Wine, Windows'
    // frame takes its share); the pointer over the window gives it the
    // keyboard (no window manager: the focus follows it).
    const int rowHeight = window->height / 2 / 6;
    const auto cellX = [&](int column) {
        return window->x + column * window->width / 15 + window->width / 30;
    };
    const auto cellY = [&](int row) { return window->y + row * rowHeight + rowHeight / 2; };
    desktop.movePointer(window->x + window->width / 2, window->y + window->height * 3 / 4);
    for (const char* key : {"3", "Right", "Down", "space"}) {
        desktop.pressKey(key);
    }
    desktop.click(cellX(0), cellY(5));
    desktop.click(cellX(14), cellY(0), 3);
    ASSERT_TRUE(WaitForEditor(desktop, display.name(), "one.lvl * - 15 x 6 - tile 3"));
    desktop.pressKey("ctrl+s");
    ASSERT_TRUE(WaitFor([&] { return editor.output().find("saved: ") != std::string::npos; }))
        << editor.output();
    EXPECT_EQ(ReadWholeFile(path), kEdited);
    EXPECT_TRUE(WaitForEditor(desktop, display.name(), "one.lvl - 15 x 6 - tile 3"))
        << "the title no longer marks unsaved changes";

    desktop.pressKey("Escape");
    EXPECT_EQ(editor.waitForExit(kPatience), 0) << "nothing unsaved: no question";
}

// A brick walled in by solid ones fails the check with one line naming its
// cell; a shipped level passes, silently.
TEST(EditorProgram, TheCheckNamesABrickOutOfReachAndPassesAShippedLevel) {
    VirtualDisplay display(640, 480);
    ASSERT_TRUE(display.started());
    TempFolder folder;
    folder.Write("sealed.lvl", "1 2 1\n1 1 1\n0 0 0\n");
    ProgramProcess sealed(EditorProgram(), folder.Path(), display.name(),
                          {"--check", "sealed.lvl"});
    EXPECT_EQ(sealed.waitForExit(kPatience), 1);
    EXPECT_EQ(sealed.output(), "sealed.lvl: row 1, column 2: the ball can never reach "
                               "this brick, so the level can never be finished\n");

    ProgramProcess shipped(EditorProgram(), folder.Path(), display.name(),
                           {"--check", KLINKERT_SOURCE_DIR "/assets/levels/one.lvl"});
    EXPECT_EQ(shipped.waitForExit(kPatience), 0) << shipped.output();
    EXPECT_EQ(shipped.output(), "");
}

} // namespace
