// The one plain line on standard error that says why an asset file cannot
// be used: which file, the folder it was looked for in (the working
// directory, since asset paths are relative to it) and what is wrong. It
// comes besides the lines and boxes each loader prints already, for the
// person who reads the terminal after a failed start.
#pragma once

#include <string>

class KrAssetReport {
public:
    KrAssetReport() = delete;

    // Prints "WHAT PATH (looked for in FOLDER): PROBLEM" on standard error,
    // for example "texture textures/paddle.png (looked for in /home/me/game):
    // No such file or directory".
    static void Problem(const char* what, const char* path, const std::string& problem);

    // Why the file cannot be opened for reading (the system's words, or
    // that it is a folder, a FIFO or a device) or, with a maxBytes of 0 or
    // more, why it is too large to be read; empty when neither holds. It
    // never waits: see KrFileSystem::OpenForReading.
    static std::string WhyUnreadable(const char* path, long long maxBytes = -1);
};
