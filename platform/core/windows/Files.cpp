// Platform file services on Windows: the system's own folder creation,
// folder search, free space and current folder, on the wide paths as given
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

} // namespace platform
