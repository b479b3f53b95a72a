/*
 * Works out where each installed piece lies under mPrefix and compares what is found there with
 * the source tree and with known file signatures. The path methods only join names and do not look
 * at the disk; the expect methods read those paths and record GoogleTest failures. A missing file
 * reads as an empty string or a 0 by 0 size, so it shows up as a failed comparison instead of an
 * exception. After replaceProgramWithProbe the program no longer starts with the ELF signature, so
 * expectLayout has to run before it.
 */
#include "InstalledTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceAssets = fs::path(KLINKERT_SOURCE_DIR) / "assets";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool isExecutableFile(const fs::path& path) {
    // The regular-file test comes first and turns down missing paths and folders, whose execute
    // bit only means that they can be entered.
    return fs::is_regular_file(path) &&
           (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// The files below `folder`, relative to it, leaving out hidden files and
// editor backups, which are not part of the game.
std::set<std::string> gameFilesIn(const fs::path& folder) {
    std::set<std::string> files;
    // The iterator would throw on a folder that is not there; an empty set lets the caller's
    // comparison report it.
    if (!fs::is_directory(folder)) {
        return files;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name[0] != '.' && name.back() != '~') {
            files.insert(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

// Width and height from a PNG file's header chunk, or 0 by 0 when the file is
// not a PNG.
std::pair<unsigned, unsigned> pngSize(const fs::path& path) {
    std::string bytes = readFile(path);
    // The 24 bytes are the 8-byte signature, a 4-byte chunk length, the type at 12, the width at
    // 16 and the height at 20. Testing the size first keeps the later reads in range.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto bigEndian = [&](size_t at) {
        unsigned value = 0;
        for (size_t i = 0; i < 4; ++i) {
            // Without the cast, a byte of 0x80 or more would be sign-extended where char is
            // signed, setting all higher bits. The bytes 00 00 01 00 give 256.
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

} // namespace

fs::path InstalledTree::launcher() const {
    return mPrefix / KLINKERT_INSTALL_BINDIR / "klinkert";
}

fs::path InstalledTree::program() const {
    return mPrefix / KLINKERT_INSTALL_PROGRAMDIR / "klinkert";
}

fs::path InstalledTree::assets() const {
    return mPrefix / KLINKERT_INSTALL_ASSETSDIR;
}

fs::path InstalledTree::desktopEntry() const {
    return mPrefix / KLINKERT_INSTALL_DATAROOTDIR / "applications" /
           (std::string(kAppId) + ".desktop");
}

fs::path InstalledTree::metainfo() const {
    return mPrefix / KLINKERT_INSTALL_DATAROOTDIR / "metainfo" /
           (std::string(kAppId) + ".metainfo.xml");
}

fs::path InstalledTree::iconsFolder() const {
    return mPrefix / KLINKERT_INSTALL_DATAROOTDIR / "icons/hicolor";
}

fs::path InstalledTree::manualPage() const {
    return mPrefix / KLINKERT_INSTALL_MANDIR / "man6/klinkert.6.gz";
}

fs::path InstalledTree::docFolder() const {
    return mPrefix / KLINKERT_INSTALL_DOCDIR;
}

std::vector<fs::path> InstalledTree::ownFolders() const {
    return {program().parent_path(), assets(), docFolder()};
}

void InstalledTree::expectLayout() const {
    expectLauncherAndProgram();
    expectAssets();
    expectDesktopFiles();
    expectIcons();
    expectDocumentation();
}

void InstalledTree::expectLauncherAndProgram() const {
    EXPECT_TRUE(isExecutableFile(launcher())) << launcher();
    EXPECT_EQ(readFile(launcher()).substr(0, 10), "#!/bin/sh\n") << launcher();
    EXPECT_TRUE(isExecutableFile(program())) << program();
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7f escape.
    EXPECT_EQ(readFile(program()).substr(0, 4), "\x7f"
                                                "ELF")
        << program() << " is no program";
}

void InstalledTree::expectAssets() const {
    for (const char* folder : {"levels", "shaders", "textures"}) {
        SCOPED_TRACE(folder);
        const fs::path source = kSourceAssets / folder;
        const fs::path installed = assets() / folder;
        // Without this, a missing source folder would give an empty set that an empty installed
        // folder matches. A failure leaves expectAssets at once, but expectLayout goes on to its
        // next check.
        ASSERT_TRUE(fs::is_directory(source)) << "the source tree lacks " << source;
        EXPECT_TRUE(fs::is_directory(installed)) << installed;
        const std::set<std::string> files = gameFilesIn(source);
        EXPECT_EQ(gameFilesIn(installed), files);
        for (const std::string& file : files) {
            EXPECT_EQ(readFile(installed / file), readFile(source / file)) << file;
        }
    }
}

void InstalledTree::expectDesktopFiles() const {
    for (const fs::path& file : {desktopEntry(), metainfo()}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
}

void InstalledTree::expectIcons() const {
    const std::string name = std::string(kAppId);
    EXPECT_TRUE(fs::is_regular_file(iconsFolder() / "scalable/apps" / (name + ".svg")));
    for (unsigned size : {32u, 48u, 64u, 128u, 256u}) {
        const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = iconsFolder() / sizeFolder / "apps" / (name + ".png");
        EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
    }
}

// The manual page and the changelog are compressed as Debian keeps them; the
// copyright file names the licence that the source tree's LICENSE holds.
void InstalledTree::expectDocumentation() const {
    const std::string gzipMagic = "\x1f\x8b";
    for (const fs::path& file : {manualPage(), docFolder() / "changelog.Debian.gz"}) {
        EXPECT_EQ(readFile(file).substr(0, 2), gzipMagic) << file << " is no gzip file";
    }
    const std::string copyright = readFile(docFolder() / "copyright");
    // With no newline in the text, find returns npos and substr yields the whole text.
    EXPECT_EQ(copyright.substr(0, copyright.find('\n')),
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    EXPECT_NE(copyright.find("License: Expat"), std::string::npos) << copyright;
    EXPECT_NE(readFile(fs::path(KLINKERT_SOURCE_DIR) / "LICENSE").find("MIT License"),
              std::string::npos);
}

// Pass a status other than 3 to tell a completed probe from one that found an asset folder
// missing.
void InstalledTree::replaceProgramWithProbe(int status) const {
    fs::remove(program());
    std::ofstream probe(program());
    probe << "#!/bin/sh\n"
             "pwd -P\n"
             "for d in levels shaders textures; do [ -d \"$d\" ] || exit 3; done\n"
             "exit "
          << status << "\n";
    probe.close();
    // The newly created file has no execute bits, so the launcher could not run it without this.
    fs::permissions(program(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
}
