#include "framework/util/KrFileSystem.h"

#include "framework/util/KrStrings.h"
#include "platform/api/Platform.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// A folder opens as a stream on Linux but cannot be read as a file; treat
// it as a file that cannot be opened, as the framework's callers expect.
bool isFolder(const char* path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Text mode leaves line ends alone here, so a CR LF pair arrives as a line
// ending in CR. Drop that CR; a lone CR at the very end stays, as text mode
// keeps it too.
void dropCarriageReturn(std::string& line, const std::istream& stream) {
    if (!stream.eof() && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
}

// One replacement pass per call, repeated while `from` is still present.
void replaceWhilePresent(std::string& path, const std::string& from, const std::string& to) {
    while (path.find(from) != std::string::npos) {
        KrStrings::replaceAll(path, from, to);
    }
}

} // namespace

std::string* KrFileSystem::GetFileName(const char* path) {
    std::string whole(path);
    std::size_t separator = whole.find_last_of("/\\");
    if (separator == std::string::npos) {
        return new std::string(whole);
    }
    return new std::string(whole.substr(separator + 1));
}

bool KrFileSystem::CreateDir(const char* path) {
    char16_t* widePath = KrStrings::ConvertCharToWide(path);
    bool created = platform::CreateDirectoryW(widePath, nullptr);
    delete[] widePath;
    return created;
}

int KrFileSystem::GetNumberOfFilesInFolder(const char* path) {
    std::string pattern(path);
    pattern += !pattern.empty() && pattern.back() == '\\' ? "*.*" : "\\*.*";
    char16_t* widePattern = KrStrings::ConvertCharToWide(pattern.c_str());

    // The first entry found is not counted; in a folder with "." and ".."
    // the count minus one is then the number of its own entries.
    int count = 0;
    platform::FindData entry;
    platform::SearchHandle search = platform::FindFirstFileW(widePattern, &entry);
    if (search != platform::INVALID_HANDLE_VALUE) {
        while (platform::FindNextFileW(search, &entry)) {
            ++count;
        }
        platform::FindClose(search);
    }
    delete[] widePattern;
    return count - 1;
}

std::string* KrFileSystem::GetFileExtension(const char* path) {
    std::string whole(path);
    if (whole.empty()) {
        return new std::string();
    }
    std::size_t lastDot = 0;
    for (std::size_t found = whole.find('.', 1); found != std::string::npos;
         found = whole.find('.', found + 1)) {
        lastDot = found;
    }
    return new std::string(whole.substr(lastDot + 1));
}

std::string* KrFileSystem::ReadFileAsString(const char* path) {
    auto* text = new std::string();
    std::ifstream file;
    if (!isFolder(path)) {
        file.open(path);
    }
    if (!file.is_open()) {
        std::cout << "failed to open file: " << path << std::endl;
        return text;
    }
    std::string line;
    while (std::getline(file, line)) {
        dropCarriageReturn(line, file);
        text->append(line);
        text->push_back('\n');
    }
    return text;
}

unsigned char* KrFileSystem::ReadFileAsBytes(const char* path, int& size) {
    if (isFolder(path)) {
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file.is_open()) {
        return nullptr;
    }
    // The count is 32-bit: a file of 2 GiB or more is refused, not wrapped.
    std::streamoff length = file.tellg();
    if (length < 0 || length > INT_MAX) {
        return nullptr;
    }
    auto* bytes = new unsigned char[static_cast<std::size_t>(length)];
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes), length);
    if (file.gcount() != length) {
        delete[] bytes;
        return nullptr;
    }
    size = static_cast<int>(length);
    return bytes;
}

bool KrFileSystem::GetFreeSpaceLeft(const char* path, std::uint32_t& sectorsPerCluster,
                                    std::uint32_t& bytesPerSector, std::uint32_t& freeClusters,
                                    std::uint32_t& totalClusters) {
    char16_t* widePath = KrStrings::ConvertCharToWide(path);
    bool answered = platform::GetDiskFreeSpaceW(widePath, &sectorsPerCluster, &bytesPerSector,
                                                &freeClusters, &totalClusters);
    delete[] widePath;
    return answered;
}

void KrFileSystem::NormalizeFilePath(std::string& path, char separator) {
    if (separator == '/') {
        replaceWhilePresent(path, "\\", "/");
        replaceWhilePresent(path, "//", "/");
    } else if (separator == '\\') {
        replaceWhilePresent(path, "/", "\\");
        replaceWhilePresent(path, "\\\\", "\\");
    }
}
