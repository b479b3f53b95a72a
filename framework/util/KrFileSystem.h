// File and folder helpers of the framework. Paths are narrow texts (UTF-8)
// in which both "/" and "\" separate folders; every path must be non-null.
//
// Ownership: the string objects returned here are new and the caller deletes
// them; ReadFileAsBytes returns a new array the caller releases with array
// delete.
#pragma once

#include <cstdint>
#include <string>

class KrFileSystem {
public:
    KrFileSystem() = delete;

    // The text after the last separator: the whole path when it has none,
    // the empty text when it ends in one.
    static std::string* GetFileName(const char* path);

    // Creates the last folder of path; false when its parent is missing, when
    // it exists already, or when the system refuses.
    static bool CreateDir(const char* path);

    // The number of files and subfolders in a folder, or -1 when the folder
    // cannot be searched.
    static int GetNumberOfFilesInFolder(const char* path);

    // The text after the last dot found from the path's second character on;
    // the search does not stop at separators ('data.old/readme' gives
    // 'old/readme'), and a path with no such dot gives the path from its
    // second character on. Letters keep their case. An empty path gives the
    // empty text.
    static std::string* GetFileExtension(const char* path);

    // The file's lines, each ended by one LF (a CR LF pair reads as LF). A
    // file that cannot be opened (a folder, say) prints "failed to open file: "
    // and the path on standard output and gives the empty text.
    static std::string* ReadFileAsString(const char* path);

    // The file's bytes, not terminated, with their count stored in size; an
    // empty file gives a non-null array of length 0. Null, with size left as
    // it was, when the file cannot be opened or read whole, or when it is
    // too large for a 32-bit count (2 GiB and more).
    static unsigned char* ReadFileAsBytes(const char* path, int& size);

    // The free space of the volume holding path, in clusters. The figures are
    // defined only when the result is true.
    static bool GetFreeSpaceLeft(const char* path, std::uint32_t& sectorsPerCluster,
                                 std::uint32_t& bytesPerSector, std::uint32_t& freeClusters,
                                 std::uint32_t& totalClusters);

    // Rewrites path to the separator "/" or "\" (any other separator leaves
    // it alone): every other separator becomes it and runs of it collapse to
    // one. Each replacement pass also drops one trailing space, so a path
    // that needs rewriting may lose trailing spaces.
    static void NormalizeFilePath(std::string& path, char separator);
};
