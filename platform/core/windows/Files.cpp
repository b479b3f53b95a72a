// Platform file services on Windows: the system's own flush and replacing
// rename, folder creation, folder search, free space and current folder, on the wide paths as given
// ("\" and "/" both separate folders there already). See Files.h for the
// calling rules. Where Windows differs from them, this file adapts:
// - every entry the system finds is read when the search starts, and "."
//   and ".." are handed out first (Windows gives them in the folder's order);
//   a drive's root folder has neither;
// - the wildcards are the system's: letters match whatever their case, as
//   Windows names do, and "*.*" matches every name, as promised;
// - free space past 32 bits is clamped to 0xFFFFFFFF clusters, as promised
//   (the system's own call would report only 2 GiB).
#include "platform/api/Files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {
// The platform's names that the Windows headers define as macros.
constexpr SearchHandle kNoSearch = INVALID_HANDLE_VALUE;
constexpr int kLongestName = MAX_PATH;
} // namespace
} // namespace platform

#include "platform/core/windows/WindowsApi.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>

namespace platform {

// The names one search found, dot entries first, and the next one to give.
struct FindSearch {
    std::vector<std::u16string> names;
    std::size_t next = 0;
};

namespace {

const wchar_t* systemText(const char16_t* text) {
    return reinterpret_cast<const wchar_t*>(text);
}

bool isDotEntry(const std::u16string& name) {
    return name == u"." || name == u"..";
}

std::vector<std::u16string> foundNames(const char16_t* pattern) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileExW(systemText(pattern), FindExInfoBasic, &entry,
                                       FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        names.emplace_back(reinterpret_cast<const char16_t*>(entry.cFileName));
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    // "." before "..", both before the rest.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::u16string& a, const std::u16string& b) {
                         return isDotEntry(a) && (!isDotEntry(b) || a.size() < b.size());
                     });
    return names;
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

} // namespace

bool CreateDirectoryW(const char16_t* path, SecurityAttributes* /*security*/) {
    return path != nullptr && path[0] != 0 && ::CreateDirectoryW(systemText(path), nullptr) != 0;
}

SearchHandle FindFirstFileW(const char16_t* pattern, FindData* data) {
    if (pattern == nullptr || data == nullptr) {
        return kNoSearch;
    }
    auto* search = new FindSearch{foundNames(pattern)};
    if (!platform::FindNextFileW(search, data)) {
        platform::FindClose(search);
        return kNoSearch;
    }
    return search;
}

bool FindNextFileW(SearchHandle search, FindData* data) {
    if (search == kNoSearch || data == nullptr || search->next >= search->names.size()) {
        return false;
    }
    const std::u16string& name = search->names[search->next++];
    const std::size_t units = std::min<std::size_t>(name.size(), kLongestName - 1);
    std::copy_n(name.begin(), units, data->cFileName);
    data->cFileName[units] = 0;
    return true;
}

bool FindClose(SearchHandle search) {
    if (search == kNoSearch) {
        return false;
    }
    delete search;
    return true;
}

bool GetDiskFreeSpaceW(const char16_t* path, std::uint32_t* sectorsPerCluster,
                       std::uint32_t* bytesPerSector, std::uint32_t* freeClusters,
                       std::uint32_t* totalClusters) {
    // The volume's cluster size from the system; the counts from the 64-bit
    // call, which knows volumes past 2 GiB. A file's own path works too.
    const wchar_t* folder = path == nullptr ? L"." : systemText(path);
    ULARGE_INTEGER available{}, total{};
    if (!::GetDiskFreeSpaceExW(folder, &available, &total, nullptr)) {
        return false;
    }
    DWORD sectors = 1, bytes = 512, freeCount = 0, totalCount = 0;
    std::wstring root(260, L'\0');
    if (::GetVolumePathNameW(folder, root.data(), static_cast<DWORD>(root.size()))) {
        ::GetDiskFreeSpaceW(root.c_str(), &sectors, &bytes, &freeCount, &totalCount);
    }
    const unsigned long long clusterBytes =
        std::max<unsigned long long>(1, static_cast<unsigned long long>(sectors) * bytes);
    storeFigure(sectorsPerCluster, sectors);
    storeFigure(bytesPerSector, bytes);
    storeFigure(freeClusters, clampTo32Bits(available.QuadPart / clusterBytes));
    storeFigure(totalClusters, clampTo32Bits(total.QuadPart / clusterBytes));
    return true;
}

std::uint32_t GetCurrentDirectoryW(std::uint32_t bufferLength, char16_t* buffer) {
    if (buffer == nullptr && bufferLength != 0) {
        return 0;
    }
    const DWORD needed = ::GetCurrentDirectoryW(0, nullptr); // terminator included
    if (needed == 0) {
        return 0;
    }
    if (bufferLength < needed) {
        return needed;
    }
    return ::GetCurrentDirectoryW(bufferLength, reinterpret_cast<wchar_t*>(buffer));
}

namespace {

std::FILE* refuseFile(HANDLE handle, const char* why, const char** problem) {
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
    }
    if (problem != nullptr) {
        *problem = why;
    }
    return nullptr;
}

const char* whyNotOpened(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "No such file or directory";
    case ERROR_ACCESS_DENIED:
        return "Permission denied";
    case ERROR_SHARING_VIOLATION:
        return "the file is in use by another program";
    default:
        return "the file cannot be opened";
    }
}

const char* notRegularFile(DWORD type) {
    switch (type) {
    case FILE_TYPE_PIPE:
        return "it is a named pipe or a socket, not a regular file";
    case FILE_TYPE_CHAR:
        return "it is a device, not a regular file";
    default:
        return "it is not a regular file";
    }
}

} // namespace

// The same rule as on other systems: only a file on disk is read. Opening
// a pipe or a device on Windows does not wait, so no flag is needed to keep
// the open from blocking; the handle's type then says what was opened. A
// folder opens only with FILE_FLAG_BACKUP_SEMANTICS, which lets it be
// named as one rather than as a failed open.
std::FILE* OpenFileForReading(const char* path, const char** problem) {
    if (path == nullptr) {
        return refuseFile(INVALID_HANDLE_VALUE, "Invalid argument", problem);
    }
    const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (units <= 0) {
        return refuseFile(INVALID_HANDLE_VALUE, "the name is not valid UTF-8", problem);
    }
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), units);
    HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return refuseFile(handle, whyNotOpened(::GetLastError()), problem);
    }
    const DWORD type = ::GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
        return refuseFile(handle, notRegularFile(type), problem);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        return refuseFile(handle, "the file cannot be opened", problem);
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        return refuseFile(handle, "Is a directory", problem);
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        return refuseFile(handle, "the file cannot be opened", problem);
    }
    std::FILE* file = _fdopen(descriptor, "rb");
    if (file == nullptr) {
        _close(descriptor); // closes the handle too
        return refuseFile(INVALID_HANDLE_VALUE, "the file cannot be opened", problem);
    }
    return file;
}

long long OpenFileSize(std::FILE* file) {
    return file == nullptr ? -1 : _filelengthi64(_fileno(file));
}

namespace {

// The C runtime's errno for a system error, for the callers' messages.
int errnoFor(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

bool failed() {
    errno = errnoFor(::GetLastError());
    return false;
}

std::wstring widePath(const char* path) {
    const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (units <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), units);
    wide.pop_back(); // the terminator
    return wide;
}

} // namespace

bool FlushFileToDisk(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    return ::FlushFileBuffers(handle) != 0 || failed();
}

// MoveFileExW replaces the old file in one step when asked to; without
// MOVEFILE_COPY_ALLOWED it never falls back to a copy, which would not be
// one step. MOVEFILE_WRITE_THROUGH asks for the move to be on the disk when
// the call returns (documented for moves done as a copy; harmless here).
// Flushing a folder has no Windows form (FlushFileBuffers takes files and
// volumes only, and a volume only for an administrator), so, unlike on
// POSIX, the new name's survival of a crash rests on the file system's own
// journal; the file itself is whole either way.
bool RenameReplacing(const char* from, const char* to) {
    const std::wstring existing = from != nullptr ? widePath(from) : std::wstring();
    const std::wstring replaced = to != nullptr ? widePath(to) : std::wstring();
    if (existing.empty() || replaced.empty()) {
        errno = EINVAL;
        return false;
    }
    return ::MoveFileExW(existing.c_str(), replaced.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0 ||
           failed();
}

} // namespace platform
