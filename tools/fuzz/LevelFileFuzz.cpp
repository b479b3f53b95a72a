// libFuzzer target for the level-file reader. Besides the sanitizers'
// checks it holds the reader to three rules on any input: one row per line
// (a final line feed starting none), no row with more codes than its line
// has tokens, and a grid written back out as text reading in unchanged.
#include "game/LevelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

size_t CountLines(std::string_view text) {
    size_t lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

size_t CountTokens(std::string_view line) {
    size_t tokens = 0;
    bool inToken = false;
    for (char c : line) {
        const bool separator = c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
        tokens += !separator && !inToken ? 1 : 0;
        inToken = !separator;
    }
    return tokens;
}

std::string Write(const LevelFile::Grid& grid) {
    std::string text;
    for (const auto& row : grid) {
        for (size_t i = 0; i < row.size(); ++i) {
            text += (i == 0 ? "" : " ") + std::to_string(row[i]);
        }
        text += '\n';
    }
    return text;
}

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelFile::Grid grid = LevelFile::Parse(text);
    Require(grid.size() == CountLines(text));
    std::string_view rest = text;
    for (const auto& row : grid) {
        const size_t end = rest.find('\n');
        Require(row.size() <= CountTokens(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    Require(LevelFile::Parse(Write(grid)) == grid);
    return 0;
}
