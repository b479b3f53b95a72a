// libFuzzer target for the path helpers of KrFileSystem: GetFileName,
// GetFileExtension and NormalizeFilePath. The input is the path; the first
// byte also names a third separator to try besides "/" and "\". Besides the
// sanitizers' checks each helper is held to its stated result.
#include "framework/util/KrFileSystem.h"
#include "tests/fuzz/FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// The text after the last separator; the whole path when it has none.
void CheckFileName(const std::string& path) {
    const std::unique_ptr<std::string> name(KrFileSystem::GetFileName(path.c_str()));
    const std::size_t separator = path.find_last_of("/\\");
    const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
    FuzzRequire(*name == std::string_view(path).substr(start),
                "the file name is the text after the last separator");
}

// The text after the last dot from the second character on; without such
// a dot, the path from its second character on; nothing for an empty path.
void CheckFileExtension(const std::string& path) {
    const std::unique_ptr<std::string> extension(KrFileSystem::GetFileExtension(path.c_str()));
    if (path.empty()) {
        FuzzRequire(extension->empty(), "an empty path has no extension");
        return;
    }
    const std::size_t dot = path.rfind('.');
    const std::size_t start = dot == std::string::npos || dot == 0 ? 1 : dot + 1;
    FuzzRequire(*extension == std::string_view(path).substr(start),
                "the extension follows the last dot after the first character");
}

// Every separator made one kind and every run of them collapsed to one.
std::string Collapsed(std::string_view path, char separator) {
    std::string result;
    for (char c : path) {
        const char mapped = IsSeparator(c) ? separator : c;
        if (!(IsSeparator(c) && !result.empty() && result.back() == separator)) {
            result.push_back(mapped);
        }
    }
    return result;
}

void CheckNormalized(const std::string& path, char separator) {
    std::string normalized = path;
    KrFileSystem::NormalizeFilePath(normalized, separator);
    if (!IsSeparator(separator)) {
        FuzzRequire(normalized == path, "another separator leaves the path alone");
        return;
    }
    const std::string expected = Collapsed(path, separator);
    if (expected == path) {
        FuzzRequire(normalized == path, "a path in normal form is left alone");
        return;
    }
    // Each replacement pass may drop one trailing space, nothing else.
    FuzzRequire(std::string_view(expected).starts_with(normalized) &&
                    expected.find_first_not_of(' ', normalized.size()) == std::string::npos,
                "separators made one kind, runs collapsed, at most trailing spaces lost");
    std::string again = normalized;
    KrFileSystem::NormalizeFilePath(again, separator);
    FuzzRequire(again == normalized, "a normalised path stays as it is");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The helpers that take a terminated text see the path up to its first
    // zero byte; NormalizeFilePath takes the whole string.
    const std::string path(text.c_str());
    CheckFileName(path);
    CheckFileExtension(path);
    CheckNormalized(text, '/');
    CheckNormalized(text, '\\');
    CheckNormalized(text, size > 0 ? static_cast<char>(data[0]) : '-');
    return 0;
}
