// Small helpers of the file tests: taking a returned string, the bytes the
// process has read, a sparse file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

inline std::string take(std::string* result) {
    std::unique_ptr<std::string> owned(result);
    return owned ? *owned : std::string("<null>");
}

// The bytes this process has read from files so far (Linux counts them in
// /proc/self/io as rchar).
inline long long bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

// A file of the given length that takes no disk: a hole from start to end.
// (The length is 64 bits wide everywhere; off_t and long are 32 on Windows.)
inline void makeSparseFile(const std::string& path, std::uintmax_t length) {
    std::ofstream(path, std::ios::binary).close();
    std::error_code error;
    std::filesystem::resize_file(path, length, error);
    ASSERT_FALSE(error) << error.message();
}
