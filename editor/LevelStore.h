// Level editor: level files opened through the game's reader and its
// bounds, and saved so that a failure never leaves half a level behind.
//
// Saving writes the whole text to a new file beside the level (same
// folder, so the rename cannot cross file systems), flushes it to the disk,
// gives it the old file's permissions and renames it over the old file in
// one step: a crash, a full disk or a failed write leaves either the old
// file or the new one, never a mixture, and the temporary file is removed
// again on failure. A level reached through a symbolic link is saved where
// the link points, and the link stays. The flush and the replacing rename
// are the platform's (platform/api/Files.h): fsync and rename on POSIX,
// FlushFileBuffers and MoveFileExW on Windows.
#pragma once

#include "editor/LevelDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class LevelStore {
public:
    struct Opened {
        std::optional<LevelDocument> document; // none when the file is refused
        std::string why;                       // why it was refused
    };

    // Writes all of bytes to the open file descriptor; false (errno set)
    // when it could not.
    using Writer = std::function<bool(int descriptor, std::string_view bytes)>;

    LevelStore() = delete;

    // Reads the level at path with the game's reader: refused when it
    // cannot be read (missing, a folder, no permission), is larger than
    // LevelFile::kMaxFileBytes, or holds more rows or columns than the game
    // lays out. A refused file is never written to.
    static Opened Open(const std::string& path);

    // Whether a file (or anything else) exists at path.
    static bool Exists(const std::string& path);

    // Saves text at path as described above; empty on success, else why.
    static std::string Save(const std::string& path, std::string_view text,
                            const Writer& writer = WriteAll);

    // Writes every byte, again after an interrupted or partial write.
    static bool WriteAll(int descriptor, std::string_view bytes);
};
