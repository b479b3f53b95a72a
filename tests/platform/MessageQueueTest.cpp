// The message queue: posted and sent messages, the window filter, the quit
// message, default handling, translation, and nothing after a window is destroyed.
#include "RecordingWindows.h"

#include <tuple>

namespace platform::testing {
namespace {

using Queue = RecordingWindows;
using ::testing::ElementsAre;

TEST_F(Queue, PostedMessagesWaitUntilTakenAndDispatched) {
    HWND window = makeWindow();
    // Creating a window sends messages of its own, which are dropped here so that only the posted
    // one is left to see.
    received.clear();

    ASSERT_TRUE(PostMessageW(window, WM_USER + 1, 11, 12));
    // Posting does not call the window procedure; that happens at DispatchMessageW.
    EXPECT_TRUE(received.empty());

    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)); // still there after a look
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.message, WM_USER + 1u);
    EXPECT_EQ(msg.wParam, 11u);
    EXPECT_EQ(msg.lParam, 12);
    DispatchMessageW(&msg);
    EXPECT_THAT(messages(), ElementsAre(WM_USER + 1));
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Queue, WindowFilterTakesOnlyThatWindowsMessagesNullFilterTakesAllInOrder) {
    HWND first = makeWindow();
    HWND second = makeWindow();
    // A paint still waiting would otherwise turn up in the list of remaining messages below.
    pumpAll(); // the paint of the new windows
    PostMessageW(first, WM_USER + 1, 0, 0);
    // Without a window, this message can be taken by a null filter alone.
    PostMessageW(nullptr, WM_USER + 2, 0, 0); // a message of the thread
    PostMessageW(second, WM_USER + 3, 0, 0);
    PostMessageW(first, WM_USER + 4, 0, 0);

    MSG msg{};
    // The filter reaches past two earlier messages to the third. The others keep their places, so
    // the null filter then yields 1, 2 and 4.
    ASSERT_TRUE(PeekMessageW(&msg, second, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 3u);
    EXPECT_FALSE(PeekMessageW(&msg, second, 0, 0, PM_REMOVE));

    std::vector<std::tuple<HWND, UINT>> rest;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        rest.emplace_back(msg.hwnd, msg.message);
    }
    EXPECT_THAT(rest, ElementsAre(std::tuple{first, WM_USER + 1}, std::tuple{nullptr, WM_USER + 2},
                                  std::tuple{first, WM_USER + 4}));
}

TEST_F(Queue, QuitIsTakenAfterEveryOtherMessageAndOnlyWithoutWindowFilter) {
    HWND window = makeWindow();
    pumpAll();
    // Posted first on purpose: the quit message is held back until no other message is left,
    // whatever the order of posting.
    PostQuitMessage(3);
    PostMessageW(window, WM_USER, 0, 0);
    PostMessageW(nullptr, WM_USER + 1, 0, 0);

    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, window, 0, 0, PM_REMOVE));
    // A thread message and the quit are still pending, but neither belongs to the window.
    EXPECT_FALSE(PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) << "quit taken by a window filter";

    std::vector<UINT> order;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        if (msg.message == WM_QUIT) {
            // The exit code travels in wParam, and the message names no window.
            EXPECT_EQ(msg.wParam, 3u);
            EXPECT_EQ(msg.hwnd, nullptr);
        }
    }
    EXPECT_THAT(order, ElementsAre(WM_USER + 1, WM_QUIT));
}

TEST_F(Queue, MessageRangeLimitsWhatIsTaken) {
    HWND window = makeWindow();
    pumpAll();
    // Comes first in the queue but lies outside the range, so it is passed over and stays there.
    // The range includes both of its ends.
    PostMessageW(window, WM_USER, 0, 0);
    PostMessageW(window, WM_KEYDOWN, 'A', 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, window, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_FALSE(PeekMessageW(&msg, window, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
}

// Clicking the box just posts WM_CLOSE. Default handling of that message destroys the window,
// which then sends the two final messages.
TEST_F(Queue, CloseBoxPostsCloseWhoseDefaultHandlingDestroysTheWindow) {
    HWND window = makeWindow();
    received.clear();
    headless::clickCloseBox(window);
    EXPECT_TRUE(isLive(window)) << "the close request waits in the queue";
    pumpAll();
    EXPECT_THAT(messages(), ElementsAre(WM_CLOSE, WM_DESTROY, WM_NCDESTROY));
    EXPECT_FALSE(isLive(window));
}

TEST_F(Queue, CloseHandledWithoutDefaultKeepsTheWindow) {
    // The close box is a request: without default handling of WM_CLOSE nothing destroys the
    // window.
    closeByDefault = false;
    HWND window = makeWindow();
    headless::clickCloseBox(window);
    pumpAll();
    EXPECT_TRUE(isLive(window));
}

TEST_F(Queue, NoMessageReachesADestroyedWindow) {
    HWND parent = makeWindow();
    HWND child = makeWindow(5, 5, 50, 50, WS_CHILD, parent);
    pumpAll();
    // Something is left pending for both windows, posted messages as well as key input, so that
    // destruction has each kind to drop.
    PostMessageW(parent, WM_USER, 0, 0);
    PostMessageW(child, WM_USER, 0, 0);
    headless::keyDown(parent, 'A');
    // Stands for a message taken from the queue before its window went away. Dispatching it later
    // must return 0 and reach no procedure.
    MSG saved{parent, WM_USER + 5, 0, 0, 0, {0, 0}};
    received.clear();

    // The child is not destroyed by name; it goes with its parent, and its pending message goes
    // too.
    ASSERT_TRUE(DestroyWindow(parent));
    // The parent hears of it first, then the child; the final message goes children first.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].hwnd, parent);
    EXPECT_EQ(received[0].message, WM_DESTROY);
    EXPECT_EQ(received[1].hwnd, child);
    EXPECT_EQ(received[1].message, WM_DESTROY);
    EXPECT_EQ(received[2].hwnd, child);
    EXPECT_EQ(received[3].hwnd, parent);
    EXPECT_EQ(received[3].message, WM_NCDESTROY);
    received.clear();

    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "pending messages dropped";
    EXPECT_EQ(DispatchMessageW(&saved), 0);
    EXPECT_FALSE(PostMessageW(parent, WM_USER, 0, 0));
    // Input aimed at the dead handle must be ignored quietly, just like the post above it. The
    // empty list at the end covers all of these attempts together.
    headless::keyDown(parent, 'B');
    headless::clickCloseBox(parent);
    EXPECT_FALSE(DestroyWindow(parent));
    pumpAll();
    EXPECT_TRUE(received.empty());
}

// Starts as true, so finding it false shows both that the handler ran and that the inner call was
// refused.
bool nestedDestroy = true;

// A window procedure is a plain function without state of its own, so the result goes out through
// the variable above.
LRESULT selfDestroying(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // The outer DestroyWindow is still running at this point. If this call were accepted, it
        // would send WM_DESTROY again and enter this branch once more.
        nestedDestroy = DestroyWindow(hwnd);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(Queue, DestroyDuringDestroyIsRefused) {
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = &selfDestroying;
    windowClass.lpszClassName = u"SelfDestroying";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, u"SelfDestroying", u"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(nestedDestroy);
    EXPECT_FALSE(isLive(window));
}

TEST_F(Queue, TranslateAddsTheCharacterMessageTakenNext) {
    HWND window = makeWindow();
    pumpAll();
    headless::keyDown(window, VK_SHIFT);
    headless::keyDown(window, '1');
    // Posted before any translation, yet it must come out after the character: TranslateMessage
    // puts WM_CHAR ahead of what is already waiting.
    PostMessageW(window, WM_USER, 0, 0);

    std::vector<std::tuple<UINT, WPARAM>> order;
    MSG msg{};
    while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
        order.emplace_back(msg.message, msg.wParam);
        // The result tells that the message was a key press, not that a character came of it:
        // Shift yields true as well but adds no WM_CHAR.
        EXPECT_EQ(TranslateMessage(&msg), msg.message == WM_KEYDOWN);
    }
    EXPECT_THAT(order,
                ElementsAre(std::tuple{WM_KEYDOWN, WPARAM{VK_SHIFT}},
                            std::tuple{WM_KEYDOWN, WPARAM{'1'}}, std::tuple{WM_CHAR, WPARAM{'!'}},
                            std::tuple{WM_USER, WPARAM{0}}));
}

// Ctrl+S, then a plain S, all posted before any is taken (a fast typist, a
// busy frame): each key makes its character by the keys held when it was
// pressed, not by those held when its message is taken.
TEST_F(Queue, CharactersFollowTheKeysHeldWhenTheKeyWasPressed) {
    HWND window = makeWindow();
    pumpAll();
    headless::keyDown(window, VK_CONTROL);
    // While Ctrl is held, S makes the control character 0x13, the low five bits of 'S' (0x53). The
    // later S, without Shift, makes a small 's'.
    headless::typeKey(window, 'S');
    headless::keyUp(window, VK_CONTROL);
    headless::typeKey(window, 'S');
    std::vector<WPARAM> characters;
    MSG msg{};
    // By now Ctrl is already up, so reading the keys at this moment would give 's' twice.
    while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        if (msg.message == WM_CHAR) {
            characters.push_back(msg.wParam);
        }
    }
    EXPECT_EQ(characters, (std::vector<WPARAM>{0x13, 's'}));
}

// Which message a key press becomes, by the keys held before it.
struct KeyCase {
    // Becomes the end of the test's name, so it must be unique and use just letters, digits and
    // underscores.
    const char* name;
    // Pressed in this order before the key under test and not released during the test.
    std::vector<UINT> held;
    UINT key;
    UINT pressMessage;
    UINT releaseMessage;
};

class KeyMessages : public RecordingWindows, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMessages, KeyBecomesKeyOrSystemKeyMessage) {
    const KeyCase& c = GetParam();
    HWND window = makeWindow();
    for (UINT key : c.held) {
        headless::keyDown(window, key);
    }
    // Delivers the messages of the held keys so that they can be cleared, leaving those of the
    // tested key.
    pumpAll();
    received.clear();
    headless::keyDown(window, c.key);
    headless::keyUp(window, c.key);
    pumpAll();
    std::vector<Received> keys;
    for (const Received& entry : received) {
        // Letters and digits also bring a character message. Leaving those out makes two messages,
        // press and release, the right count for every case.
        if (entry.message != WM_CHAR && entry.message != WM_SYSCHAR) {
            keys.push_back(entry);
        }
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].message, c.pressMessage);
    EXPECT_EQ(keys[0].wParam, c.key);
    EXPECT_EQ(keys[0].lParam & KF_KEYUP, 0);
    EXPECT_EQ(keys[1].message, c.releaseMessage);
    EXPECT_NE(keys[1].lParam & KF_KEYUP, 0);
}

// Alt, whether held or pressed alone, and F10 give system-key messages. Ctrl held together with
// Alt turns them back into ordinary ones, so testing for Alt alone would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Platform, KeyMessages,
    ::testing::Values(KeyCase{"Letter", {}, 'A', WM_KEYDOWN, WM_KEYUP},
                      KeyCase{"ShiftedDigit", {VK_SHIFT}, '5', WM_KEYDOWN, WM_KEYUP},
                      KeyCase{"KeypadDigit", {}, VK_NUMPAD0 + 1, WM_KEYDOWN, WM_KEYUP},
                      KeyCase{"AltLetter", {VK_MENU}, 'A', WM_SYSKEYDOWN, WM_SYSKEYUP},
                      KeyCase{"Alt", {}, VK_MENU, WM_SYSKEYDOWN, WM_SYSKEYUP},
                      KeyCase{"F10", {}, VK_F10, WM_SYSKEYDOWN, WM_SYSKEYUP},
                      KeyCase{"CtrlAltLetter", {VK_CONTROL, VK_MENU}, 'A', WM_KEYDOWN, WM_KEYUP}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(Queue, HeldKeyRepeatsWithPreviousStateBit) {
    HWND window = makeWindow();
    pumpAll();
    received.clear();
    headless::keyDown(window, VK_SPACE);
    // No release comes between the two presses, which is what makes the second a repeat.
    headless::keyDown(window, VK_SPACE);
    pumpAll();
    ASSERT_EQ(received.size(), 4u); // two key-downs, each with its character
    // Each press is followed by its character, so the presses sit at 0 and 2.
    EXPECT_EQ(received[0].lParam & KF_PREVIOUSDOWN, 0);
    EXPECT_NE(received[2].lParam & KF_PREVIOUSDOWN, 0);
}

TEST_F(Queue, MouseMoveCarriesSignedClientCoordinatesAndMovesTheCursor) {
    // A popup's client area starts at the window's own corner, so the client point (-5, 7) is (95,
    // 107) on the screen.
    HWND window = makeWindow(100, 100, 320, 240, WS_POPUP);
    pumpAll();
    received.clear();
    headless::moveMouse(window, -5, 7);
    MSG msg{};
    // Looks without removing, so that the pump below can still deliver the message.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.pt.x, 95) << "the cursor's screen position";
    EXPECT_EQ(msg.pt.y, 107);
    pumpAll();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_MOUSEMOVE);
    // The macro keeps the sign of the 16-bit half; read as unsigned, -5 would come out as 65531.
    EXPECT_EQ(GET_X_LPARAM(received[0].lParam), -5);
    EXPECT_EQ(GET_Y_LPARAM(received[0].lParam), 7);
}

// A click: the move to the point, then the press with its button's bit and
// the release without it, both at the client point; Ctrl as held.
TEST_F(Queue, ClicksArriveAsButtonMessagesAtTheClientPoint) {
    HWND window = makeWindow(100, 100, 320, 240, WS_POPUP);
    pumpAll();
    received.clear();
    headless::click(window, 30, 40);
    headless::keyDown(window, VK_CONTROL);
    headless::click(window, 5, 6, headless::MouseButton::Right);
    pumpAll();
    std::vector<std::tuple<UINT, WPARAM, int, int>> buttons;
    for (const Received& r : received) {
        // Pressing Ctrl sends a key-down of its own, which is not part of either click.
        if (r.message != WM_KEYDOWN) {
            buttons.emplace_back(r.message, r.wParam, GET_X_LPARAM(r.lParam),
                                 GET_Y_LPARAM(r.lParam));
        }
    }
    const std::vector<std::tuple<UINT, WPARAM, int, int>> expected = {
        {WM_MOUSEMOVE, 0, 30, 40},
        {WM_LBUTTONDOWN, MK_LBUTTON, 30, 40},
        {WM_LBUTTONUP, 0, 30, 40},
        {WM_MOUSEMOVE, MK_CONTROL, 5, 6},
        {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, 5, 6},
        {WM_RBUTTONUP, MK_CONTROL, 5, 6},
    };
    EXPECT_EQ(buttons, expected);
}

TEST_F(Queue, DisabledWindowGetsNoInput) {
    HWND window = makeWindow();
    // Done before the pump, so that messages caused by the disabling are cleared with the rest.
    EnableWindow(window, false);
    pumpAll();
    received.clear();
    headless::typeKey(window, 'A');
    headless::moveMouse(window, 1, 1);
    headless::click(window, 1, 1);
    pumpAll();
    EXPECT_TRUE(received.empty());
}

} // namespace
} // namespace platform::testing
