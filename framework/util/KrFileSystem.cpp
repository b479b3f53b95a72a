#include "framework/util/KrFileSystem.h"

#include "framework/util/KrStrings.h"
#include "platform/api/Platform.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <memory>
#include <string_view>

namespace {

// Reads go in pieces of this size, so a file that outgrows its limit while
// it is read costs at most one piece more than the limit.
constexpr std::size_t kReadPiece = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Appends the file's bytes to content until its end or until content holds
// more than maxBytes; false on a read error. Pieces fill the room content
// has reserved first, so a file of the size it was reserved for is read
// without a second allocation.
bool ReadPieces(std::FILE* file, std::size_t maxBytes, std::string& content) {
    while (content.size() <= maxBytes) {
        const std::size_t before = content.size();
        const std::size_t room = content.capacity() - before;
        const std::size_t piece = room > 0 ? std::min(room, kReadPiece) : kReadPiece;
        content.resize(before + piece);
        const std::size_t count = std::fread(content.data() + before, 1, piece, file);
        content.resize(before + count);
        if (count < piece) {
            break;
        }
    }
    return std::ferror(file) == 0;
}

// "256 KiB", "384 MiB", "1000 bytes".
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kib = 1024;
    if (bytes >= kib * kib && bytes % (kib * kib) == 0) {
        return std::to_string(bytes / (kib * kib)) + " MiB";
    }
    if (bytes >= kib && bytes % kib == 0) {
        return std::to_string(bytes / kib) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

void Tell(std::string* problem, const std::string& why) {
    if (problem != nullptr) {
        *problem = why;
    }
}

// The lines of text, each ended by one LF: a CR right before a LF is
// dropped, as the platform's text mode reads a CR LF pair; a last line
// without a line end gets one.
std::string AsLines(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + 1);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.append(line);
        lines.push_back('\n');
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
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

std::FILE* KrFileSystem::OpenForReading(const char* path, std::string* problem) {
    const char* why = nullptr;
    std::FILE* file = platform::OpenFileForReading(path, &why);
    if (file == nullptr) {
        Tell(problem, why != nullptr ? why : "the file cannot be opened");
    }
    return file;
}

KrFileSystem::ReadOutcome KrFileSystem::ReadFileUpTo(const char* path, std::size_t maxBytes,
                                                     std::string& content, std::string* problem) {
    content.clear();
    const OpenFile file(OpenForReading(path, problem));
    if (!file) {
        return ReadOutcome::Unreadable;
    }
    const long long size = platform::OpenFileSize(file.get());
    if (size > 0 && static_cast<unsigned long long>(size) > maxBytes) {
        Tell(problem, TooLargeProblem(maxBytes));
        return ReadOutcome::TooLarge;
    }
    if (size > 0) {
        content.reserve(static_cast<std::size_t>(size) + 1);
    }
    if (!ReadPieces(file.get(), maxBytes, content)) {
        content.clear();
        Tell(problem, "the file cannot be read whole");
        return ReadOutcome::Unreadable;
    }
    if (content.size() > maxBytes) {
        content.clear();
        Tell(problem, TooLargeProblem(maxBytes));
        return ReadOutcome::TooLarge;
    }
    return ReadOutcome::Read;
}

std::string KrFileSystem::TooLargeProblem(std::size_t maxBytes) {
    return "the file is larger than " + SizeText(maxBytes) + ", the most it may hold";
}

std::string* KrFileSystem::ReadFileAsString(const char* path, std::size_t maxBytes,
                                            std::string* problem) {
    std::string bytes;
    const ReadOutcome outcome = ReadFileUpTo(path, maxBytes, bytes, problem);
    if (outcome == ReadOutcome::TooLarge) {
        std::cout << "file too large: " << path << std::endl;
        return new std::string();
    }
    if (outcome != ReadOutcome::Read) {
        std::cout << "failed to open file: " << path << std::endl;
        return new std::string();
    }
    return new std::string(AsLines(bytes));
}

// One allocation of the size the file has, and one read into it.
unsigned char* KrFileSystem::ReadFileAsBytes(const char* path, int& size, long long maxBytes) {
    const OpenFile file(OpenForReading(path));
    if (!file) {
        return nullptr;
    }
    // The count is 32-bit: a file of 2 GiB or more is refused, not wrapped.
    const long long length = platform::OpenFileSize(file.get());
    if (length < 0 || length > std::min<long long>(maxBytes, INT_MAX)) {
        return nullptr;
    }
    auto* bytes = new unsigned char[static_cast<std::size_t>(length)];
    const auto count = static_cast<std::size_t>(length);
    if (std::fread(bytes, 1, count, file.get()) != count) {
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
