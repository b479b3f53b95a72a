// Platform file services: opening a file to read, saving one in one step
// (its bytes to the disk, then a rename over the old file), folder creation,
// folder search, free space and the current folder, the last four named and
// shaped after their Windows namesakes.
//
// Paths of the folder services are wide texts (UTF-16, see Text.h) in Windows form: "\" and "/"
// both separate folders. They are converted to UTF-8 and "\" becomes "/"
// before the system sees them, so a file name holding a backslash cannot be
// reached through these services.
#pragma once

#include <cstdint>
#include <cstdio>

namespace platform {

// Opens an existing regular file to read its bytes, never waiting: a named
// pipe (FIFO), a device, a socket or a folder is refused without being read,
// as is a path that cannot be opened. path is a narrow text (UTF-8, the
// system's code page) as the framework holds it. Returns a stream positioned
// at the start, binary (no line-end translation), which the caller closes
// with fclose; or null, with *problem (when problem is not null) pointing to
// a short text for a person that says why (the system's words, or what kind
// of file it is). The text stays valid until the next call.
std::FILE* OpenFileForReading(const char* path, const char** problem);

// The size in bytes of a file opened by OpenFileForReading, 64 bits wide on
// every system (the C library's ftell is 32 bits on some), or -1 when the
// system cannot tell. The stream's position is not moved.
long long OpenFileSize(std::FILE* file);

// Writes what the system holds of an open file (a C runtime descriptor,
// open to write) to the disk: fsync on POSIX, FlushFileBuffers on Windows.
// False, with errno set, when it cannot.
bool FlushFileToDisk(int descriptor);

// Renames the file at from to to in one step, replacing a file there: a
// reader sees the old file or the new one, never neither or a mixture.
// Both paths must be in the same folder (a rename never crosses volumes
// here, so it is never done as a copy). The rename itself is then written
// to the disk where the system can do so. Paths are narrow texts (UTF-8).
// False, with errno set, when it cannot; from is then left as it was.
bool RenameReplacing(const char* from, const char* to);

// Longest entry name a find-data record holds, in UTF-16 units, terminator
// included. A Linux name has at most 255 bytes, so it always fits.
constexpr int MAX_PATH = 260;

// Only ever passed as null: the created folder gets the default permissions.
struct SecurityAttributes;

// Creates one folder. False when it exists already, when its parent is
// missing, or when the system refuses.
bool CreateDirectoryW(const char16_t* path, SecurityAttributes* security);

// One entry found by a folder search.
struct FindData {
    char16_t cFileName[MAX_PATH]; // the entry's name, terminated
};

// An open folder search; INVALID_HANDLE_VALUE when none could be opened.
struct FindSearch;
using SearchHandle = FindSearch*;
constexpr SearchHandle INVALID_HANDLE_VALUE = nullptr;

// Starts a search for the entries of a folder that match the last component
// of pattern ("folder\*.*", "folder/*.txt"; a pattern without a separator
// searches the current folder). The wildcards are "*" and "?"; "*.*" matches
// every name, with or without a dot; letters match case by case, as Linux
// names do. The entries "." and ".." are always found first (when they
// match), then the folder's other entries in the system's order. Fills data with the first entry
// and returns the search, or INVALID_HANDLE_VALUE when the folder cannot be read or nothing
// matches. Every search that was opened must be closed with FindClose.
SearchHandle FindFirstFileW(const char16_t* pattern, FindData* data);

// Fills data with the next matching entry; false when there is none left.
bool FindNextFileW(SearchHandle search, FindData* data);

// Ends a search and releases it; false for an invalid handle.
bool FindClose(SearchHandle search);

// The free and total space of the volume that holds path (null: the current
// folder's), as clusters of sectorsPerCluster * bytesPerSector bytes. The
// free figure is the space available to this user. A figure past 32 bits is
// reported as 0xFFFFFFFF. Any out may be null. False when the volume cannot
// be queried.
bool GetDiskFreeSpaceW(const char16_t* path, std::uint32_t* sectorsPerCluster,
                       std::uint32_t* bytesPerSector, std::uint32_t* freeClusters,
                       std::uint32_t* totalClusters);

// Writes the current folder and its terminator to buffer and returns its
// length without the terminator. When bufferLength units are too few, writes
// nothing and returns the size needed, terminator included. 0 on failure.
std::uint32_t GetCurrentDirectoryW(std::uint32_t bufferLength, char16_t* buffer);

} // namespace platform
