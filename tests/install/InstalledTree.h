// Install test helper: the tree that `cmake --install` or the Debian package
// lays out under a prefix, and the checks that every such tree must pass.
#pragma once

#include <filesystem>
#include <string>

class InstalledTree {
public:
    static constexpr const char* kAppId = "org.klinkert.Klinkert";

    explicit InstalledTree(std::filesystem::path prefix) : mPrefix(std::move(prefix)) {}

    const std::filesystem::path& prefix() const { return mPrefix; }
    std::filesystem::path launcher() const { return mPrefix / "bin/klinkert"; }
    std::filesystem::path program() const { return mPrefix / "lib/klinkert/klinkert"; }
    std::filesystem::path assets() const { return mPrefix / "share/klinkert"; }
    std::filesystem::path desktopEntry() const;
    std::filesystem::path metainfo() const;
    std::filesystem::path iconsFolder() const { return mPrefix / "share/icons/hicolor"; }

    // Adds a test failure for every part of the layout that is missing or
    // wrong: launcher, program, assets (the same files as the source tree's),
    // desktop entry, metainfo and the icon in each of its theme sizes.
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

    std::filesystem::path mPrefix;
};
