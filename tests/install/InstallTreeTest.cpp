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

class InstallTree : public testing::Test {
protected:
    void SetUp() override {
        Command install({KLINKERT_CMAKE_COMMAND, "--install", KLINKERT_BINARY_DIR, "--prefix",
                         mTree.prefix().string()});
        ASSERT_EQ(install.run(), 0) << install.describe();
    }

    TempFolder mScratch{"klinkert install "};
    InstalledTree mTree{fs::path(mScratch.Path()) / "prefix"};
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

} // namespace
