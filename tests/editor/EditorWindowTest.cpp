// The editor's window on the shared GL test context, started as glStart
// would start it but without a native window (the platform is the headless
// one, whose message boxes a test answers): the close question and what
// each answer does to the file, clicks and keys on the cells, and the
// play-test's way in and out.
#include "editor/LevelEditor.h"
#include "editor/LevelStore.h"
#include "framework/gl/KrGLParticle.h"
#include "framework/gl/KrGLParticleGenerator.h"
#include "game/BallObject.h"
#include "platform/headless/HeadlessControl.h"
#include "tests/support/GLTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WholeFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

// Makes some of LevelEditor's members public for the tests and feeds it keys and characters as
// window messages through WndProc, so the tests cover the message handling as well as the editing
// behind it.
class EditorProbe : public LevelEditor {
public:
    using LevelEditor::LevelEditor;
    using LevelEditor::mBall;
    using LevelEditor::mCloseRequested;
    using LevelEditor::mParticles;

    // One frame's handlers after the picture, with that frame time.
    void Frame(double seconds) {
        // The frame time is set by hand, so the test decides how much game time passes, whatever
        // the machine's speed.
        mDeltaTime = seconds;
        Keys(mKeys.data());
        Update();
    }

    bool Start() {
        if (!Init()) {
            return false;
        }
        mReady = true;
        // No native window reports a size here, so the first resize is made by hand, after Init()
        // has succeeded.
        OnResize(GetWidth(), GetHeight());
        return true;
    }
    void Key(unsigned key) { WndProc(platform::WM_KEYDOWN, key, 0); }
    void Type(char character) {
        // The cast keeps a character above 0x7F from being sign-extended into a huge message
        // parameter.
        WndProc(platform::WM_CHAR, static_cast<unsigned char>(character), 0);
    }
};

// Holds one editor at a time, with the assets folder as working folder. That folder belongs to the
// whole process, so it is saved before each test and put back after it.
class EditorWindow : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        hl::reset();
        mSavedFolder = fs::current_path();
        fs::current_path(std::string(KLINKERT_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        // The editor goes first, while the working folder and the headless state it ran with are
        // still in place.
        mEditor.reset();
        fs::current_path(mSavedFolder);
        hl::reset();
    }

    // Moves the loaded document into a new editor and starts it. The reference returned is valid
    // until the next Open() or until mEditor is reset.
    EditorProbe& Open(const std::string& path) {
        LevelStore::Opened opened = LevelStore::Open(path);
        EXPECT_TRUE(opened.document) << opened.why;
        mEditor = std::make_unique<EditorProbe>(std::move(*opened.document), path);
        EXPECT_TRUE(mEditor->Start());
        return *mEditor;
    }

    TempFolder mFolder;
    std::unique_ptr<EditorProbe> mEditor;

private:
    fs::path mSavedFolder;
};

// Escape with an unsaved change asks; the answer decides.
TEST_F(EditorWindow, TheCloseQuestionSavesDiscardsOrStays) {
    struct Case {
        const char* what;
        int answer;
        bool closes;
        std::string file;
    };
    // The edit puts a 2 in the first cell, so only Yes may turn "0 2" into "2 2" on disk, with the
    // CR LF kept. The last answer, 0, matches no button and must not lose the change.
    const Case cases[] = {
        {"Yes saves", platform::IDYES, true, "2 2\r\n"},
        {"No discards", platform::IDNO, true, "0 2\r\n"},
        {"Cancel stays", platform::IDCANCEL, false, "0 2\r\n"},
        {"no box stays", 0, false, "0 2\r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = mFolder.Write("level.lvl", "0 2\r\n");
        EditorProbe& editor = Open(path);
        editor.Type('2');
        // A real press of the space bar gives a key message and then a character, so both are
        // sent; elsewhere in these tests the character alone places the tile.
        editor.Key(platform::VK_SPACE);
        editor.Type(' ');
        ASSERT_TRUE(editor.Document().Modified()) << c.what;
        EXPECT_EQ(std::string(editor.GetTitle()).substr(0, 11), "level.lvl *") << c.what;
        // The answer has to be queued before Escape, because the box is opened and answered inside
        // that call.
        hl::queueMessageBoxAnswer(c.answer);
        editor.Key(platform::VK_ESCAPE);
        ASSERT_EQ(hl::messageBoxes().size(), 1u) << c.what;
        // The low four bits of the flags hold the set of buttons; the mask leaves out the icon and
        // other options.
        EXPECT_EQ(hl::messageBoxes()[0].flags & 0x0F, platform::MB_YESNOCANCEL);
        EXPECT_EQ(editor.mCloseRequested, c.closes) << c.what;
        EXPECT_EQ(ReadWholeFile(path), c.file) << c.what;
        // The next case needs an empty list of boxes, or its count of one would fail.
        mEditor.reset();
        hl::reset();
    }
}

TEST_F(EditorWindow, AFailedSaveOnClosingStaysAndSaysWhy) {
    const std::string path = mFolder.Write("level.lvl", "0\n");
    EditorProbe& editor = Open(path);
    editor.Type(' ');
    fs::remove(path);
    // The document was loaded before its file was removed, so only the save meets the directory.
    fs::create_directory(path); // the file's place is taken: the rename fails
    hl::queueMessageBoxAnswer(platform::IDYES);
    editor.Key(platform::VK_ESCAPE);
    EXPECT_FALSE(editor.mCloseRequested);
    // The first box is the close question and the second reports the failed save.
    ASSERT_EQ(hl::messageBoxes().size(), 2u);
    EXPECT_EQ(hl::messageBoxes()[1].caption, u"Error");
    EXPECT_TRUE(editor.Document().Modified());
}

// 3 columns of 1024 / 3 pixels, 2 rows of 192.
TEST_F(EditorWindow, ClicksAndKeysEditTheCellsTheyPointAt) {
    EditorProbe& editor = Open(mFolder.Write("level.lvl", "0 0 0\n0 0 0\n"));
    editor.Type('4');
    // 700 / 341.3 is just over 2 and 200 / 192 just over 1, both counted from 0. The click also
    // moves the cursor to that cell, where the arrow keys below start.
    editor.OnMouseButton(KrGLWindow::kLeftButton, true, 700, 200); // row 1, column 2
    editor.OnMouseButton(KrGLWindow::kLeftButton, false, 10, 10);  // a release puts nothing
    // Up and left lead from row 1, column 2 to row 0, column 1, where the 1 goes. Had the release
    // at 10, 10 moved the cursor, the 1 would land in the first column instead.
    editor.Key(platform::VK_UP);
    editor.Key(platform::VK_LEFT);
    editor.Type('1');
    editor.Type(' ');
    // The two rows end at 2 x 192 = 384, so a y of 500 hits no cell.
    editor.OnMouseButton(KrGLWindow::kLeftButton, true, 1000, 500); // below the wall
    EXPECT_EQ(editor.Document().Text(), "0 1 0\n0 0 4\n");
    editor.OnMouseButton(KrGLWindow::kRightButton, true, 700, 200);
    EXPECT_EQ(editor.Document().Text(), "0 1 0\n0 0 0\n");
    // A control character is its letter's place in the alphabet: Z is 26, or 0x1A, and S is 19, or
    // 0x13. The undo takes back the right click, so the saved file has the 4 again.
    editor.Type(0x1A); // Ctrl+Z
    editor.Type(0x13); // Ctrl+S
    EXPECT_EQ(ReadWholeFile(mFolder.File("level.lvl")), "0 1 0\n0 0 4\n");
    EXPECT_FALSE(editor.Document().Modified());
}

// Ctrl+O: the framework's open-file dialog; a refused file says why in a box
// and leaves the level being edited as it was.
TEST_F(EditorWindow, CtrlOOpensTheChosenLevelOrSaysWhyNot) {
    const std::string other = mFolder.Write("other.lvl", "5 5\n");
    // 300 KiB of tiles exceeds the limit of 256 KiB that the message names.
    const std::string large = mFolder.Write("large.lvl", std::string(300 * 1024, '2'));
    const auto wide = [](const std::string& path) {
        return std::u16string(path.begin(), path.end());
    };
    EditorProbe& editor = Open(mFolder.Write("level.lvl", "0\n"));
    // Each Ctrl+O uses one queued answer: first a file that is refused, then a cancelled dialog,
    // given as nullopt, and last a file that opens.
    hl::queueOpenFileAnswer(std::vector<std::u16string>{wide(large)});
    editor.Type(0x0F);
    EXPECT_EQ(editor.Document().Text(), "0\n");
    ASSERT_EQ(hl::messageBoxes().size(), 1u);
    EXPECT_NE(hl::messageBoxes()[0].text.find(u"larger than 256 KiB"), std::u16string::npos);
    hl::queueOpenFileAnswer(std::nullopt);
    editor.Type(0x0F);
    EXPECT_EQ(editor.Document().Text(), "0\n") << "cancelled";
    hl::queueOpenFileAnswer(std::vector<std::u16string>{wide(other)});
    editor.Type(0x0F);
    EXPECT_EQ(editor.Document().Text(), "5 5\n");
    EXPECT_EQ(std::string(editor.GetTitle()).substr(0, 17), "other.lvl - 2 x 1");
    ASSERT_EQ(hl::openFileDialogs().size(), 3u);
    // The first dialog starts in the folder of the level being edited, not in the working folder,
    // which is the assets folder here.
    EXPECT_EQ(hl::openFileDialogs()[0].initialFolder, wide(mFolder.Path()));
}

TEST_F(EditorWindow, PlayTestPlaysTheEditedLevelAndEscapeReturns) {
    EditorProbe& editor = Open(mFolder.Write("level.lvl", "0 0\n"));
    editor.Type('3');
    editor.Type(' ');
    editor.Type('p');
    ASSERT_TRUE(editor.IsPlaying());
    EXPECT_EQ(std::string(editor.GetTitle()).substr(0, 17), "Playing level.lvl");
    editor.Type('1'); // the game's keys only, while it plays
    // Space is sent as a key message, not as a character as in the editor; the frames that follow
    // pass the key table to the game's controls.
    editor.Key(platform::VK_SPACE);
    editor.Frame(0.02);
    editor.Frame(0.02);
    ASSERT_FALSE(editor.mBall->mStuck) << "launched by the game's own controls";
    editor.Key(platform::VK_ESCAPE);
    EXPECT_FALSE(editor.IsPlaying());
    EXPECT_FALSE(editor.mCloseRequested) << "Escape leaves the play-test only";
    // The 3 placed before playing is still there, and the 1 and the space sent during play changed
    // no cell.
    EXPECT_EQ(editor.Document().Text(), "3 0\n");
    EXPECT_TRUE(editor.mBall->mStuck);
    // The pool keeps its particles for reuse, so a spent one is known by a life of 0 or less, not
    // by its absence.
    for (const KrGLParticle* particle : editor.mParticles->mPool) {
        EXPECT_LE(particle->mLife, 0.0f) << "no trail left standing over the wall";
    }
}

} // namespace
