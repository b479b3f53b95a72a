// Level editor: opening through the game's reader, saving through a
// temporary file and a rename (see LevelStore.h).
#include "editor/LevelStore.h"

#include "framework/util/KrAssetReport.h"
#include "framework/util/KrFileSystem.h"
#include "game/GameLevelLayout.h"
#include "game/LevelFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The file a path names, through any symbolic links; the path itself when
// nothing is there yet.
std::string ResolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions of the file being replaced; a new file gets what the
// umask leaves of read and write for all.
mode_t ModeFor(const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        return old.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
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
    const std::string target = ResolvedPath(path);
    const std::string name = target.substr(target.rfind('/') + 1);
    std::string temporary = FolderOf(target) + "/." + name + ".saving-XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return SystemError("cannot make a file beside it");
    }
    std::string why;
    if (!writer(descriptor, text)) {
        why = SystemError("cannot write it");
    } else if (::fchmod(descriptor, ModeFor(target)) != 0) {
        why = SystemError("cannot give it the old file's permissions");
    } else if (::fsync(descriptor) != 0) {
        why = SystemError("cannot write it to the disk");
    }
    if (::close(descriptor) != 0 && why.empty()) {
        why = SystemError("cannot write it");
    }
    if (why.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
        why = SystemError("cannot put it in place");
    }
    if (!why.empty()) {
        ::unlink(temporary.c_str());
        return why;
    }
    // The rename itself to the disk too; the level is whole either way.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return why;
}
