// The SDL backend's open-file dialog: the desktop's dialog program is started
// with an argument vector (no shell), its answer read back into the record,
// and a desktop without such a program gives no dialog. A stand-in program
// on PATH plays the dialog, so no display is needed.
#include "platform/api/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

class SdlFileDialog : public ::testing::Test {
protected:
    fs::path folder;
    std::string savedPath;

    void SetUp() override {
        std::string name = "platform-dialog-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::temp_directory_path() / name;
        fs::create_directories(folder);
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", folder.c_str(), 1);
    }

    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(folder);
    }

    // A stand-in dialog program: it writes each argument it got, ended by a
    // zero byte, to "arguments", prints the answer and exits with the status.
    void installDialog(const std::string& program, const std::string& answer, int status) {
        fs::path script = folder / program;
        std::ofstream out(script);
        out << "#!/bin/sh\n"
            << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
            << (folder / "arguments").string() << "'\n"
            << "printf '" << answer << "'\n"
            << "exit " << status << "\n";
        out.close();
        fs::permissions(script, fs::perms::owner_all);
    }

    std::vector<std::string> argumentsSeen() {
        std::ifstream in(folder / "arguments", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::vector<std::string> arguments;
        std::string item;
        while (std::getline(all, item, '\0')) {
            arguments.push_back(item);
        }
        return arguments;
    }
};

// A record as the framework fills it.
struct OpenRecord {
    std::u16string buffer = std::u16string(260, u'x');
    OPENFILENAMEW record{};

    OpenRecord() {
        record.lStructSize = 76;
        record.lpstrFilter = u"All Files\0*.*\0";
        record.lpstrInitialDir = u"/home/a player";
        record.lpstrTitle = u"Open a file";
        record.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
        record.lpstrFile = buffer.data();
        record.nMaxFile = 260;
    }
};

TEST_F(SdlFileDialog, DialogProgramGetsItsArgumentsUnsplitAndItsAnswerIsRead) {
    installDialog("zenity", "/data/one.lvl\\n/data/two.lvl\\n", 0);
    OpenRecord open;
    ASSERT_TRUE(GetOpenFileNameW(&open.record));
    EXPECT_EQ(open.buffer.substr(0, 22), std::u16string(u"/data\0one.lvl\0two.lvl\0\0", 22));
    const std::vector<std::string> expected = {
        "--file-selection", "--title=Open a file", "--filename=/home/a player/",
        "--multiple",       "--separator=\n",      "--file-filter=All Files | *"};
    EXPECT_EQ(argumentsSeen(), expected);
}

TEST_F(SdlFileDialog, OtherDesktopsDialogIsUsedWithoutZenity) {
    installDialog("kdialog", "/data/one.lvl\\n", 0);
    OpenRecord open;
    open.record.Flags = OFN_EXPLORER;
    ASSERT_TRUE(GetOpenFileNameW(&open.record));
    EXPECT_EQ(open.buffer.substr(0, 15), std::u16string(u"/data/one.lvl\0\0", 15));
    ASSERT_FALSE(argumentsSeen().empty());
    EXPECT_EQ(argumentsSeen()[0], "--title");
}

TEST_F(SdlFileDialog, CancelledOrMissingDialogGivesNothing) {
    OpenRecord missing;
    EXPECT_FALSE(GetOpenFileNameW(&missing.record)) << "no dialog program at all";
    installDialog("zenity", "", 1);
    OpenRecord cancelled;
    EXPECT_FALSE(GetOpenFileNameW(&cancelled.record));
    EXPECT_EQ(cancelled.buffer[0], u'\0');
}

} // namespace
} // namespace platform::testing
