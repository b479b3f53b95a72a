// The SDL backend on a virtual display: keys, pointer moves and clicks sent
// with xdotool (XTest) arrive as posted messages with Windows virtual-key
// codes, system keys as such, and mouse moves and buttons with client
// coordinates. Without a
// window manager the keyboard focus follows the pointer, so the pointer is
// put over the window first. The test runs on a display of its own, so that
// windows of tests running side by side cannot take the pointer or the focus.
#include "SdlTestSupport.h"
#include "tests/e2e/VirtualDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <unistd.h>

namespace platform::testing {
namespace {

using ::testing::ElementsAreArray;

bool xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

class SdlInput : public ::testing::Test {
protected:
    // A small window in the screen's corner, away from the centred windows
    // that other tests on the same display make.
    static constexpr int kLeft = 8, kTop = 8, kWidth = 160, kHeight = 120;
    HWND window = nullptr;
    std::string title = "platform input test " + std::to_string(::getpid());

    void SetUp() override {
        usePrivateDisplay();
        receivedMessages().clear();
        registerRecordingClass();
        std::u16string wideTitle(title.begin(), title.end());
        window = CreateWindowExW(0, kSdlTestClass, wideTitle.c_str(), WS_POPUP, kLeft, kTop, kWidth,
                                 kHeight, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr) << "is there a display (DISPLAY)?";
        ShowWindow(window, SW_SHOWNORMAL);
        SetFocus(window);
        pumpUntil([] { return false; }, std::chrono::milliseconds(200));
    }

    void TearDown() override { DestroyWindow(window); }

    // Before SDL's video starts in this process, moves it to a private
    // display; when video already runs (all tests in one process), the
    // display it has is kept.
    static void usePrivateDisplay() {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            return;
        }
        static VirtualDisplay display(640, 480);
        if (display.started()) {
            ::setenv("DISPLAY", display.name().c_str(), 1);
        }
    }

    // Puts the pointer over the window until its move arrives; the client point.
    bool pointAt(int clientX, int clientY) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            receivedMessages().clear();
            std::string to = std::to_string(kLeft + clientX) + " " + std::to_string(kTop + clientY);
            if (!xdotool("mousemove " + to)) {
                return false;
            }
            bool arrived = pumpUntil(
                [&] {
                    for (const Received& r : receivedMessages()) {
                        if (r.message == WM_MOUSEMOVE && GET_X_LPARAM(r.lParam) == clientX &&
                            GET_Y_LPARAM(r.lParam) == clientY) {
                            return true;
                        }
                    }
                    return false;
                },
                std::chrono::seconds(3));
            if (arrived) {
                return true;
            }
        }
        return false;
    }

    static std::vector<std::tuple<UINT, WPARAM>> keyMessages() {
        std::vector<std::tuple<UINT, WPARAM>> keys;
        for (const Received& r : receivedMessages()) {
            bool key = r.message == WM_KEYDOWN || r.message == WM_KEYUP ||
                       r.message == WM_SYSKEYDOWN || r.message == WM_SYSKEYUP;
            // xdotool switches Num Lock on around a keypad digit.
            if (key && r.wParam != VK_NUMLOCK) {
                keys.emplace_back(r.message, r.wParam);
            }
        }
        return keys;
    }
};

// One test only: tests running side by side would fight over the pointer.
TEST_F(SdlInput, PointerMovesAndKeysArriveAsPostedMessages) {
    ASSERT_TRUE(pointAt(3, 100)) << "the move in client coordinates";

    using K = std::tuple<UINT, WPARAM>;
    const std::vector<K> expected = {
        {WM_KEYDOWN, 'A'},       {WM_KEYUP, 'A'},          {WM_KEYDOWN, VK_SHIFT},
        {WM_KEYDOWN, '5'},       {WM_KEYUP, '5'},          {WM_KEYUP, VK_SHIFT},
        {WM_KEYDOWN, 97},        {WM_KEYUP, 97}, // keypad 1
        {WM_KEYDOWN, VK_ESCAPE}, {WM_KEYUP, VK_ESCAPE},    {WM_KEYDOWN, VK_SPACE},
        {WM_KEYUP, VK_SPACE},    {WM_KEYDOWN, VK_LEFT},    {WM_KEYUP, VK_LEFT},
        {WM_KEYDOWN, VK_F1},     {WM_KEYUP, VK_F1},        {WM_SYSKEYDOWN, VK_F10},
        {WM_SYSKEYUP, VK_F10},   {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'B'},
        {WM_SYSKEYUP, 'B'},      {WM_SYSKEYUP, VK_MENU}, // Alt held: system keys
    };
    // A window that another test shows meanwhile may take the keyboard
    // focus; the keys are then sent again.
    for (int attempt = 0; attempt < 3 && keyMessages() != expected; ++attempt) {
        ASSERT_TRUE(pointAt(80, 60));
        xdotool("search --name '^" + title + "$' windowfocus --sync");
        receivedMessages().clear();
        // Chords are spelt out so that the order of the releases is known.
        ASSERT_TRUE(xdotool("key a keydown shift key 5 keyup shift key KP_1 Escape space Left F1 "
                            "F10 keydown alt key b keyup alt"));
        pumpUntil([&] { return keyMessages().size() >= expected.size(); }, std::chrono::seconds(3));
    }
    EXPECT_THAT(keyMessages(), ElementsAreArray(expected));

    // The left and the right button at the pointer, each press with its
    // button's bit, each release without it.
    ASSERT_TRUE(pointAt(40, 30));
    receivedMessages().clear();
    ASSERT_TRUE(xdotool("click 1 click 3"));
    using B = std::tuple<UINT, WPARAM, int, int>;
    std::vector<B> buttons;
    pumpUntil(
        [&] {
            buttons.clear();
            for (const Received& r : receivedMessages()) {
                if (r.message >= WM_LBUTTONDOWN && r.message <= WM_RBUTTONUP) {
                    buttons.emplace_back(r.message, r.wParam & (MK_LBUTTON | MK_RBUTTON),
                                         GET_X_LPARAM(r.lParam), GET_Y_LPARAM(r.lParam));
                }
            }
            return buttons.size() >= 4;
        },
        std::chrono::seconds(3));
    const std::vector<B> clicks = {{WM_LBUTTONDOWN, MK_LBUTTON, 40, 30},
                                   {WM_LBUTTONUP, 0, 40, 30},
                                   {WM_RBUTTONDOWN, MK_RBUTTON, 40, 30},
                                   {WM_RBUTTONUP, 0, 40, 30}};
    EXPECT_THAT(buttons, ElementsAreArray(clicks));
}

} // namespace
} // namespace platform::testing
