// Dialog services on the headless backend: message-box buttons, answers and
// records; the open-file record read and the answer written back.
#include "RecordingWindows.h"

namespace platform::testing {
namespace {

using Dialogs = RecordingWindows;

// The first button is the default unless a flag names another: MB_YESNO with MB_DEFBUTTON2 gives
// IDNO. A default beyond the last button falls back to the first, so MB_OK with MB_DEFBUTTON3
// still gives IDOK.
TEST_F(Dialogs, UnscriptedBoxIsAnsweredWithItsDefaultButton) {
    struct Case {
        UINT flags;
        int answer;
    };
    for (Case c :
         {Case{MB_OK, IDOK}, Case{0x24, IDYES}, Case{MB_YESNO | MB_DEFBUTTON2, IDNO},
          Case{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL}, Case{0x30, IDOK},
          Case{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}, Case{MB_OK | MB_DEFBUTTON3, IDOK}}) {
        EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", c.flags), c.answer) << c.flags;
    }
}

TEST_F(Dialogs, BoxShowsTextCaptionAndFlagsAndReturnsTheScriptedAnswer) {
    HWND owner = makeWindow();
    // Answers are queued before the box is opened, since the call returns at once and there is no
    // user to wait for.
    headless::queueMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBoxW(owner, u"Do You Want To Run Fullscreen?", u"Start FullScreen?", 0x24),
              IDNO);
    // A scripted 0 makes the call fail, yet the box is still recorded, which is why two records
    // are expected below.
    headless::queueMessageBoxAnswer(0);
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), 0) << "a box that cannot be shown";
    const auto& boxes = headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].text, u"Do You Want To Run Fullscreen?");
    EXPECT_EQ(boxes[0].caption, u"Start FullScreen?");
    EXPECT_EQ(boxes[0].flags, 0x24u);
    // Null text is recorded as an empty string.
    EXPECT_EQ(boxes[1].text, u"");
}

TEST_F(Dialogs, BoxWithUnknownButtonsIsNotShown) {
    // Unlike the scripted 0 above, this failure comes before recording, so the list stays empty.
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", 0x0F), 0);
    EXPECT_TRUE(headless::messageBoxes().empty());
}

// A record as the framework fills it, with its own result buffer.
struct OpenRecord {
    // The record points into this string, so a copied or moved OpenRecord would still point at the
    // storage of the one it came from.
    std::u16string buffer;
    OPENFILENAMEW record{};

    // The 'x' filling makes each null that the dialog writes distinguishable from space it left
    // alone.
    explicit OpenRecord(std::size_t capacity) : buffer(capacity, u'x') {
        record.lStructSize = 76;
        // The filter list ends with two nulls: the one written here and the one the literal adds.
        record.lpstrFilter = u"All Files\0*.*\0";
        record.lpstrInitialDir = u"/home/player";
        record.lpstrTitle = u"Open a file";
        record.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
        record.lpstrFile = buffer.data();
        // Counted in UTF-16 units, not bytes.
        record.nMaxFile = static_cast<DWORD>(capacity);
    }
    std::u16string filled(std::size_t units) const { return buffer.substr(0, units); }
};

TEST_F(Dialogs, OneFileIsItsFullPath) {
    headless::queueOpenFileAnswer(std::vector<std::u16string>{u"/home/player/level.lvl"});
    OpenRecord open(260);
    ASSERT_TRUE(GetOpenFileNameW(&open.record));
    // The length is given because a string built from the pointer alone would stop at the first
    // null: 22 characters of path and two nulls make 24. The name starts after the 13 characters
    // of "/home/player/", and the extension 6 further on, at 19.
    EXPECT_EQ(open.filled(24), std::u16string(u"/home/player/level.lvl\0\0", 24));
    EXPECT_EQ(open.record.nFileOffset, 13);
    EXPECT_EQ(open.record.nFileExtension, 19);
    ASSERT_EQ(headless::openFileDialogs().size(), 1u);
    EXPECT_EQ(headless::openFileDialogs()[0].title, u"Open a file");
    EXPECT_EQ(headless::openFileDialogs()[0].initialFolder, u"/home/player");
}

TEST_F(Dialogs, SeveralFilesAreTheFolderAndEachName) {
    headless::queueOpenFileAnswer(
        std::vector<std::u16string>{u"/levels/one.lvl", u"/levels/two.lvl"});
    OpenRecord open(260);
    ASSERT_TRUE(GetOpenFileNameW(&open.record));
    EXPECT_EQ(open.filled(24), std::u16string(u"/levels\0one.lvl\0two.lvl\0\0", 24));
    // The folder takes 7 units and its null one more, so the first name starts at 8.
    EXPECT_EQ(open.record.nFileOffset, 8);
}

TEST_F(Dialogs, AnswersTheRecordCannotHoldFail) {
    struct Case {
        const char* what;
        std::optional<std::vector<std::u16string>> answer;
        std::size_t capacity;
    };
    // The long path has exactly 16 characters, so a buffer of 16 has no room for its terminator.
    // Files from two folders have no form here, since the result names one folder followed by bare
    // names.
    const Case cases[] = {
        {"cancelled", std::nullopt, 260},
        {"too long for the buffer", std::vector<std::u16string>{u"/a/long-name.txt"}, 16},
        {"several folders", std::vector<std::u16string>{u"/a/x", u"/b/y"}, 260},
    };
    for (const Case& c : cases) {
        headless::queueOpenFileAnswer(c.answer);
        OpenRecord open(c.capacity);
        EXPECT_FALSE(GetOpenFileNameW(&open.record)) << c.what;
        // The buffer began as all 'x', so a null here shows that the failed call wrote an empty
        // result.
        EXPECT_EQ(open.buffer[0], u'\0') << c.what;
    }
}

TEST_F(Dialogs, DialogWithoutBufferIsRefused) {
    OpenRecord open(260);
    // The size still says 260, so the missing pointer alone causes the refusal, and no dialog is
    // recorded.
    open.record.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileNameW(&open.record));
    EXPECT_TRUE(headless::openFileDialogs().empty());
}

} // namespace
} // namespace platform::testing
