// The level-file reader: rows are lines, codes are unsigned decimal tokens.
#include "game/LevelFile.h"

#include "framework/util/KrFileSystem.h"

#include <charconv>

namespace {

// White space inside a line; the line feed ends the line instead.
bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The separators and the line feed: what a blank line is made of.
constexpr std::string_view kBlank = " \t\r\v\f\n";

} // namespace

LevelFile::Grid LevelFile::Parse(std::string_view text) {
    Grid grid;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    SkipLeadingBlankLines(text);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        grid.push_back(ParseRow(text.substr(0, end)));
        // A line feed at the very end leaves nothing and starts no row.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return grid;
}

LevelFile::Outcome LevelFile::Read(const char* path, Grid& grid) {
    grid.clear();
    std::string text;
    const Outcome outcome = path == nullptr ? Outcome::Unreadable : ReadWholeFile(path, text);
    if (outcome == Outcome::Read) {
        grid = Parse(text);
    }
    return outcome;
}

// The bytes as stored: carriage returns reach the parser, which treats them
// as white space. The framework's reader refuses what is no regular file (a
// folder, a FIFO that would block the start) and stops one piece past the
// size limit, so a huge file costs no more than a small one.
LevelFile::Outcome LevelFile::ReadWholeFile(const char* path, std::string& text) {
    switch (KrFileSystem::ReadFileUpTo(path, kMaxFileBytes, text)) {
    case KrFileSystem::ReadOutcome::Read:
        return Outcome::Read;
    case KrFileSystem::ReadOutcome::TooLarge:
        return Outcome::TooLarge;
    case KrFileSystem::ReadOutcome::Unreadable:
        break;
    }
    return Outcome::Unreadable;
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

// The first row sets the level's width, so blank lines above it would leave
// a level without a column: every line of nothing but white space before
// the first line that holds anything else goes. A text of white space alone
// has no rows.
void LevelFile::SkipLeadingBlankLines(std::string_view& text) {
    const size_t firstMark = text.find_first_not_of(kBlank);
    if (firstMark == std::string_view::npos) {
        text = std::string_view();
        return;
    }
    const size_t lastLineFeed = text.substr(0, firstMark).rfind('\n');
    if (lastLineFeed != std::string_view::npos) {
        text.remove_prefix(lastLineFeed + 1);
    }
}
