// Window services: the class table, creation and its messages, the user
// pointer, geometry with and without a frame, child windows, focus, size
// changes, the title and the background erase.
#include "RecordingWindows.h"

namespace platform::testing {
namespace {

using Windows = RecordingWindows;
using ::testing::ElementsAre;

// Checks what the window calls return and which messages reach the window procedure, in what order
// and when. The tests lean on the RecordingWindows fixture: makeWindow creates a window, received
// holds what arrived, and a test clears it after its setup so that the list starts at the step
// under test. Direct calls such as MoveWindow and SetFocus are checked without pumping the queue,
// while user actions played through the headless functions are checked after pumpAll. Where
// received is indexed, its length is asserted first, since a shorter list would be read past its
// end.
TEST_F(Windows, ClassTableCopiesTheRecordAndKeysItByNameIgnoringCase) {
    std::u16string name = u"Klinkert!";
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = &procedure;
    windowClass.lpszClassName = name.c_str();
    EXPECT_NE(RegisterClassExW(&windowClass), 0);
    // Overwrites the string the record pointed at. A table that had kept the pointer instead of
    // the text would now lose the old name and find the class under "changed", which the two
    // creations below rule out.
    name = u"changed";
    windowClass.lpszClassName = u"KLINKERT!";
    EXPECT_EQ(RegisterClassExW(&windowClass), 0) << "the same name registered twice";

    HWND window = CreateWindowExW(0, u"klinkert!", u"t", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(CreateWindowExW(0, u"changed", u"t", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
}

TEST_F(Windows, RegistrationNeedsNameAndProcedure) {
    // Each record lacks exactly one of the two required fields, so each refusal has a single
    // cause.
    WNDCLASSEXW noProcedure{};
    noProcedure.lpszClassName = u"x";
    WNDCLASSEXW noName{};
    noName.lpfnWndProc = &procedure;
    EXPECT_EQ(RegisterClassExW(&noProcedure), 0);
    EXPECT_EQ(RegisterClassExW(&noName), 0);
    EXPECT_EQ(RegisterClassExW(nullptr), 0);
}

TEST_F(Windows, CreationSendsCreateBeforeReturningThenSizeAndMove) {
    HWND window = makeWindow(30, 40, 200, 100, WS_POPUP);
    ASSERT_NE(window, nullptr);
    ASSERT_THAT(messages(), ElementsAre(WM_CREATE, WM_SIZE, WM_MOVE));
    EXPECT_EQ(received[0].hwnd, window);
    // WM_SIZE packs the client width into the low word and the height into the high word. A popup
    // has no frame, so the client size equals the requested 200 x 100.
    EXPECT_EQ(LOWORD(received[1].lParam), 200);
    EXPECT_EQ(HIWORD(received[1].lParam), 100);
    EXPECT_EQ(GET_X_LPARAM(received[2].lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(received[2].lParam), 40);
}

TEST_F(Windows, CreateRecordCarriesTheParameterAndTheRequest) {
    struct Seen {
        void* param;
        int x, y, cx, cy;
        std::u16string name, className;
    };
    // Static because a static member function of a local class cannot reach the automatic
    // variables of the test. The names are strings rather than pointers, so they are copied while
    // WM_CREATE is handled and do not depend on the create record outliving it.
    static Seen seen;
    struct Local {
        static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_CREATE) {
                const auto* c = reinterpret_cast<const CREATESTRUCTW*>(lParam);
                seen = {c->lpCreateParams, c->x, c->y, c->cx, c->cy, c->lpszName, c->lpszClass};
                // Stores the creation parameter from inside WM_CREATE, the usual way to tie an
                // object to its window. The handle must therefore already accept user data before
                // CreateWindowExW has returned.
                SetWindowLongPtrW(hwnd, GWL_USERDATA,
                                  reinterpret_cast<LONG_PTR>(c->lpCreateParams));
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    };
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = &Local::procedure;
    windowClass.lpszClassName = u"Creating";
    RegisterClassExW(&windowClass);
    int object = 0;
    HWND window = CreateWindowExW(0, u"creating", u"title", WS_POPUP, 1, 2, 3, 4, nullptr, nullptr,
                                  nullptr, &object);
    EXPECT_EQ(seen.param, &object);
    EXPECT_EQ(seen.x, 1);
    EXPECT_EQ(seen.y, 2);
    EXPECT_EQ(seen.cx, 3);
    EXPECT_EQ(seen.cy, 4);
    EXPECT_EQ(seen.name, u"title");
    // The window was requested as "creating"; the record carries the spelling from the
    // registration.
    EXPECT_EQ(seen.className, u"Creating");
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_USERDATA), reinterpret_cast<LONG_PTR>(&object));
}

TEST_F(Windows, TitleChangesReachTheNativeWindowOfALiveWindowOnly) {
    HWND window = makeWindow(30, 40, 200, 100, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SetWindowTextW(window, u"level one.lvl *"));
    EXPECT_EQ(headless::windowTitle(window), "level one.lvl *");
    // A null title is accepted and clears the text, whereas the call after DestroyWindow fails
    // because of the stale handle.
    EXPECT_TRUE(SetWindowTextW(window, nullptr));
    EXPECT_EQ(headless::windowTitle(window), "");
    DestroyWindow(window);
    EXPECT_FALSE(SetWindowTextW(window, u"gone"));
}

TEST_F(Windows, ProcedureRefusingCreateMeansNoWindow) {
    createAnswer = -1;
    EXPECT_EQ(makeWindow(), nullptr);
    // An answer of -1 to WM_CREATE stops the creation: no WM_SIZE or WM_MOVE follows, but the
    // procedure still gets both destruction messages, so whatever it set up by then can be
    // released.
    EXPECT_THAT(messages(), ElementsAre(WM_CREATE, WM_DESTROY, WM_NCDESTROY));
}

TEST_F(Windows, ChildNeedsALiveParent) {
    EXPECT_EQ(makeWindow(0, 0, 10, 10, WS_CHILD, nullptr), nullptr);
    HWND parent = makeWindow();
    DestroyWindow(parent);
    // A destroyed parent's handle is not null, so this needs a check that the window still lives,
    // not just a null check.
    EXPECT_EQ(makeWindow(0, 0, 10, 10, WS_CHILD, parent), nullptr);
}

TEST_F(Windows, UserPointerIsPointerSizedAndRefusedOnStaleHandles) {
    HWND window = makeWindow();
    int object = 0;
    auto pointer = reinterpret_cast<LONG_PTR>(&object);
    // The call returns the value it replaces: 0 on a fresh window, then the pointer when it is
    // reset to 0 below.
    EXPECT_EQ(SetWindowLongPtrW(window, GWL_USERDATA, pointer), 0);
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_USERDATA), pointer);
    EXPECT_EQ(SetWindowLongPtrW(window, GWL_USERDATA, 0), pointer);
    EXPECT_EQ(GetWindowLongPtrW(window, -4), 0) << "only the user pointer is kept";
    DestroyWindow(window);
    // The pointer was cleared before the window was destroyed, so a live window would answer 0
    // here as well. The read that follows shows that nothing was stored.
    EXPECT_EQ(SetWindowLongPtrW(window, GWL_USERDATA, pointer), 0);
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_USERDATA), 0);
}

TEST_F(Windows, DesktopIsThePrimaryScreen) {
    headless::setDesktopSize(1920, 1080);
    RECT desktop{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    EXPECT_EQ(desktop.right, 1920);
    EXPECT_EQ(desktop.bottom, 1080);
    // A top-level window reports no parent, not the desktop window.
    EXPECT_EQ(GetParent(makeWindow()), nullptr);
}

TEST_F(Windows, FramedGeometryFollowsTheDesktopFrame) {
    // The insets run left, top, right, bottom. A client area of 1024 x 768 thus grows to 4 + 1024
    // + 8 = 1036 wide and 27 + 768 + 8 = 803 high, the outer size passed to MoveWindow below.
    headless::setFrameInsets({4, 27, 8, 8});
    RECT outer{0, 0, 1024, 768};
    ASSERT_TRUE(AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, false));
    EXPECT_EQ(outer.left, -4);
    EXPECT_EQ(outer.top, -27);
    EXPECT_EQ(outer.right, 1032);
    EXPECT_EQ(outer.bottom, 776);
    RECT popup{0, 0, 1024, 768};
    AdjustWindowRect(&popup, WS_POPUP, false);
    EXPECT_EQ(popup.right - popup.left, 1024) << "a popup has no frame";

    // Here 1024 x 768 is the outer size, which leaves a client area of 1012 x 733 inside the
    // frame. The move below enlarges it to 1024 x 768.
    HWND window = makeWindow(448, 156, 1024, 768);
    received.clear();
    ASSERT_TRUE(MoveWindow(window, 448, 156, 1036, 803, true));
    // Only the size changed: one WM_SIZE with the client size, at once.
    ASSERT_THAT(messages(), ElementsAre(WM_SIZE));
    EXPECT_EQ(LOWORD(received[0].lParam), 1024);
    EXPECT_EQ(HIWORD(received[0].lParam), 768);
    RECT rect{}, client{};
    GetWindowRect(window, &rect);
    GetClientRect(window, &client);
    EXPECT_EQ(rect.left, 448);
    EXPECT_EQ(rect.right, 448 + 1036);
    EXPECT_EQ(client.right, 1024);
    EXPECT_EQ(client.bottom, 768);
}

TEST_F(Windows, MoveSendsMoveAndSizeForWhatChanged) {
    HWND window = makeWindow(10, 10, 100, 100, WS_POPUP);
    received.clear();
    MoveWindow(window, 20, 30, 100, 100, false);
    ASSERT_THAT(messages(), ElementsAre(WM_MOVE));
    EXPECT_EQ(GET_X_LPARAM(received[0].lParam), 20);
    received.clear();
    MoveWindow(window, 20, 30, 100, 100, false);
    EXPECT_TRUE(received.empty()) << "nothing changed";
    // Position and size both differ now, and WM_MOVE comes first, the reverse of the order at
    // creation.
    MoveWindow(window, 0, 0, 50, 60, false);
    EXPECT_THAT(messages(), ElementsAre(WM_MOVE, WM_SIZE));
}

TEST_F(Windows, ChildGeometryIsInItsParentsClientCoordinates) {
    headless::setFrameInsets({4, 27, 8, 8});
    HWND parent = makeWindow(100, 50, 412, 335);
    HWND child = makeWindow(10, 20, 30, 40, WS_CHILD, parent);
    EXPECT_EQ(GetParent(child), parent);
    RECT rect{};
    GetWindowRect(child, &rect);
    // Parent position, plus the frame's left or top inset, plus the child's own offset: 114 and 97
    // on the screen.
    EXPECT_EQ(rect.left, 100 + 4 + 10);
    EXPECT_EQ(rect.top, 50 + 27 + 20);
    // Screen coordinates back into the parent's client coordinates.
    MapWindowPoints(GetDesktopWindow(), GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 40);
    EXPECT_EQ(rect.bottom, 60);
    // Moving the parent carries the child along.
    MoveWindow(parent, 0, 0, 412, 335, false);
    // With the parent at 0, 0 only the inset and the offset remain: 4 + 10 = 14. The child was not
    // moved itself, so its screen position has to follow from the parent's.
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 14);
}

TEST_F(Windows, SetFocusSendsKillThenSetAtOnce) {
    HWND first = makeWindow();
    HWND second = makeWindow();
    // The null result shows that creating the two windows gave neither of them the focus.
    EXPECT_EQ(SetFocus(first), nullptr);
    received.clear();
    EXPECT_EQ(SetFocus(second), first);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].hwnd, first);
    EXPECT_EQ(received[0].message, WM_KILLFOCUS);
    // Each message names the other window: WM_KILLFOCUS the one gaining the focus, WM_SETFOCUS the
    // one that lost it.
    EXPECT_EQ(received[0].wParam, reinterpret_cast<WPARAM>(second));
    EXPECT_EQ(received[1].hwnd, second);
    EXPECT_EQ(received[1].message, WM_SETFOCUS);
    EXPECT_EQ(received[1].wParam, reinterpret_cast<WPARAM>(first));
    EXPECT_EQ(GetFocus(), second);
    received.clear();
    SetFocus(second);
    EXPECT_TRUE(received.empty()) << "no messages when the focus stays";
}

TEST_F(Windows, ShowingATopLevelWindowGivesItTheFocusDestroyingTakesItAway) {
    HWND window = makeWindow();
    received.clear();
    ShowWindow(window, SW_SHOWNORMAL);
    EXPECT_THAT(messages(), ElementsAre(WM_SHOWWINDOW, WM_SETFOCUS));
    EXPECT_EQ(GetFocus(), window);
    received.clear();
    DestroyWindow(window);
    // WM_KILLFOCUS precedes WM_DESTROY, so the procedure learns of the loss before the teardown
    // begins.
    EXPECT_THAT(messages(), ElementsAre(WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Windows, FocusChangesByTheUserArePosted) {
    HWND first = makeWindow();
    HWND second = makeWindow();
    SetFocus(first);
    received.clear();
    headless::focus(second);
    // Unlike SetFocus, a change made by the user reaches the procedure only when the queue is
    // pumped.
    EXPECT_TRUE(received.empty());
    pumpAll();
    EXPECT_THAT(messages(), ElementsAre(WM_KILLFOCUS, WM_SETFOCUS));
    EXPECT_EQ(GetFocus(), second);
}

TEST_F(Windows, MinimizingReportsZeroSizeRestoringTheRealOne) {
    HWND window = makeWindow(0, 0, 640, 480, WS_POPUP);
    received.clear();
    headless::minimize(window);
    RECT client{};
    // Read before pumpAll: the client size is zero as soon as the window is minimized, whether or
    // not its messages have been handled.
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 0);
    headless::restore(window);
    pumpAll();
    // Both changes are reported, though the window is back at its first size by the time the queue
    // is pumped; wParam tells them apart.
    ASSERT_THAT(messages(), ElementsAre(WM_SIZE, WM_SIZE));
    EXPECT_EQ(received[0].wParam, SIZE_MINIMIZED);
    EXPECT_EQ(received[0].lParam, 0);
    EXPECT_EQ(received[1].wParam, SIZE_RESTORED);
    EXPECT_EQ(LOWORD(received[1].lParam), 640);
    EXPECT_EQ(HIWORD(received[1].lParam), 480);
}

TEST_F(Windows, UserResizeIsPostedWithTheNewClientSize) {
    HWND window = makeWindow(0, 0, 640, 480, WS_POPUP);
    received.clear();
    headless::resizeClient(window, 800, 600);
    headless::resizeClient(window, 800, 600); // the same size again: nothing new
    pumpAll();
    ASSERT_THAT(messages(), ElementsAre(WM_SIZE));
    EXPECT_EQ(LOWORD(received[0].lParam), 800);
}

TEST_F(Windows, ShownWindowIsErasedWithItsClassBrush) {
    HWND window = makeWindow(0, 0, 64, 32, WS_POPUP);
    ShowWindow(window, SW_SHOWNORMAL);
    received.clear();
    UpdateWindow(window);
    // UpdateWindow paints before it returns, with no pumping. The erase is recorded after WM_PAINT
    // because it is requested while the paint is being handled.
    EXPECT_THAT(messages(), ElementsAre(WM_PAINT, WM_ERASEBKGND));
    ASSERT_EQ(headless::fills().size(), 1u);
    EXPECT_EQ(headless::fills()[0].color, RGB(210, 210, 210));
    EXPECT_EQ(headless::fills()[0].rect.right, 64);
    EXPECT_EQ(headless::fills()[0].rect.bottom, 32);
    received.clear();
    // Nothing is invalid after the first paint, so neither this call nor the queue brings another.
    UpdateWindow(window);
    pumpAll();
    EXPECT_TRUE(received.empty()) << "painted once";

    // Null rectangle and region mean the whole client area. Without RDW_ERASE the repaint would
    // not ask for the background again.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    pumpAll(); // the paint arrives once nothing else is pending
    EXPECT_THAT(messages(), ElementsAre(WM_PAINT, WM_ERASEBKGND));
}

} // namespace
} // namespace platform::testing
