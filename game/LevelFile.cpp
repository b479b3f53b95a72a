// The level-file reader: rows are lines, codes are unsigned decimal tokens.
#include "game/LevelFile.h"

#include <charconv>
#include <cstdio>

namespace {

// White space inside a line; the line feed ends the line instead.
bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

LevelFile::Grid LevelFile::Parse(std::string_view text) {
    Grid grid;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        grid.push_back(ParseRow(text.substr(0, end)));
        // A line feed at the very end leaves nothing and starts no row.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return grid;
}

LevelFile::Grid LevelFile::Read(const char* path) {
    std::string text;
    if (path == nullptr || !ReadWholeFile(path, text)) {
        return {};
    }
    return Parse(text);
}

// Binary mode: carriage returns reach the parser, which treats them as white
// space. Opening a folder succeeds on Linux; its first read fails, and
// ferror tells that apart from an empty file.
bool LevelFile::ReadWholeFile(const char* path, std::string& text) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
    }
    const bool complete = std::ferror(file) == 0;
    std::fclose(file);
    return complete;
}

std::vector<unsigned int> LevelFile::ParseRow(std::string_view line) {
    std::vector<unsigned int> row;
    size_t pos = 0;
    while (true) {
        while (pos < line.size() && IsSeparator(line[pos])) {
            ++pos;
        }
        const size_t start = pos;
        while (pos < line.size() && !IsSeparator(line[pos])) {
            ++pos;
        }
        unsigned int code = 0;
        if (start == pos || !ParseCode(line.substr(start, pos - start), code)) {
            return row;
        }
        row.push_back(code);
    }
}

// Digits only: no sign (a "-1" must not wrap round to a huge code) and no
// value beyond the range of unsigned int (it is not a code either).
bool LevelFile::ParseCode(std::string_view token, unsigned int& code) {
    for (char c : token) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    const char* last = token.data() + token.size();
    const auto [end, error] = std::from_chars(token.data(), last, code);
    return error == std::errc() && end == last;
}
