// The game's level-file reader: turns the text of a level file into a grid
// of tile codes, apart from the brick layout (GameLevel) so that the format
// can be tested and fuzzed on its own.
//
// Format: each line is one row, top row first. A line ends at a line feed;
// every other white-space character (space, tab, carriage return, vertical
// tab, form feed) separates codes. A code is a token of decimal digits only
// whose value fits in an unsigned int. The first token that is not such a
// code ends its row: it and the rest of its line are ignored, so a line
// that holds no code is still a row, with no codes. A last line without a
// line feed is a row; a line feed at the very end starts no row. Lines of
// nothing but white space before the first other line are skipped, as a
// byte-order mark at the very start is: the first row sets the width.
//
// The reader keeps every code of every row as written. Rows may differ in
// length; the layout takes its column count from the first row and ignores
// codes beyond it, and it decides what a shorter row yields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LevelFile {
public:
    // Rows of tile codes, top row first; each row from left to right.
    using Grid = std::vector<std::vector<unsigned int>>;

    // How reading a file went.
    enum class Outcome {
        Read,       // the grid holds the file's rows
        Unreadable, // missing, a folder, no permission, a read error
        TooLarge,   // longer than kMaxFileBytes: not read to its end
    };

    // The longest level file read. A real level is a few hundred bytes;
    // a grid as large as the layout takes (GameLevelLayout) fits well
    // within this.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    LevelFile() = delete;

    // The grid that the text describes. An empty text has no rows.
    static Grid Parse(std::string_view text);

    // Reads the file at path into grid. Unless the outcome is Read, grid is
    // left empty, so a half-read file never gives half a level. Reports
    // nothing: the caller decides what a level it could not read means.
    static Outcome Read(const char* path, Grid& grid);

private:
    static Outcome ReadWholeFile(const char* path, std::string& text);
    static std::vector<unsigned int> ParseRow(std::string_view line);
    static bool ParseCode(std::string_view token, unsigned int& code);
    static void SkipLeadingBlankLines(std::string_view& text);
};
