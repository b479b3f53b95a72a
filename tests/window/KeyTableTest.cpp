// The key-state table: which entry each key sets with and without Shift,
// that a release clears what its press set, what is never recorded, and the
// bounds of getKey.
#include "TestWindows.h"

#include <set>

namespace {

using namespace platform;
namespace hl = platform::headless;

// Feeds key presses and releases to a started window through the headless platform and compares
// the resulting key table with what is expected. Events are queued in order and take effect when
// pump() delivers them, so the table is read only after the pump. Keys go in as virtual key codes,
// while entries for letters and digits come out as character codes that depend on Shift, so one
// entry can belong to two different keys.
struct KeyEvent {
    bool down;
    UINT key;
};
KeyEvent Down(UINT key) {
    return {true, key};
}
KeyEvent Up(UINT key) {
    return {false, key};
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// An empty expectedTrue means that nothing may remain held.
struct KeyCase {
    const char* name;
    std::vector<KeyEvent> events;
    std::set<int> expectedTrue; // every other entry must be false
};

class KeyTableTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

// All 256 entries are compared, not just the expected ones, so a press that also sets a second
// entry fails the case, as does a release that clears the wrong one.
TEST_P(KeyTableTest, SetsExactlyTheExpectedEntries) {
    const KeyCase& c = GetParam();
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    for (const KeyEvent& e : c.events) {
        e.down ? hl::keyDown(window.hwnd(), e.key) : hl::keyUp(window.hwnd(), e.key);
    }
    // The return value is ignored because the Escape case closes the window; its table can still
    // be read afterwards.
    pump();
    for (int entry = 0; entry < 256; ++entry) {
        EXPECT_EQ(window.getKey(entry), c.expectedTrue.count(entry) == 1) << "entry " << entry;
    }
}

// Down('A') sends code 65, which is stored as 97 ('a') without Shift and as 65 with it; Shift
// itself holds entry 16. Collisions are expected: Shift+5 gives '%', which is 37 like VK_LEFT, and
// keypad 1 is 96 + 1 = 97, the entry of 'a'. In the repeat case D is first stored as 100, and the
// repeat under Shift must not add 68.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyTableTest,
    ::testing::Values(
        KeyCase{"LetterWithoutShiftIsLowerCase", {Down('A')}, {97}},
        KeyCase{"LetterWithShiftIsUpperCase", {Down(VK_SHIFT), Down('A')}, {16, 65}},
        KeyCase{"ReleasedLetterClearsItsEntry", {Down('D'), Up('D')}, {}},
        KeyCase{"DigitWithoutShiftIsItsCharacter", {Down('5')}, {53}},
        KeyCase{"ShiftFiveIsPercentLikeLeftArrow", {Down(VK_SHIFT), Down('5')}, {16, 37}},
        KeyCase{"ShiftOneIsExclamation", {Down(VK_SHIFT), Down('1')}, {16, 33}},
        KeyCase{"ShiftZeroIsClosingParenthesis", {Down(VK_SHIFT), Down('0')}, {16, 41}},
        KeyCase{"KeypadOneSharesTheEntryOfA", {Down(VK_NUMPAD0 + 1)}, {97}},
        KeyCase{"OtherKeysUseTheirCode", {Down(VK_SPACE), Down(VK_LEFT)}, {32, 37}},
        KeyCase{"LastEntryIsReachable", {Down(255)}, {255}},
        // A release clears what its key's press set, whatever Shift did
        // meanwhile; an auto-repeat keeps the press's entry.
        KeyCase{"ShiftPressedWhileLetterHeldLeavesNothingHeld",
                {Down('A'), Down(VK_SHIFT), Up('A'), Up(VK_SHIFT)},
                {}},
        KeyCase{"ShiftReleasedWhileLetterHeldLeavesNothingHeld",
                {Down(VK_SHIFT), Down('D'), Up(VK_SHIFT), Up('D')},
                {}},
        KeyCase{"ShiftPressedWhileDigitHeldLeavesNothingHeld",
                {Down('5'), Down(VK_SHIFT), Up('5'), Up(VK_SHIFT)},
                {}},
        KeyCase{"RepeatUnderShiftKeepsThePressEntry",
                {Down('D'), Down(VK_SHIFT), Down('D')},
                {16, 100}},
        KeyCase{"RepeatUnderShiftThenReleaseLeavesNothingHeld",
                {Down('D'), Down(VK_SHIFT), Down('D'), Up('D'), Up(VK_SHIFT)},
                {}},
        KeyCase{"LetterPressedAgainAfterReleaseFollowsShift",
                {Down('D'), Up('D'), Down(VK_SHIFT), Down('D')},
                {16, 68}},
        KeyCase{"AltLetterIsNotRecorded", {Down(VK_MENU), Down('A')}, {}},
        KeyCase{"F10IsNotRecorded", {Down(VK_F10)}, {}},
        KeyCase{"EscapeIsNeverRecorded", {Down(VK_ESCAPE), Up(VK_ESCAPE)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Escape takes the closing road: the pump reports quit because this was the only window, and entry
// 27 stays false.
TEST_F(WindowTest, EscapeAsksToCloseInsteadOfRecording) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    hl::keyDown(window.hwnd(), VK_ESCAPE);
    EXPECT_TRUE(pump());
    EXPECT_TRUE(window.closeRequested());
    EXPECT_FALSE(window.getKey(VK_ESCAPE));
}

TEST_F(WindowTest, GetKeyOutsideTheTableIsFalse) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    // Entry 255 is set first so that the check on -1 means something: an index cut down to a byte
    // would turn -1 into 255 and read true.
    hl::keyDown(window.hwnd(), 255);
    pump();
    ASSERT_TRUE(window.getKey(255));
    EXPECT_FALSE(window.getKey(-1));
    EXPECT_FALSE(window.getKey(256));
}

} // namespace
