// Level editor: the level being edited, as the text of its file. Each line
// of the file is one row; the editor changes the codes of a row and keeps
// everything else as it was: the byte-order mark, each line's end (LF or
// CR LF, or none after the last line), whatever follows a row's last code
// (the reader ignores it), the codes beyond the first row's column count
// (the layout ignores them) and every line it did not change, byte for byte.
//
// The grid the editor shows is the grid the game's reader makes of Text():
// its column count is the first row's, a shorter row's missing cells are
// empty. Edits keep within 1 to GameLevelLayout::kMaxRows rows and 1 to
// kMaxColumns columns. The latest 256 changes can be undone, back to the
// text the document started from when there were no more.
#pragma once

#include "game/LevelFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LevelDocument {
public:
    using Grid = LevelFile::Grid;

    // The size of a new level.
    static constexpr std::size_t kNewColumns = 15;
    static constexpr std::size_t kNewRows = 8;

    // A new level: kNewRows rows of kNewColumns empty cells, LF line ends.
    LevelDocument();
    // The level the text of a level file describes (any text the reader
    // takes; the caller checks the bounds).
    static LevelDocument FromText(std::string_view text);

    // The file's text: the text it was made from while nothing changed.
    std::string Text() const;
    // The codes as the game's reader gives them for Text().
    Grid Codes() const;

    std::size_t Rows() const { return mLines.size(); }
    std::size_t Columns() const { return mLines.empty() ? 0 : mLines[0].codes.size(); }
    // The code of a cell of the grid; 0 for a cell a short row lacks.
    unsigned int Code(std::size_t row, std::size_t column) const;

    // Each returns whether it changed the level (false outside the grid or
    // the bounds, or when the cell already holds the code).
    bool Put(std::size_t row, std::size_t column, unsigned int code);
    // A row of empty cells below the last one; the last row away.
    bool AddRow();
    bool RemoveRow();
    // A column of empty cells right of the last one; the last column away.
    bool AddColumn();
    bool RemoveColumn();
    // Takes back the latest change not yet taken back.
    bool Undo();

    // Whether the level differs from the text last saved (or opened).
    bool Modified() const { return mRevision != mSavedRevision; }
    void MarkSaved() { mSavedRevision = mRevision; }

private:
    struct Line {
        std::vector<unsigned int> codes;
        std::string rest;     // what follows the last code, as written
        std::string verbatim; // the line as written, while unchanged
        bool changed = false;
        std::string ending; // "\n", "\r\n", or "" after a last line without one
    };
    struct State {
        std::vector<Line> lines;
        unsigned long revision;
    };

    static Line ReadLine(std::string_view text, std::vector<unsigned int> codes);
    static std::string Written(const Line& line);
    void Remember();
    // The line end of new lines: the first line's, LF without one.
    std::string Ending() const;

    std::string mByteOrderMark;
    std::vector<Line> mLines;
    std::vector<State> mUndo;
    unsigned long mRevision = 0;
    unsigned long mSavedRevision = 0;
    unsigned long mNextRevision = 1;
};
