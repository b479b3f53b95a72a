// Fuzz target support: puts a fuzz input into a real file, for the readers
// that take a path. The file lives in a private temporary folder made on
// first use and removed when the process ends normally; each call of Write
// replaces the file's contents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInputFile {
public:
    // A file named name (its extension picks the reader) in the folder.
    explicit FuzzInputFile(const std::string& name);
    ~FuzzInputFile();
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // Writes exactly size bytes of data to the file and returns its path.
    // A failure to write is a fault of the machine, not of the code under
    // test: it ends the process with a message.
    const char* Write(const std::uint8_t* data, std::size_t size);

private:
    std::string mFolder;
    std::string mPath;
};
