// libFuzzer target for KrFileSystem::ReadFileAsBytes and ReadFileAsString,
// through a real file holding the input. Besides the sanitizers' checks:
// the bytes come back whole and unchanged with their count, and the text
// comes back line by line, each line ended by one LF, a CR LF pair read as
// one LF.
#include "framework/util/KrFileSystem.h"
#include "tests/fuzz/FuzzInputFile.h"
#include "tests/fuzz/FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The text the file's lines make: every line that a LF ends loses one CR
// before that LF; a last line without a LF gets one and keeps its bytes.
std::string ExpectedText(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        text.append(line);
        text.push_back('\n');
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return text;
}

void CheckBytes(const char* path, const std::uint8_t* data, std::size_t size) {
    int count = -7;
    const std::unique_ptr<unsigned char[]> bytes(KrFileSystem::ReadFileAsBytes(path, count));
    FuzzRequire(bytes != nullptr, "a readable file gives its bytes");
    FuzzRequire(count == static_cast<int>(size), "the count is the file's size");
    FuzzRequire(size == 0 || std::memcmp(bytes.get(), data, size) == 0,
                "the bytes are the file's bytes");
}

void CheckText(const char* path, const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<std::string> text(KrFileSystem::ReadFileAsString(path));
    FuzzRequire(text != nullptr, "a text is always returned");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzRequire(*text == ExpectedText(bytes), "the text is the file's lines, each ended by LF");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzInputFile file("input.txt");
    const char* path = file.Write(data, size);
    CheckBytes(path, data, size);
    CheckText(path, data, size);
    return 0;
}
