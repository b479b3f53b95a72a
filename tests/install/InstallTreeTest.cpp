// `cmake --install` into a fresh prefix: the layout, the desktop files as the
// desktop's own validators see them, and the launcher started the ways a
// user starts it.
#include "Command.h"
#include "InstalledTree.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text between the first `start` in `text` and the next `end`, or ""
// when `start` is not there.
std::string between(const std::string& text, const std::string& start, const std::string& end) {
    const size_t from = text.find(start);
    if (from == std::string::npos) {
        return "";
    }
    const size_t begin = from + start.size();
    return text.substr(begin, text.find(end, begin) - begin);
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Every file below `folder`, relative to it.
std::set<std::string> filesBelow(const fs::path& folder) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.insert(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

class InstallTree : public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(install(mTree.prefix())); }

    // `cmake --install` of the build into `prefix`. CMake records what it
    // put where in the build folder's install_manifest.txt; that record
    // moves to the scratch folder, and the record of an earlier install
    // from the build folder (a user's, for the uninstall target) is put
    // back. The tests that install share the record, so ctest runs them
    // one at a time.
    void install(const fs::path& prefix, const std::string& stage = "") {
        const fs::path record = fs::path(KLINKERT_BINARY_DIR) / "install_manifest.txt";
        const bool hadRecord = fs::exists(record);
        const std::string earlier = hadRecord ? readFile(record) : "";
        Command install({KLINKERT_CMAKE_COMMAND, "--install", KLINKERT_BINARY_DIR, "--prefix",
                         prefix.string()});
        if (stage.empty()) {
            install.without("DESTDIR");
        } else {
            install.with("DESTDIR", stage);
        }
        const int status = install.run();
        std::error_code ignored;
        fs::rename(record, mManifest, ignored);
        if (hadRecord) {
            std::ofstream(record, std::ios::binary) << earlier;
        }
        ASSERT_EQ(status, 0) << install.describe();
    }

    TempFolder mScratch{"klinkert install "};
    InstalledTree mTree{fs::path(mScratch.Path()) / "prefix"};
    fs::path mManifest = fs::path(mScratch.Path()) / "manifest.txt";
};

TEST_F(InstallTree, LaysOutProgramLauncherAssetsAndDesktopFiles) {
    mTree.expectLayout();
}

TEST_F(InstallTree, DesktopValidatorsAcceptTheEntryAndTheMetainfo) {
    Command desktop({"desktop-file-validate", mTree.desktopEntry().string()});
    EXPECT_EQ(desktop.run(), 0) << desktop.describe();
    EXPECT_EQ(desktop.output().find("error"), std::string::npos) << desktop.describe();
    EXPECT_EQ(desktop.output().find("warning"), std::string::npos) << desktop.describe();

    Command appstream(
        {"appstreamcli", "validate", "--no-net", "--no-color", mTree.metainfo().string()});
    EXPECT_EQ(appstream.run(), 0) << appstream.describe();
}

// The files name each other: the desktop entry starts the launcher and shows
// the installed icon, the metainfo points at the desktop entry.
TEST_F(InstallTree, DesktopFilesNameTheInstalledLauncherIconAndEntry) {
    const std::string entry = readFile(mTree.desktopEntry());
    const std::string exec = between(entry, "\nExec=", "\n");
    EXPECT_EQ(exec.substr(0, exec.find(' ')), mTree.launcher().filename().string());
    EXPECT_EQ(between(entry, "\nIcon=", "\n"), InstalledTree::kAppId);

    const std::string metainfo = readFile(mTree.metainfo());
    EXPECT_EQ(between(metainfo, "<id>", "</id>"), InstalledTree::kAppId);
    EXPECT_EQ(between(metainfo, "<launchable type=\"desktop-id\">", "</launchable>"),
              mTree.desktopEntry().filename().string());
    EXPECT_EQ(between(metainfo, "<binary>", "</binary>"), mTree.launcher().filename().string());
    EXPECT_EQ(between(metainfo, "<release version=\"", "\""), KLINKERT_VERSION)
        << "the latest release entry is not this version";
}

// The manual page formats without a warning from groff.
TEST_F(InstallTree, ManualPageFormatsCleanly) {
    Command format({"sh", "-c", "gzip -dc \"$0\" | groff -man -Tutf8 -ww -z 2>&1",
                    mTree.manualPage().string()});
    EXPECT_EQ(format.run(), 0) << format.describe();
    EXPECT_EQ(format.output(), "") << format.describe();
}

// The uninstall removes every file the install put in place and the game's
// own folders, and leaves what was there before.
TEST_F(InstallTree, UninstallRemovesWhatTheInstallPut) {
    const fs::path prefix = fs::path(mScratch.Path()) / "home";
    fs::create_directories(prefix / "bin");
    std::ofstream(prefix / "bin/other-program") << "#!/bin/sh\n";
    ASSERT_NO_FATAL_FAILURE(install(prefix));
    const InstalledTree tree(prefix);
    tree.expectLayout();
    ASSERT_NE(readFile(mManifest).find(tree.launcher().string()), std::string::npos)
        << "CMake's record of the install lacks the launcher";

    Command uninstall({KLINKERT_CMAKE_COMMAND, "-DMANIFEST=" + mManifest.string(), "-P",
                       std::string(KLINKERT_BINARY_DIR) + "/klinkert-uninstall.cmake"});
    ASSERT_EQ(uninstall.run(), 0) << uninstall.describe();
    EXPECT_EQ(filesBelow(prefix), std::set<std::string>{"bin/other-program"});
    for (const fs::path& folder : tree.ownFolders()) {
        EXPECT_FALSE(fs::exists(folder)) << folder;
    }
    EXPECT_FALSE(fs::exists(mManifest)) << "the record outlives the uninstall";
}

// A staged install (DESTDIR set, as debhelper installs the package's files)
// lays out the same tree below the stage.
TEST_F(InstallTree, StagedInstallLaysOutTheTreeBelowTheStage) {
    const fs::path stage = fs::path(mScratch.Path()) / "stage";
    ASSERT_NO_FATAL_FAILURE(install("/usr", stage.string()));
    InstalledTree(stage / "usr").expectLayout();
}

// One way of starting the launcher; the test starts it from a folder outside
// the installed tree.
struct Invocation {
    const char* name;
    Command (*command)(const InstalledTree& tree, const fs::path& elsewhere);
    int status; // what the program exits with, and the launcher must pass on
};

// Names the row in test names and failure messages.
void PrintTo(const Invocation& invocation, std::ostream* out) {
    *out << invocation.name;
}

Command byFullPath(const InstalledTree& tree, const fs::path&) {
    return Command({tree.launcher().string()});
}

Command throughALink(const InstalledTree& tree, const fs::path& elsewhere) {
    fs::create_symlink(tree.launcher(), elsewhere / "klinkert");
    return Command({(elsewhere / "klinkert").string()});
}

Command byARelativePath(const InstalledTree& tree, const fs::path& elsewhere) {
    return Command({fs::relative(tree.launcher(), elsewhere).string()});
}

Command fromThePath(const InstalledTree& tree, const fs::path&) {
    Command command({"klinkert"});
    command.with("PATH", tree.launcher().parent_path().string() + ":" + std::getenv("PATH"));
    return command;
}

class LauncherInvocation : public InstallTree, public testing::WithParamInterface<Invocation> {};

// Whichever way it is started, the launcher runs the program in the assets
// folder of its own tree and ends with the program's exit status.
TEST_P(LauncherInvocation, StartsTheProgramInTheAssetsFolder) {
    mTree.replaceProgramWithProbe(GetParam().status);
    const fs::path elsewhere = fs::path(mScratch.Path()) / "elsewhere";
    fs::create_directories(elsewhere);
    Command command = GetParam().command(mTree, elsewhere);
    command.in(elsewhere);

    EXPECT_EQ(command.run(), GetParam().status) << command.describe();
    EXPECT_EQ(firstLine(command.output()), fs::canonical(mTree.assets()).string());
}

INSTANTIATE_TEST_SUITE_P(Ways, LauncherInvocation,
                         testing::Values(Invocation{"ByFullPath", byFullPath, 1},
                                         Invocation{"ThroughALink", throughALink, 0},
                                         Invocation{"ByARelativePath", byARelativePath, 255},
                                         Invocation{"FromThePath", fromThePath, 1}),
                         [](const testing::TestParamInfo<Invocation>& info) {
                             return std::string(info.param.name);
                         });

// The launcher's own options, answered without a display and without
// starting the program: the usage and the version on standard output, an
// unknown option refused with the usage on standard error.
TEST_F(InstallTree, LauncherAnswersHelpAndVersionAndRefusesOtherArguments) {
    struct Case {
        const char* argument;
        int status;
        const char* onStandardOutput; // "" for nothing at all
        const char* onStandardError;
    };
    mTree.replaceProgramWithProbe(1);
    const std::string usage = "Usage: klinkert [--help | --version]";
    const std::string version = std::string("klinkert ") + KLINKERT_VERSION + "\n";
    const std::string assetsFolder = fs::canonical(mTree.assets()).string(); // the probe's line
    for (const Case& c : {Case{"--help", 0, usage.c_str(), ""}, Case{"-h", 0, usage.c_str(), ""},
                          Case{"--version", 0, version.c_str(), ""},
                          Case{"--fullscreen", 2, "", "unknown option: --fullscreen"},
                          Case{"levels/one.lvl", 2, "", usage.c_str()}}) {
        SCOPED_TRACE(c.argument);
        for (bool standardOutput : {true, false}) {
            // One of the two streams is thrown away, so each is seen alone.
            const char* script =
                standardOutput ? "exec \"$0\" \"$1\" 2>/dev/null" : "exec \"$0\" \"$1\" >/dev/null";
            Command command({"sh", "-c", script, mTree.launcher().string(), c.argument});
            command.without("DISPLAY").without("WAYLAND_DISPLAY");
            EXPECT_EQ(command.run(), c.status) << command.describe();
            EXPECT_EQ(command.output().find(assetsFolder), std::string::npos)
                << "the program was started: " << command.describe();
            const std::string expected = standardOutput ? c.onStandardOutput : c.onStandardError;
            if (expected.empty()) {
                EXPECT_EQ(command.output(), "") << command.describe();
            } else {
                EXPECT_NE(command.output().find(expected), std::string::npos) << command.describe();
            }
        }
    }
}

// Started where there is no display at all (a text console, a remote shell),
// the installed game says so and ends as a failed start does.
TEST_F(InstallTree, GameWithoutADisplaySaysSo) {
    Command command({mTree.launcher().string()});
    command.without("DISPLAY").without("WAYLAND_DISPLAY");
    EXPECT_EQ(command.run(), 255) << command.describe();
    EXPECT_NE(command.output().find("no display to open a window on"), std::string::npos)
        << command.describe();
}

// A damaged install is reported in plain words, with a status that the
// game's own endings (1, 255) cannot be mistaken for.
TEST_F(InstallTree, LauncherReportsAMissingProgramOrMissingAssets) {
    struct Damage {
        fs::path removed;
        const char* message;
    };
    for (const Damage& damage : {Damage{mTree.assets(), "the game's files are missing"},
                                 Damage{mTree.program(), "the game program is missing"}}) {
        SCOPED_TRACE(damage.message);
        fs::remove_all(damage.removed);
        Command command({mTree.launcher().string()});
        EXPECT_EQ(command.run(), 127) << command.describe();
        EXPECT_NE(command.output().find(damage.message), std::string::npos) << command.describe();
    }
}

// The level editor's launcher, started from a folder of the user's: level
// paths are the user's, the game's files are found beside the launcher, in
// the tree installed and in a staged one alike.
TEST_F(InstallTree, EditorLauncherTakesTheUsersPathsAndFindsTheGamesFiles) {
    const fs::path elsewhere = fs::path(mScratch.Path()) / "my levels";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "sealed.lvl") << "1 2 1\n1 1 1\n0 0 0\n";
    const fs::path launcher = mTree.launcher().parent_path() / "klinkert-editor";
    Command check(
        {launcher.string(), "--check", "sealed.lvl", (mTree.assets() / "levels/one.lvl").string()});
    EXPECT_EQ(check.in(elsewhere).run(), 1) << check.describe();
    EXPECT_EQ(check.output(), "sealed.lvl: row 1, column 2: the ball can never reach this brick, "
                              "so the level can never be finished\n");

    const fs::path stage = fs::path(mScratch.Path()) / "stage";
    ASSERT_NO_FATAL_FAILURE(install("/usr", stage.string()));
    const fs::path staged =
        InstalledTree(stage / "usr").launcher().parent_path() / "klinkert-editor";
    for (const fs::path& editor : {launcher, staged}) {
        Command start({editor.string(), "new.lvl"});
        start.in(elsewhere).without("DISPLAY").without("WAYLAND_DISPLAY");
        EXPECT_EQ(start.run(), 3) << start.describe();
        EXPECT_NE(start.output().find("no display to open a window on"), std::string::npos)
            << start.describe();
        EXPECT_FALSE(fs::exists(elsewhere / "new.lvl")) << "nothing written";
    }
}

} // namespace
