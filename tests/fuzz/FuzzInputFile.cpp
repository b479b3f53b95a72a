/*
 * Makes a uniquely named temporary folder on construction, rewrites one file inside it on each
 * write, and removes the folder with its contents on destruction. Failures while making the folder
 * or writing end the process with status 2.
 */
#include "tests/fuzz/FuzzInputFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path) {
    std::perror(what);
    std::fprintf(stderr, "fuzz input file: cannot %s %s\n", what, path.c_str());
    std::exit(2);
}

} // namespace

FuzzInputFile::FuzzInputFile(const std::string& name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "klinkert-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("make the folder", pattern);
    }
    mFolder = pattern;
    mPath = (std::filesystem::path(mFolder) / name).string();
}

FuzzInputFile::~FuzzInputFile() {
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

const char* FuzzInputFile::Write(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(mPath.c_str(), "wb");
    if (file == nullptr) {
        Fail("open", mPath);
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // Closing comes first in the condition so that it happens even after a short write; it also
    // reports buffered bytes that could not be flushed.
    if (std::fclose(file) != 0 || !written) {
        Fail("write", mPath);
    }
    return mPath.c_str();
}
