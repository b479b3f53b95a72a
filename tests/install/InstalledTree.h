// Install test helper: the tree that `cmake --install` or the Debian package
// lays out under a prefix, and the checks that every such tree must pass.
#pragma once

#include <filesystem>
#include <string>

class InstalledTree {
public:
    static constexpr const char* kAppId = "org.klinkert.Klinkert";

    // Where the launcher, the program and the assets go: Debian's layout for
    // games under /usr, the plain one under any other prefix.
    enum class Layout { Prefix, Games };

    explicit InstalledTree(std::filesystem::path prefix, Layout layout = Layout::Prefix)
        : mPrefix(std::move(prefix)), mLayout(layout) {}

    const std::filesystem::path& prefix() const { return mPrefix; }
    std::filesystem::path launcher() const;
    std::filesystem::path program() const;
    std::filesystem::path assets() const;
    std::filesystem::path desktopEntry() const;
    std::filesystem::path metainfo() const;
    std::filesystem::path iconsFolder() const { return mPrefix / "share/icons/hicolor"; }
    std::filesystem::path manualPage() const { return mPrefix / "share/man/man6/klinkert.6.gz"; }
    std::filesystem::path docFolder() const { return mPrefix / "share/doc/klinkert"; }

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
    Layout mLayout;
};
