// Teardowns: parents and children tear each other down exactly once, a
// torn-down window receives no further message, and a second teardown (the
// destructor after Destroy) does nothing.
#include "TestWindows.h"

#include "framework/window/KrWindow.h"

#include <algorithm>

namespace {

using namespace platform;
namespace hl = platform::headless;

// Builds one or more windows, tears them down through Destroy, Escape or the end of a scope, and
// then checks the log lines, the manager's size and the headless platform's records. Tests that
// read the log call takeLines just before the step under test, which throws away the construction
// output. countOf compares whole lines, so it tells how often a teardown step ran but not in which
// order.
long countOf(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

TEST_F(WindowTest, ParentTakesItsChildrenDownOnce) {
    KrWindow parent("Parent", 400, 300, "parent");
    KrWindow left(&parent, 0, 0, 10, 10, "left");
    KrWindow right(&parent, 20, 0, 10, 10, "right");
    takeLines();
    parent.Destroy();
    std::vector<std::string> lines = takeLines();
    // This line carries no window name, so 3 stands for parent, left and right together.
    EXPECT_EQ(countOf(lines, "destroy ~KrWindow()"), 3);
    EXPECT_EQ(countOf(lines, "KrWindow::Destroy(parent)"), 1);
    EXPECT_EQ(countOf(lines, "KrWindow::Destroy(left)"), 1);
    EXPECT_EQ(countOf(lines, "KrWindow::Destroy(right)"), 1);
    // All three objects are still in scope here, so it was Destroy and not a destructor that
    // emptied the manager.
    EXPECT_EQ(KrWindowManager::GetSize(), 0);
}

TEST_F(WindowTest, ChildTakesItsParentAndSiblingsDownOnce) {
    KrWindow parent("Parent", 400, 300, "parent");
    KrWindow left(&parent, 0, 0, 10, 10, "left");
    KrWindow right(&parent, 20, 0, 10, 10, "right");
    takeLines();
    left.Destroy();
    std::vector<std::string> lines = takeLines();
    EXPECT_EQ(countOf(lines, "destroy ~KrWindow()"), 3);
    EXPECT_EQ(countOf(lines, "removing child window: left"), 1);
    // Only left is erased this way; the parent takes right down without it, or the count would be
    // 2.
    EXPECT_EQ(countOf(lines, "erasing child"), 1);
    EXPECT_EQ(countOf(lines, "KrWindow::Destroy(parent)"), 1);
    EXPECT_EQ(countOf(lines, "KrWindow::Destroy(right)"), 1);
    EXPECT_EQ(KrWindowManager::GetSize(), 0);
}

TEST_F(WindowTest, ClosingAPumpedChildEndsTheWholeFamily) {
    KrWindow parent("Parent", 400, 300, "a-parent");
    ASSERT_TRUE(parent.InitWindow());
    KrWindow child(&parent, 0, 0, 10, 10, "b-child");
    child.SetWindowStyle(WS_CHILD);
    ASSERT_TRUE(child.InitWindow());
    hl::keyDown(*child.GetHWND(), VK_ESCAPE);
    EXPECT_TRUE(pump()) << "the child took its parent along, so no window is left";
    EXPECT_EQ(KrWindowManager::GetSize(), 0);
}

TEST_F(WindowTest, RemovingAWindowThatIsNotAChildChangesNothing) {
    KrWindow parent("Parent", 400, 300, "parent");
    KrWindow child(&parent, 0, 0, 10, 10, "child");
    KrWindow stranger("Stranger", 10, 10, "stranger");
    takeLines();
    parent.RemoveChild(&stranger);
    EXPECT_EQ(takeLines(),
              (std::vector<std::string>{"removing child window: stranger", "child not found"}));
    // Finding the child now proves that the failed removal above left it in the parent's list.
    parent.RemoveChild(&child);
    EXPECT_EQ(takeLines(),
              (std::vector<std::string>{"removing child window: child", "erasing child"}));
}

TEST_F(WindowTest, NoMessageReachesATornDownWindow) {
    RecordingGLWindow window("main");
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    // Fetched before Escape because the input below is still sent to this handle once the window
    // object is torn down.
    HWND native = window.hwnd();
    hl::keyDown(native, VK_ESCAPE);
    ASSERT_TRUE(pump());
    // The native window outlives the teardown after Escape; its later input
    // gets default handling only.
    hl::keyUp(native, VK_ESCAPE);
    hl::keyDown(native, 'A');
    hl::resizeClient(native, 640, 480);
    hl::moveMouse(native, 530, 382);
    pump();
    EXPECT_FALSE(window.getKey('a'));
    EXPECT_EQ(window.GetWidth(), 1024);
    EXPECT_TRUE(window.resizes.size() == 1u) << "only glStart's resize";
    EXPECT_TRUE(window.mouseReports.empty());
}

TEST_F(WindowTest, DestructorAfterDestroyTearsDownNothingMore) {
    {
        RecordingGLWindow window("main");
        ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
        window.Destroy();
        // Drops the output of glStart and Destroy, so whatever is left after the scope comes from
        // the destructor alone.
        takeLines();
    }
    EXPECT_TRUE(takeLines().empty());
    EXPECT_EQ(hl::glRecord().liveContexts, 0);
    EXPECT_EQ(hl::glRecord().liveDeviceContexts, 0);
    EXPECT_EQ(hl::cursorCounter(), 0);
}

} // namespace
