// Install test helper: the tree that `cmake --install` or the Debian package
// lays out under a prefix, and the checks that every such tree must pass.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class InstalledTree {
public:
    static constexpr const char* kAppId = "org.klinkert.Klinkert";

    // The folders come from the build's GNUInstallDirs variables, relative
    // to `prefix`, as the install rules use them.
    explicit InstalledTree(std::filesystem::path prefix) : mPrefix(std::move(prefix)) {}

    const std::filesystem::path& prefix() const { return mPrefix; }
    std::filesystem::path launcher() const;
    std::filesystem::path program() const;
    std::filesystem::path assets() const;
    std::filesystem::path desktopEntry() const;
    std::filesystem::path metainfo() const;
    std::filesystem::path iconsFolder() const;
    std::filesystem::path manualPage() const;
    std::filesystem::path docFolder() const;
    // The folders that belong to the game alone: the program's, the
    // assets' and the documentation's.
    std::vector<std::filesystem::path> ownFolders() const;

    // Adds a test failure for every part of the layout that is missing or
    // wrong: launcher, program, assets (the same files as the source tree's),
    // desktop entry, metainfo, the icon in each of its theme sizes, the
    // manual page, the copyright file and the changelog.
    void expectLayout() const;

    // Puts a stand-in where the program goes: a script that prints the
    // folder it was started in, exits with 3 when the asset folders are not
    // there, and with `status` otherwise.
    void replaceProgramWithProbe(int status) const;

private:
    void expectLauncherAndProgram() const;
    void expectAssets() const;
    void expectDesktopFiles() const;
    void expectIcons() const;
    void expectDocumentation() const;

    std::filesystem::path mPrefix;
};
