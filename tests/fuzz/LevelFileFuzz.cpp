// libFuzzer target for the level-file reader. Besides the sanitizers'
// checks it holds the reader to the format on any input:
// - one row per line, a line feed at the very end starting none, a UTF-8
//   byte-order mark at the very start skipped, and after it every line of
//   white space alone before the first other line;
// - a row holds the values of its line's leading codes, tokens of decimal
//   digits only that fit in an unsigned int, up to the first token that is
//   not one (so no sign, no wrap-round of a huge number);
// - a grid written back out as text reads in unchanged, but for empty rows
//   at its top (they come from lines that hold no code, written back as
//   blank lines);
// - a file holding the input reads as the input's text does, unless it is
//   beyond the reader's size limit: then it is refused and gives no row.
#include "game/LevelFile.h"
#include "tests/fuzz/FuzzInputFile.h"
#include "tests/fuzz/FuzzRequire.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text = text.substr(3);
    }
    while (!text.empty()) {
        std::size_t pos = 0;
        while (pos < text.size() && IsSeparator(text[pos])) {
            ++pos;
        }
        if (pos == text.size()) {
            text = std::string_view();
        } else if (text[pos] == '\n') {
            text = text.substr(pos + 1);
        } else {
            break;
        }
    }
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// The token's value when it is a code; false when it is not one.
bool CodeOf(std::string_view token, unsigned int& code) {
    unsigned long long value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > UINT_MAX) {
            return false;
        }
    }
    code = static_cast<unsigned int>(value);
    return true;
}

// The codes of a line, read as the format says.
std::vector<unsigned int> ExpectedRow(std::string_view line) {
    std::vector<unsigned int> row;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && IsSeparator(line[pos])) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < line.size() && !IsSeparator(line[pos])) {
            ++pos;
        }
        unsigned int code = 0;
        if (start == pos || !CodeOf(line.substr(start, pos - start), code)) {
            break;
        }
        row.push_back(code);
    }
    return row;
}

std::string Write(const LevelFile::Grid& grid) {
    std::string text;
    for (const auto& row : grid) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            text += (i == 0 ? "" : " ") + std::to_string(row[i]);
        }
        text += '\n';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelFile::Grid grid = LevelFile::Parse(text);
    const std::vector<std::string_view> lines = Lines(text);
    FuzzRequire(grid.size() == lines.size(), "one row per line");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FuzzRequire(grid[i] == ExpectedRow(lines[i]), "a row holds its line's leading codes");
    }
    LevelFile::Grid withoutEmptyTop = grid;
    while (!withoutEmptyTop.empty() && withoutEmptyTop.front().empty()) {
        withoutEmptyTop.erase(withoutEmptyTop.begin());
    }
    FuzzRequire(LevelFile::Parse(Write(grid)) == withoutEmptyTop,
                "a written grid reads back unchanged but for empty rows at its top");
    static FuzzInputFile file("input.lvl");
    LevelFile::Grid fromFile{{1}};
    const LevelFile::Outcome outcome = LevelFile::Read(file.Write(data, size), fromFile);
    if (size > LevelFile::kMaxFileBytes) {
        FuzzRequire(outcome == LevelFile::Outcome::TooLarge && fromFile.empty(),
                    "a file beyond the size limit is refused");
    } else {
        FuzzRequire(outcome == LevelFile::Outcome::Read && fromFile == grid,
                    "a file reads as its text");
    }
    return 0;
}
