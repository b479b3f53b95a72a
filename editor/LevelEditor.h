// Level editor: the editor's window. It is the game's own window class
// (KlinkertGL), so the level shows exactly as the game draws it: the same
// background, brick sprites, colours, layout and player start, drawn by the
// game's own code. Over that picture it marks the cursor cell and every
// brick the ball can never reach (LevelReach), and shows the chosen tile
// in the bottom-left corner; the title bar names the file, marks unsaved
// changes with "*" and says whether the level can be finished.
//
// Input (edit mode): a left click puts the chosen tile in the cell under
// the pointer, a right click empties it; the arrows move the cursor; the
// digits choose the tile code; space puts it at the cursor; r and R add
// and remove a row, c and C a column; Ctrl+S saves, Ctrl+Z undoes, Ctrl+O
// opens another level; p plays the level; h shows the keys; Escape or the
// close box ends the editor, asking first about unsaved changes (Yes saves,
// No discards, Cancel stays).
//
// Play-test: the game plays the level being edited, by its own rules, from
// a copy written to a temporary file and read by the game's own loading;
// clearing the level, losing the ball or Escape returns to the editor.
#pragma once

#include "editor/LevelDocument.h"
#include "game/GameLevel.h"
#include "game/KlinkertGL.h"
#include "game/LevelReach.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <memory>
#include <string>

class KrGL2DObject;

class LevelEditor : public KlinkertGL {
public:
    // Edits document, which is saved at path (absolute).
    LevelEditor(LevelDocument document, std::string path);
    ~LevelEditor();

    platform::LRESULT WndProc(unsigned message, platform::WPARAM wParam,
                              platform::LPARAM lParam) override;

    // Handlers.
    bool Init();
    void Display();
    void OnResize(int width, int height);
    void Keys(bool* keys);
    void Update();
    void OnMouseButton(int button, bool down, int x, int y);

    // Asks for a level with the open-file dialog and opens it (after the
    // question about unsaved changes); stays with the current level when
    // the dialog is cancelled or the file is refused (a box says why).
    void OpenFromDialog();
    // Opens the level at path in place of the current one; false (a box
    // says why) when the file is refused.
    bool OpenFile(const std::string& path);

    const LevelDocument& Document() const { return mDocument; }
    bool IsPlaying() const { return mPlaying; }

private:
    struct CellBox {
        glm::vec2 corner;
        glm::vec2 size;
    };

    void onKeyDown(unsigned key);
    void onCharacter(unsigned character);
    bool moveCursor(int rows, int columns);
    void edited(bool changed);
    void showDocument();
    void updateTitle();
    bool save();
    bool mayClose();
    void showKeys();
    void startPlaying();
    void stopPlaying(const char* how);
    CellBox cellBox(std::size_t row, std::size_t column) const;
    void drawBox(const CellBox& box, glm::vec4 color);
    void drawFrame(const CellBox& box, float thickness, glm::vec4 color);
    void drawTileSample();

    LevelDocument mDocument;
    std::string mPath;
    // The document's codes and their check, as last shown.
    LevelFile::Grid mCodes;
    LevelReach::Result mReach;
    std::size_t mCursorRow = 0;
    std::size_t mCursorColumn = 0;
    unsigned int mTile = 2;
    bool mPlaying = false;
    std::string mPlayFile;
    std::unique_ptr<KrGL2DObject> mMark;
    GameLevel mTileSample;
    unsigned int mSampleCode = 0;
    int mSampleHeight = -1;
};
