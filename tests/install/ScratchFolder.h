// Install test helper: a fresh folder under the system's temporary folder,
// removed with everything in it when the object goes. Its name contains a
// space, so that every path built on it tests the quoting of whoever uses it.
#pragma once

#include <filesystem>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};
