// File and folder helpers of the framework. Paths are narrow texts (UTF-8)
// in which both "/" and "\" separate folders; every path must be non-null.
//
// Ownership: the string objects returned here are new and the caller deletes
// them; ReadFileAsBytes returns a new array the caller releases with array
// delete.
//
// Every file the framework or the game reads is opened through
// OpenForReading: a path that names no regular file (a FIFO, a device, a
// folder) is refused at once instead of blocking the program or being read
// for ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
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

    // No limit on a read but the memory.
    static constexpr std::size_t NO_LIMIT = std::numeric_limits<std::size_t>::max();

    // How a whole-file read went.
    enum class ReadOutcome {
        Read,       // the whole file is in the result
        Unreadable, // missing, no regular file, no permission, a read error
        TooLarge,   // longer than the limit: refused, not read to its end
    };

    // Opens a regular file to read its bytes (binary, from the start),
    // without ever waiting. Null when path names no regular file or cannot
    // be opened; then *problem, when problem is not null, says why for a
    // person ("No such file or directory", "it is a named pipe (FIFO), not a
    // regular file"). The caller closes the stream with fclose.
    static std::FILE* OpenForReading(const char* path, std::string* problem = nullptr);

    // The file's bytes as stored, into content, when it holds at most
    // maxBytes. A file whose size is above the limit is refused before it is
    // read; one that grows while it is read costs at most one piece of
    // 64 KiB beyond the limit. Unless the outcome is Read, content is left
    // empty and *problem (when problem is not null) says why.
    static ReadOutcome ReadFileUpTo(const char* path, std::size_t maxBytes, std::string& content,
                                    std::string* problem = nullptr);

    // Why a file of more than maxBytes is refused, in a person's words: "the
    // file is larger than 256 KiB, the most it may hold".
    static std::string TooLargeProblem(std::size_t maxBytes);

    // The file's lines, each ended by one LF (a CR LF pair reads as LF). A
    // file that cannot be opened (a folder or a FIFO, say) prints "failed to
    // open file: " and the path on standard output; one of more than
    // maxBytes prints "file too large: " and the path; both give the empty
    // text, with the reason in *problem when problem is not null.
    static std::string* ReadFileAsString(const char* path, std::size_t maxBytes = NO_LIMIT,
                                         std::string* problem = nullptr);

    // The file's bytes, not terminated, with their count stored in size; an
    // empty file gives a non-null array of length 0. Null, with size left as
    // it was, when the file cannot be opened or read whole, or when it holds
    // more than maxBytes (at most, and by default, what a 32-bit count
    // holds: 2 GiB and more is always refused).
    static unsigned char* ReadFileAsBytes(const char* path, int& size,
                                          long long maxBytes = std::numeric_limits<int>::max());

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
