// Level editor: the level's text, changed row by row (see LevelDocument.h).
#include "editor/LevelDocument.h"

#include "game/GameLevelLayout.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The reader's white space inside a line.
constexpr std::string_view kSeparators = " \t\r\v\f";
// The most changes kept for undoing: each keeps a copy of the rows, some
// 70 KB at the largest grid.
constexpr std::size_t kUndoDepth = 256;

} // namespace

LevelDocument::LevelDocument() {
    for (std::size_t row = 0; row < kNewRows; ++row) {
        Line line;
        line.codes.assign(kNewColumns, 0);
        line.changed = true;
        line.ending.push_back('\n');
        mLines.push_back(line);
    }
}

LevelDocument LevelDocument::FromText(std::string_view text) {
    LevelDocument document;
    document.mLines.clear();
    if (text.starts_with(kByteOrderMark)) {
        document.mByteOrderMark = kByteOrderMark;
        text.remove_prefix(kByteOrderMark.size());
    }
    // The game's reader decides what the codes of each line are.
    const Grid grid = LevelFile::Parse(text);
    for (const std::vector<unsigned int>& codes : grid) {
        const std::size_t end = text.find('\n');
        std::string_view content = text.substr(0, end);
        std::string_view ending;
        if (end != std::string_view::npos) {
            ending = "\n";
            if (content.ends_with('\r')) {
                content.remove_suffix(1);
                ending = "\r\n";
            }
        }
        Line line = ReadLine(content, codes);
        line.ending = std::string(ending);
        document.mLines.push_back(std::move(line));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return document;
}

// The rest of a line begins after its last code: as many tokens as the
// reader took codes.
LevelDocument::Line LevelDocument::ReadLine(std::string_view text,
                                            std::vector<unsigned int> codes) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        pos = text.find_first_not_of(kSeparators, pos);
        pos = std::min(text.find_first_of(kSeparators, pos), text.size());
    }
    Line line;
    line.codes = std::move(codes);
    line.rest = text.substr(pos);
    line.verbatim = text;
    return line;
}

std::string LevelDocument::Written(const Line& line) {
    if (!line.changed) {
        return line.verbatim + line.ending;
    }
    std::string text;
    for (std::size_t i = 0; i < line.codes.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += std::to_string(line.codes[i]);
    }
    // A rest that does not begin with white space would join the last code.
    const bool separated = line.rest.empty() || kSeparators.find(line.rest[0]) != kSeparators.npos;
    if (!separated && !line.codes.empty()) {
        text += ' ';
    }
    return text + line.rest + line.ending;
}

std::string LevelDocument::Text() const {
    std::string text = mByteOrderMark;
    for (const Line& line : mLines) {
        text += Written(line);
    }
    return text;
}

LevelDocument::Grid LevelDocument::Codes() const {
    return LevelFile::Parse(Text());
}

unsigned int LevelDocument::Code(std::size_t row, std::size_t column) const {
    if (row >= mLines.size() || column >= Columns()) {
        return 0;
    }
    const std::vector<unsigned int>& codes = mLines[row].codes;
    return column < codes.size() ? codes[column] : 0;
}

std::string LevelDocument::Ending() const {
    return mLines.empty() || mLines[0].ending.empty() ? "\n" : mLines[0].ending;
}

void LevelDocument::Remember() {
    if (mUndo.size() == kUndoDepth) {
        mUndo.erase(mUndo.begin());
    }
    mUndo.push_back({mLines, mRevision});
    mRevision = mNextRevision++;
}

bool LevelDocument::Put(std::size_t row, std::size_t column, unsigned int code) {
    if (row >= mLines.size() || column >= Columns() || Code(row, column) == code) {
        return false;
    }
    Remember();
    Line& line = mLines[row];
    if (line.codes.size() <= column) {
        line.codes.resize(column + 1, 0);
    }
    line.codes[column] = code;
    line.changed = true;
    return true;
}

bool LevelDocument::AddRow() {
    if (mLines.size() >= GameLevelLayout::kMaxRows) {
        return false;
    }
    Remember();
    Line line;
    line.codes.assign(Columns(), 0);
    line.changed = true;
    if (!mLines.empty() && mLines.back().ending.empty()) {
        // The new row keeps the file's end without a final line end.
        mLines.back().ending = Ending();
    } else {
        line.ending = Ending();
    }
    mLines.push_back(line);
    return true;
}

bool LevelDocument::RemoveRow() {
    if (mLines.size() <= 1) {
        return false;
    }
    Remember();
    const std::string ending = mLines.back().ending;
    mLines.pop_back();
    mLines.back().ending = ending;
    return true;
}

// The new column goes at the first row's end; codes a longer row holds
// beyond it move one place on and stay beyond the columns.
bool LevelDocument::AddColumn() {
    if (mLines.empty() || Columns() >= GameLevelLayout::kMaxColumns) {
        return false;
    }
    Remember();
    const std::size_t at = Columns();
    for (Line& line : mLines) {
        if (line.codes.size() >= at) {
            line.codes.insert(line.codes.begin() + static_cast<std::ptrdiff_t>(at), 0u);
            line.changed = true;
        }
    }
    return true;
}

bool LevelDocument::RemoveColumn() {
    if (Columns() <= 1) {
        return false;
    }
    Remember();
    const std::size_t at = Columns() - 1;
    for (Line& line : mLines) {
        if (line.codes.size() > at) {
            line.codes.erase(line.codes.begin() + static_cast<std::ptrdiff_t>(at));
            line.changed = true;
        }
    }
    return true;
}

bool LevelDocument::Undo() {
    if (mUndo.empty()) {
        return false;
    }
    mLines = std::move(mUndo.back().lines);
    mRevision = mUndo.back().revision;
    mUndo.pop_back();
    return true;
}
