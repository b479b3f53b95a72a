// Level editor: opening through the game's reader, saving through a
// temporary file and a rename (see LevelStore.h).
#include "editor/LevelStore.h"

#include "framework/util/KrAssetReport.h"
#include "framework/util/KrFileSystem.h"
#include "game/GameLevelLayout.h"
#include "game/LevelFile.h"
#include "platform/api/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The file a path names, through any symbolic links; the path itself when
// nothing is there yet.
std::filesystem::path ResolvedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path(path) : resolved;
}

// The permissions of the file being replaced; a new file gets what the
// umask leaves of read and write for all. (Windows keeps only whether a
// file is read-only in them.)
std::filesystem::perms PermissionsFor(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status old = std::filesystem::status(path, error);
    if (!error) {
        return old.permissions();
    }
    const int mask = ::umask(0);
    ::umask(mask);
    return static_cast<std::filesystem::perms>(0666 & ~mask);
}

// Removes a temporary file that was not put in place (made writable first:
// Windows does not delete a read-only file).
void Discard(const std::string& temporary) {
    std::error_code ignored;
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    ::unlink(temporary.c_str());
}

} // namespace

LevelStore::Opened LevelStore::Open(const std::string& path) {
    Opened opened;
    LevelFile::Grid grid;
    switch (LevelFile::Read(path.c_str(), grid)) {
    case LevelFile::Outcome::Unreadable: {
        const std::string why = KrAssetReport::WhyUnreadable(path.c_str());
        opened.why = why.empty() ? "it cannot be read" : why;
        return opened;
    }
    case LevelFile::Outcome::TooLarge:
        opened.why = "it is larger than " + std::to_string(LevelFile::kMaxFileBytes / 1024) +
                     " KiB, more than any level the game reads";
        return opened;
    case LevelFile::Outcome::Read:
        break;
    }
    if (!GameLevelLayout::WithinBounds(grid)) {
        opened.why = "it has more than " + std::to_string(GameLevelLayout::kMaxRows) +
                     " rows or columns, more than the game lays out";
        return opened;
    }
    // The text again, for what the grid does not keep; the same grid from
    // it, or the file changed in between. Bytes, not lines: the line ends
    // are kept as they are.
    int size = 0;
    std::unique_ptr<unsigned char[]> bytes(KrFileSystem::ReadFileAsBytes(path.c_str(), size));
    const std::string text = bytes ? std::string(reinterpret_cast<const char*>(bytes.get()),
                                                 static_cast<std::size_t>(size))
                                   : std::string();
    if (!bytes || LevelFile::Parse(text) != grid) {
        opened.why = "it changed while it was being read";
        return opened;
    }
    opened.document = LevelDocument::FromText(text);
    return opened;
}

bool LevelStore::Exists(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    return !error && std::filesystem::exists(status);
}

bool LevelStore::WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string LevelStore::Save(const std::string& path, std::string_view text, const Writer& writer) {
    const std::filesystem::path target = ResolvedPath(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::string name = ".";
    name += target.filename().string();
    name += ".saving-XXXXXX";
    std::string temporary = (folder / name).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return SystemError("cannot make a file beside it");
    }
    std::string why;
    if (!writer(descriptor, text)) {
        why = SystemError("cannot write it");
    } else if (!platform::FlushFileToDisk(descriptor)) {
        why = SystemError("cannot write it to the disk");
    }
    if (::close(descriptor) != 0 && why.empty()) {
        why = SystemError("cannot write it");
    }
    std::error_code error;
    if (why.empty()) {
        std::filesystem::permissions(temporary, PermissionsFor(target), error);
        if (error) {
            why = "cannot give it the old file's permissions: " + error.message();
        }
    }
    if (why.empty() && !platform::RenameReplacing(temporary.c_str(), target.string().c_str())) {
        why = SystemError("cannot put it in place");
    }
    if (!why.empty()) {
        Discard(temporary);
    }
    return why;
}
