// Level editor: the window's handlers, input, files and play-test (see
// LevelEditor.h). The drawing is in LevelEditorDrawing.cpp.
#include "editor/LevelEditor.h"

#include "editor/LevelStore.h"
#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLParticleGenerator.h"
#include "framework/util/KrFileSystem.h"
#include "framework/util/KrStrings.h"
#include "game/BallObject.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

// Runs the editor window on top of the game's own window class, in one of two modes chosen by
// mPlaying. In edit mode, keys and clicks change mDocument, and edited then rebuilds the wall, the
// reach check and the title from it through showDocument. In play mode the document stays
// untouched: startPlaying writes its text to a temporary file for the game's loading, Update
// watches for the end, and stopPlaying deletes the file and rebuilds the wall. Whatever would drop
// unsaved changes goes through mayClose first.
constexpr const char* kCaption = "Klinkert level editor";
// WM_CHAR delivers Ctrl with a letter as the letter's place in the alphabet: S is the 19th, so
// 0x13; Z the 26th, 0x1A; O the 15th, 0x0F.
constexpr unsigned kCtrlS = 0x13;
constexpr unsigned kCtrlZ = 0x1A;
constexpr unsigned kCtrlO = 0x0F;

const char* const kKeys = "Mouse: left click puts the chosen tile, right click empties the cell.\n"
                          "Arrows: move the cursor.   0-9: choose the tile code.\n"
                          "Space: put the tile at the cursor.\n"
                          "r / R: add / remove a row.   c / C: add / remove a column.\n"
                          "Ctrl+S: save.   Ctrl+Z: undo.   Ctrl+O: open a level.\n"
                          "p: play the level (Escape, a lost ball or a cleared level return).\n"
                          "Escape: close the editor.\n\n"
                          "Tiles: 0 empty, 1 solid, 2 blue, 3 green, 4 yellow, 5 orange, "
                          "6-9 white.";

// Takes ownership of the string GetFileName returns; a null or empty name falls back to the whole
// path, so titles and questions still name something.
std::string FileName(const std::string& path) {
    std::unique_ptr<std::string> name(KrFileSystem::GetFileName(path.c_str()));
    return name && !name->empty() ? *name : path;
}

} // namespace

LevelEditor::LevelEditor(LevelDocument document, std::string path)
    : KlinkertGL(kCaption, 1024, 768, "editor"), mDocument(std::move(document)),
      mPath(std::move(path)) {
    // The game's level list stays empty while editing; startPlaying puts the temporary file in it
    // and stopPlaying empties it again.
    mLevelFiles.clear();
    glInitFunc(&LevelEditor::Init);
    glResizeFunc(&LevelEditor::OnResize);
    glKeyboard(&LevelEditor::Keys);
    glDisplayFunc(&LevelEditor::Display);
    glUpdateFunc(&LevelEditor::Update);
    glMouseButtonFunc(&LevelEditor::OnMouseButton);
}

// mPlayFile is set only while a play-test runs, so this removes the copy when the window goes away
// in the middle of one.
LevelEditor::~LevelEditor() {
    if (!mPlayFile.empty()) {
        ::unlink(mPlayFile.c_str());
    }
}

bool LevelEditor::Init() {
    if (!InitGL()) {
        return false;
    }
    // One white block of 1 by 1 serves for every mark: drawBox gives it a new place, scale and
    // colour before each draw.
    mMark = std::make_unique<KrGL2DObject>("block", 1, 1, glm::vec2(0.0f), 0, glm::vec4(1.0f),
                                           glm::vec2(0.0f), glm::vec2(0.0f));
    showDocument();
    return true;
}

// The game's resize: viewport, projection, the level (in play) and the
// player; in edit mode the wall is laid out anew from the document.
void LevelEditor::OnResize(int width, int height) {
    // Comes before showDocument, which lays the wall out with levelWidth() and levelHeight().
    Resize(width, height);
    if (!mPlaying) {
        showDocument();
    }
}

void LevelEditor::Keys(bool* keys) {
    // In edit mode the held keys are not passed to the game, so they cannot steer it while the
    // arrows move the cursor.
    if (mPlaying) {
        Keyboard(keys);
    }
}

void LevelEditor::Update() {
    if (!mPlaying) {
        return;
    }
    // A lost ball shows as a change from free to stuck within one update, so the state is taken
    // before UpdateWorld. A ball still waiting for its launch is stuck before and after and ends
    // nothing. Clearing the level is tested first and wins if both happen in the same update.
    const bool ballInPlay = !mBall->mStuck;
    UpdateWorld();
    if (mGameOver) {
        stopPlaying("cleared");
    } else if (ballInPlay && mBall->mStuck) {
        stopPlaying("lost");
    }
}

platform::LRESULT LevelEditor::WndProc(unsigned message, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
    switch (message) {
    case platform::WM_KEYDOWN:
        if (wParam == platform::VK_ESCAPE) {
            // Escape leaves the play-test; in edit mode it closes, after the
            // question about unsaved changes.
            if (mPlaying) {
                stopPlaying("stopped");
            } else if (mayClose()) {
                mCloseRequested = true;
            }
            // Returning here keeps Escape from the game's own handler; other keys go on to it
            // after the editor has used them.
            return 0;
        }
        if (!mPlaying) {
            onKeyDown(static_cast<unsigned>(wParam));
        }
        break;
    case platform::WM_CHAR:
        if (!mPlaying) {
            onCharacter(static_cast<unsigned>(wParam));
        }
        break;
    case platform::WM_CLOSE:
        // Ends the play-test before asking, so its file is gone and, if the user decides to stay,
        // the editor is back in edit mode.
        if (mPlaying) {
            stopPlaying("stopped");
        }
        if (!mayClose()) {
            return 0;
        }
        break;
    default:
        break;
    }
    return KlinkertGL::WndProc(message, wParam, lParam);
}

void LevelEditor::onKeyDown(unsigned key) {
    switch (key) {
    case platform::VK_LEFT:
        moveCursor(0, -1);
        break;
    case platform::VK_RIGHT:
        moveCursor(0, 1);
        break;
    case platform::VK_UP:
        moveCursor(-1, 0);
        break;
    case platform::VK_DOWN:
        moveCursor(1, 0);
        break;
    default:
        break;
    }
}

void LevelEditor::onCharacter(unsigned character) {
    if (character >= '0' && character <= '9') {
        // '7' - '0' gives code 7. Only the title is renewed, because the document has not changed.
        mTile = character - '0';
        updateTitle();
        return;
    }
    switch (character) {
    case ' ':
        edited(mDocument.Put(mCursorRow, mCursorColumn, mTile));
        break;
    case 'r':
        edited(mDocument.AddRow());
        break;
    case 'R':
        edited(mDocument.RemoveRow());
        break;
    case 'c':
        edited(mDocument.AddColumn());
        break;
    case 'C':
        edited(mDocument.RemoveColumn());
        break;
    case kCtrlZ:
        edited(mDocument.Undo());
        break;
    case kCtrlS:
        save();
        break;
    case kCtrlO:
        OpenFromDialog();
        break;
    case 'p':
        startPlaying();
        break;
    case 'h':
    case '?':
        showKeys();
        break;
    default:
        break;
    }
}

// The cursor stays inside the grid.
bool LevelEditor::moveCursor(int rows, int columns) {
    // Signed arithmetic keeps a step left of column 0 from wrapping round: 0 - 1 is -1 and is
    // clamped to 0. At the other end, column 14 of 15 plus 1 is 15, clamped to 14.
    const auto within = [](std::size_t at, int step, std::size_t count) {
        const long moved = static_cast<long>(at) + step;
        return static_cast<std::size_t>(std::clamp(moved, 0L, static_cast<long>(count) - 1));
    };
    // With a count of 0 the upper limit would be -1, below the lower one, which std::clamp does
    // not allow.
    if (mDocument.Rows() == 0 || mDocument.Columns() == 0) {
        return false;
    }
    mCursorRow = within(mCursorRow, rows, mDocument.Rows());
    mCursorColumn = within(mCursorColumn, columns, mDocument.Columns());
    return true;
}

void LevelEditor::OnMouseButton(int button, bool down, int x, int y) {
    if (mPlaying || !down || mDocument.Columns() == 0) {
        return;
    }
    const CellBox first = cellBox(0, 0);
    // Rules out a division by zero and the conversion of a negative float to an unsigned type,
    // which is undefined.
    if (x < 0 || y < 0 || first.size.x <= 0.0f || first.size.y <= 0.0f) {
        return;
    }
    // The conversion drops the fraction: with bricks 24 pixels high, y = 50 gives 2.08, so row 2.
    const auto row = static_cast<std::size_t>(static_cast<float>(y) / first.size.y);
    const auto column = static_cast<std::size_t>(static_cast<float>(x) / first.size.x);
    if (row >= mDocument.Rows() || column >= mDocument.Columns()) {
        return;
    }
    mCursorRow = row;
    mCursorColumn = column;
    // Any button other than the left one writes code 0, which empties the cell.
    edited(mDocument.Put(row, column, button == kLeftButton ? mTile : 0));
}

void LevelEditor::edited(bool changed) {
    if (changed) {
        // A step of zero only clamps: after RemoveRow cuts 8 rows to 7, a cursor in row 7 goes to
        // row 6. It has to happen before the next frame draws the cursor cell.
        moveCursor(0, 0);
        showDocument();
    }
}

// The wall laid out by the game from the document, and the check of it.
void LevelEditor::showDocument() {
    // The codes are kept because cellBox works out the cell size from them, so the marks and the
    // mouse follow the wall last shown.
    mCodes = mDocument.Codes();
    mLevels.assign(1, GameLevel());
    mLevel = 0;
    mLevels[0].init(mCodes, levelWidth(), levelHeight());
    mReach = LevelReach::Check(mCodes);
    // Comes after the check, since the title reads mReach.
    updateTitle();
}

void LevelEditor::updateTitle() {
    std::string title;
    if (mPlaying) {
        title = "Playing " + FileName(mPath) + " - Escape returns to the editor - " + kCaption;
    } else {
        title = FileName(mPath) + (mDocument.Modified() ? " *" : "") + " - " +
                std::to_string(mDocument.Columns()) + " x " + std::to_string(mDocument.Rows()) +
                " - tile " + std::to_string(mTile) + " - ";
        title += mReach.finishable()
                     ? "can be finished"
                     : "cannot be finished: " + std::to_string(mReach.unreachable.size()) +
                           " brick(s) out of reach";
        title += std::string(" - ") + kCaption;
    }
    SetTitle(title.c_str());
}

bool LevelEditor::save() {
    const std::string why = LevelStore::Save(mPath, mDocument.Text());
    if (!why.empty()) {
        const std::string text = "Cannot save " + mPath + ": " + why + ".";
        std::cerr << text << std::endl;
        MsgBox(text.c_str(), "Error", platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    // Reached only after a successful write; a failed save leaves the level marked as modified, so
    // the question on closing still comes.
    mDocument.MarkSaved();
    std::cout << "saved: " << mPath << std::endl;
    updateTitle();
    return true;
}

// Yes saves (and stays when that fails), No discards, Cancel, Escape and a
// box that cannot be shown stay.
bool LevelEditor::mayClose() {
    if (!mDocument.Modified()) {
        return true;
    }
    const std::string question = "Save the changes to " + FileName(mPath) + "?";
    const int answer =
        MsgBox(question.c_str(), kCaption, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (answer == platform::IDYES) {
        return save();
    }
    return answer == platform::IDNO;
}

void LevelEditor::showKeys() {
    MsgBox(kKeys, kCaption, platform::MB_OK | platform::MB_ICONINFORMATION);
}

void LevelEditor::OpenFromDialog() {
    // Asked before the dialog opens. Answering No does not mark the level as saved, so after a
    // cancelled dialog the changes are still there and still count as unsaved.
    if (!mayClose()) {
        return;
    }
    // Pairs of label and pattern, each ended by a zero character; the literal's own final zero
    // adds the second one that closes the list.
    static const char16_t kFilter[] = u"Levels (*.lvl)\0*.lvl\0All files\0*.*\0";
    const std::string folder = std::filesystem::path(mPath).parent_path().string();
    std::unique_ptr<char16_t[]> wideFolder(KrStrings::ConvertCharToWide(folder.c_str()));
    platform::OPENFILENAMEW record{};
    SetDefaultOpenFileName(record);
    record.hwndOwner = mHwnd;
    record.lpstrFilter = kFilter;
    // The record holds a bare pointer, so wideFolder must live until OpenFileDialog has returned.
    record.lpstrInitialDir = wideFolder.get();
    record.lpstrTitle = u"Open a level";
    record.Flags = platform::OFN_EXPLORER | platform::OFN_FILEMUSTEXIST;
    std::unique_ptr<char[]> chosen(OpenFileDialog(record));
    if (chosen) {
        OpenFile(chosen.get());
    }
}

bool LevelEditor::OpenFile(const std::string& path) {
    LevelStore::Opened opened = LevelStore::Open(path);
    if (!opened.document) {
        const std::string text = "Cannot open " + path + ": " + opened.why + ".";
        std::cerr << text << std::endl;
        MsgBox(text.c_str(), "Error", platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    // The current level is replaced only once the new one has been read; a refused file leaves
    // document, path and cursor as they were.
    mDocument = std::move(*opened.document);
    mPath = std::filesystem::absolute(path).string();
    mCursorRow = 0;
    mCursorColumn = 0;
    showDocument();
    return true;
}

// The game reads the level the way it reads its own, from a file: a copy
// of the document's text in the temporary folder.
void LevelEditor::startPlaying() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "klinkert-play-XXXXXX").string();
    // mkstemp creates the file and writes its real name over the six X's, so pattern is the file's
    // path from here on.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        std::perror("klinkert-editor: cannot write the level for the play-test");
        return;
    }
    const bool written = LevelStore::WriteAll(descriptor, mDocument.Text());
    ::close(descriptor);
    if (!written) {
        ::unlink(pattern.c_str());
        std::perror("klinkert-editor: cannot write the level for the play-test");
        return;
    }
    // Recorded only after the whole text is written; the failure paths above leave no file and
    // stay in edit mode.
    mPlayFile = pattern;
    mLevelFiles = {mPlayFile};
    mLevels.assign(1, GameLevel());
    mLevel = 0;
    mGameOver = false;
    mPlaying = true;
    ResetLevel();
    ResetPlayer();
    std::cout << "play-test: started" << std::endl;
    updateTitle();
}

void LevelEditor::stopPlaying(const char* how) {
    // Cleared before showDocument, because updateTitle chooses the editor's title by it.
    mPlaying = false;
    mGameOver = false;
    mLevelFiles.clear();
    ::unlink(mPlayFile.c_str());
    mPlayFile.clear();
    // The ball's trail dies at once rather than standing still over the wall.
    mParticles->UpdateParticles(mBall.get(), 2.0 * mParticles->mParticleLife, 0, glm::vec3(0.0f));
    ResetPlayer();
    // Play used mLevels for its own copy of the level, so the wall is built again from the
    // document.
    showDocument();
    std::cout << "play-test: " << how << std::endl;
}
