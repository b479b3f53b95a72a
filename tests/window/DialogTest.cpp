// Message boxes (text and number forms, caption, owner) and the open-file
// dialog (defaults, one file, several files, cancel).
#include "TestWindows.h"

#include "framework/window/KrWindow.h"

#include <memory>

namespace {

using namespace platform;
namespace hl = platform::headless;

TEST_F(WindowTest, MsgBoxPassesTextsFlagsAndReturnsTheButton) {
    KrWindow window("Title", 640, 480, "boxes");
    // The answer has to be queued before the call, since MsgBox returns it straight away.
    hl::queueMessageBoxAnswer(IDNO);
    EXPECT_EQ(window.MsgBox("Do You Want To Run Fullscreen?", "Fullscreen", 36), IDNO);
    hl::queueMessageBoxAnswer(0);
    EXPECT_EQ(window.MsgBox("unshown", "Caption", 0), 0) << "a box that cannot be shown";
    // The first two boxes come before this call and the third after it, which is what makes their
    // owners differ.
    ASSERT_TRUE(window.InitWindow());
    // No answer is queued and the result is ignored; this box matters only for the owner, caption
    // and flags recorded below.
    window.MsgBox("owned", nullptr, MB_ICONEXCLAMATION);

    const auto& boxes = hl::messageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].owner, nullptr) << "ownerless before the native window exists";
    EXPECT_EQ(boxes[0].text, u"Do You Want To Run Fullscreen?");
    EXPECT_EQ(boxes[0].caption, u"Fullscreen");
    EXPECT_EQ(boxes[0].flags, 36u);
    EXPECT_EQ(boxes[2].owner, *window.GetHWND());
    EXPECT_EQ(boxes[2].caption, u"Title") << "a null caption shows the title";
    EXPECT_EQ(boxes[2].flags, MB_ICONEXCLAMATION);
}

TEST_F(WindowTest, NumberBoxShowsAtMostNineCharacters) {
    KrWindow window("Title", 640, 480, "boxes");
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    // Its eleven characters are cut to nine, sign included, giving -21474836; 1234567890 loses its
    // last digit and reads the same as 123456789.
    for (int number : {0, -1, 123456789, 1234567890, -2147483647 - 1}) {
        window.MsgBox(number, "n", 0);
    }
    std::vector<std::u16string> texts;
    for (const auto& box : hl::messageBoxes()) {
        texts.push_back(box.text);
    }
    EXPECT_EQ(texts,
              (std::vector<std::u16string>{u"0", u"-1", u"123456789", u"123456789", u"-21474836"}));
}

// Queues one answer and opens the dialog once. No value stands for a cancelled dialog, for which
// OpenFileDialog returns null; otherwise the caller owns the returned array, and it is freed here
// after the copy.
std::string openWith(KrWindow& window, std::optional<std::vector<std::u16string>> answer) {
    hl::queueOpenFileAnswer(std::move(answer));
    std::unique_ptr<char[]> chosen(window.OpenFileDialog());
    return chosen ? std::string(chosen.get()) : std::string("(none)");
}

TEST_F(WindowTest, OpenFileDialogGivesOnePathOrTheFolderAndNamesJoined) {
    KrWindow window("Title", 640, 480, "dialog");
    EXPECT_EQ(openWith(window, std::vector<std::u16string>{u"/tmp/levels/one.lvl"}),
              "/tmp/levels/one.lvl");
    // Several files come back as their common folder followed by the bare names, joined with a
    // vertical bar, whereas one file comes back as its full path. Code that splits the result must
    // handle both shapes.
    EXPECT_EQ(openWith(window, std::vector<std::u16string>{u"/tmp/levels/one.lvl",
                                                           u"/tmp/levels/zwei\u00e4.lvl"}),
              "/tmp/levels|one.lvl|zwei\xc3\xa4.lvl"); // U+00E4 in UTF-8
    EXPECT_EQ(openWith(window, std::nullopt), "(none)");

    const auto& calls = hl::openFileDialogs();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].title, u"Open a file");
    EXPECT_EQ(calls[0].flags, OFN_EXPLORER | OFN_ALLOWMULTISELECT);
    // InitWindow was never called, so there is no native window to own the dialog.
    EXPECT_EQ(calls[0].owner, nullptr);
    char16_t folder[MAX_PATH] = {};
    // The dialog is expected to open in the current directory of the process, so the test asks for
    // it rather than assuming a fixed path.
    GetCurrentDirectoryW(MAX_PATH, folder);
    EXPECT_EQ(calls[0].initialFolder, std::u16string(folder));
}

} // namespace
