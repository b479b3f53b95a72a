// Platform file services on POSIX: open with O_NONBLOCK and fstat, fsync
// and rename, mkdir, opendir/readdir with fnmatch, statvfs and the current path. See
// Files.h for the calling rules.
#include "platform/api/Files.h"

#include "platform/api/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <limits>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

// The state of one open search: the folder's stream, the name pattern in
// fnmatch form, and how many of the entries "." and ".." were handed out.
struct FindSearch {
    DIR* folder = nullptr;
    std::string namePattern;
    int dotEntriesGiven = 0;
};

namespace {

constexpr const char* kDotEntries[] = {".", ".."};

std::string toNarrow(const char16_t* wide) {
    int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow.data(), size, nullptr, nullptr);
    narrow.pop_back(); // the terminator
    return narrow;
}

// A Windows-form wide path as the system takes it: UTF-8 with "/" only.
std::string toSystemPath(const char16_t* path) {
    std::string systemPath = toNarrow(path);
    std::replace(systemPath.begin(), systemPath.end(), '\\', '/');
    return systemPath;
}

// Windows wildcards as an fnmatch pattern: "*.*" means every name, and "["
// is an ordinary character.
std::string toNamePattern(const std::string& windowsPattern) {
    if (windowsPattern == "*.*") {
        return "*";
    }
    std::string pattern;
    for (char c : windowsPattern) {
        pattern += c == '[' ? std::string("[[]") : std::string(1, c);
    }
    return pattern;
}

bool matches(const FindSearch& search, const char* name) {
    return fnmatch(search.namePattern.c_str(), name, FNM_NOESCAPE) == 0;
}

bool isDotEntry(const char* name) {
    return std::string_view(name) == "." || std::string_view(name) == "..";
}

void storeName(const char* name, FindData* data) {
    if (MultiByteToWideChar(CP_ACP, 0, name, -1, data->cFileName, MAX_PATH) == 0) {
        data->cFileName[0] = 0;
    }
}

// The next matching entry's name: "." and ".." first, then the folder's
// own entries (without their copies of "." and ".."); null at the end.
const char* nextMatchingName(FindSearch& search) {
    while (search.dotEntriesGiven < 2) {
        const char* name = kDotEntries[search.dotEntriesGiven++];
        if (matches(search, name)) {
            return name;
        }
    }
    while (const dirent* entry = readdir(search.folder)) {
        if (!isDotEntry(entry->d_name) && matches(search, entry->d_name)) {
            return entry->d_name;
        }
    }
    return nullptr;
}

std::uint32_t clampTo32Bits(unsigned long long value) {
    return static_cast<std::uint32_t>(
        std::min<unsigned long long>(value, std::numeric_limits<std::uint32_t>::max()));
}

void storeFigure(std::uint32_t* out, std::uint32_t value) {
    if (out != nullptr) {
        *out = value;
    }
}

// Why a file that is open but not a regular file is refused.
const char* NotRegularFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return std::strerror(EISDIR);
    }
    if (S_ISFIFO(mode)) {
        return "it is a named pipe (FIFO), not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a regular file";
    }
    return "it is not a regular file";
}

std::FILE* Refuse(int descriptor, const char* why, const char** problem) {
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (problem != nullptr) {
        *problem = why;
    }
    return nullptr;
}

} // namespace

// O_NONBLOCK keeps open() from waiting for a writer to a FIFO (or for a
// device to become ready); fstat on the descriptor then looks at what was
// really opened, so nothing can be swapped in between a look and the open.
// A regular file never blocks, so the flag is cleared again for the reads.
std::FILE* OpenFileForReading(const char* path, const char** problem) {
    if (path == nullptr) {
        return Refuse(-1, std::strerror(EINVAL), problem);
    }
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return Refuse(-1, std::strerror(errno), problem);
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return Refuse(descriptor, std::strerror(errno), problem);
    }
    if (!S_ISREG(status.st_mode)) {
        return Refuse(descriptor, NotRegularFile(status.st_mode), problem);
    }
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return Refuse(descriptor, std::strerror(errno), problem);
    }
    std::FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        return Refuse(descriptor, std::strerror(errno), problem);
    }
    return file;
}

long long OpenFileSize(std::FILE* file) {
    struct stat status {};
    if (file == nullptr || fstat(fileno(file), &status) != 0) {
        return -1;
    }
    return static_cast<long long>(status.st_size);
}

bool CreateDirectoryW(const char16_t* path, SecurityAttributes* /*security*/) {
    if (path == nullptr) {
        return false;
    }
    std::string systemPath = toSystemPath(path);
    return !systemPath.empty() && mkdir(systemPath.c_str(), 0777) == 0;
}

SearchHandle FindFirstFileW(const char16_t* pattern, FindData* data) {
    if (pattern == nullptr || data == nullptr) {
        return INVALID_HANDLE_VALUE;
    }
    std::string systemPattern = toSystemPath(pattern);
    std::size_t separator = systemPattern.rfind('/');
    std::string folder = separator == std::string::npos ? std::string(".")
                         : separator == 0               ? std::string("/")
                                                        : systemPattern.substr(0, separator);
    std::string name =
        separator == std::string::npos ? systemPattern : systemPattern.substr(separator + 1);

    auto* search = new FindSearch;
    search->folder = opendir(folder.c_str());
    search->namePattern = toNamePattern(name);
    if (search->folder == nullptr || !FindNextFileW(search, data)) {
        FindClose(search);
        return INVALID_HANDLE_VALUE;
    }
    return search;
}

bool FindNextFileW(SearchHandle search, FindData* data) {
    if (search == INVALID_HANDLE_VALUE || search->folder == nullptr || data == nullptr) {
        return false;
    }
    const char* name = nextMatchingName(*search);
    if (name == nullptr) {
        return false;
    }
    storeName(name, data);
    return true;
}

bool FindClose(SearchHandle search) {
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (search->folder != nullptr) {
        closedir(search->folder);
    }
    delete search;
    return true;
}

bool GetDiskFreeSpaceW(const char16_t* path, std::uint32_t* sectorsPerCluster,
                       std::uint32_t* bytesPerSector, std::uint32_t* freeClusters,
                       std::uint32_t* totalClusters) {
    std::string systemPath = path == nullptr ? std::string(".") : toSystemPath(path);
    struct statvfs volume {};
    if (systemPath.empty() || statvfs(systemPath.c_str(), &volume) != 0) {
        return false;
    }
    // A cluster is the unit the volume counts its blocks in; present it as
    // 512-byte sectors where it divides so.
    unsigned long clusterBytes = volume.f_frsize != 0 ? volume.f_frsize : volume.f_bsize;
    bool wholeSectors = clusterBytes >= 512 && clusterBytes % 512 == 0;
    storeFigure(sectorsPerCluster, clampTo32Bits(wholeSectors ? clusterBytes / 512 : 1));
    storeFigure(bytesPerSector, clampTo32Bits(wholeSectors ? 512 : clusterBytes));
    storeFigure(freeClusters, clampTo32Bits(volume.f_bavail));
    storeFigure(totalClusters, clampTo32Bits(volume.f_blocks));
    return true;
}

std::uint32_t GetCurrentDirectoryW(std::uint32_t bufferLength, char16_t* buffer) {
    std::error_code error;
    std::string current = std::filesystem::current_path(error).native();
    if (error || (buffer == nullptr && bufferLength != 0)) {
        return 0;
    }
    int needed = MultiByteToWideChar(CP_ACP, 0, current.c_str(), -1, nullptr, 0);
    if (needed <= 0) {
        return 0;
    }
    if (bufferLength < static_cast<std::uint32_t>(needed)) {
        return static_cast<std::uint32_t>(needed);
    }
    MultiByteToWideChar(CP_ACP, 0, current.c_str(), -1, buffer, needed);
    return static_cast<std::uint32_t>(needed - 1);
}

bool FlushFileToDisk(int descriptor) {
    return fsync(descriptor) == 0;
}

// rename(2) replaces the old file in one step. The folder's own record of
// the change is then flushed too, so that the new name survives a crash;
// the file is whole either way, so a folder that cannot be flushed is no
// failure.
bool RenameReplacing(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) {
        errno = EINVAL;
        return false;
    }
    if (rename(from, to) != 0) {
        return false;
    }
    const std::string folder = std::filesystem::path(to).parent_path().string();
    const int descriptor =
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
    return true;
}

} // namespace platform
