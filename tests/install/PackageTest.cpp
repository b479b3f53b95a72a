// The Debian package, built with CPack from the install rules: its control
// fields and file list, and the tree it unpacks to in a fresh folder.
#include "Command.h"
#include "InstalledTree.h"
#include "tests/e2e/GameSession.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sstream>

namespace fs = std::filesystem;

namespace {

// Width and height of the icon a window shows in taskbars and switchers
// (its _NET_WM_ICON property), 0 by 0 when it has none.
std::pair<long, long> windowIconSize(const std::string& displayName, unsigned long window) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) {
        return {0, 0};
    }
    Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::pair<long, long> size{0, 0};
    if (XGetWindowProperty(display, window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) == Success &&
        format == 32 && count == 2) {
        const long* values = reinterpret_cast<const long*>(data);
        size = {values[0], values[1]};
    }
    if (data) {
        XFree(data);
    }
    XCloseDisplay(display);
    return size;
}

class Package : public testing::Test {
protected:
    // The package that the install.BuildPackage test has built.
    void SetUp() override {
        const fs::path folder = KLINKERT_PACKAGE_DIR;
        ASSERT_TRUE(fs::is_directory(folder)) << folder << ": run install.BuildPackage first";
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".deb") {
                ASSERT_TRUE(mDeb.empty()) << "two packages: " << mDeb << ", " << entry.path();
                mDeb = entry.path();
            }
        }
        ASSERT_FALSE(mDeb.empty()) << "no package in " << folder;
    }

    // One field of the package's control file.
    std::string field(const std::string& name) {
        Command query({"dpkg-deb", "--field", mDeb.string(), name});
        EXPECT_EQ(query.run(), 0) << query.describe();
        std::string value = query.output();
        return value.substr(0, value.find_last_not_of('\n') + 1);
    }

    TempFolder mScratch{"klinkert install "};
    fs::path mDeb;
};

TEST_F(Package, ControlFieldsDescribeTheGameAndItsLibraries) {
    EXPECT_EQ(field("Package"), "klinkert");
    EXPECT_EQ(field("Version"), KLINKERT_DEBIAN_VERSION);
    EXPECT_EQ(field("Section"), "games");
    EXPECT_NE(field("Maintainer"), "");
    const std::string description = field("Description");
    EXPECT_NE(description.find("brick"), std::string::npos) << description;
    EXPECT_NE(description.find('\n'), std::string::npos) << "no long description: " << description;
    // Found by dpkg-shlibdeps in the program, not listed by hand.
    const std::string depends = field("Depends");
    for (const char* library : {"libsdl2", "libglew", "libc6"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << depends;
    }
    // The fullscreen question needs zenity where the X core fonts are missing.
    const std::string recommends = field("Recommends") + ", " + depends;
    EXPECT_NE(recommends.find("zenity"), std::string::npos) << recommends;
}

// Lintian, as a Debian packager runs it, finds no error and no warning.
// Skipped where lintian is not installed (scripts/setup installs it for the
// tests), and where the build folder has not been configured with Debian's
// layout for games, which a package of the games section must follow.
TEST_F(Package, LintianFindsNoErrorAndNoWarning) {
    if (Command({"sh", "-c", "command -v lintian"}).run() != 0) {
        GTEST_SKIP() << "lintian is not installed";
    }
    if (std::string(KLINKERT_INSTALL_BINDIR) != "games") {
        GTEST_SKIP() << "the build folder is not configured with Debian's layout for games "
                        "(cmake -C cmake/GamesLayout.cmake)";
    }
    Command lintian({"lintian", "--pedantic", "--info", "--display-experimental",
                     "--no-tag-display-limit", mDeb.string()});
    const int status = lintian.run();
    std::istringstream lines(lintian.output());
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
    }
    EXPECT_EQ(status, 0) << lintian.describe();
}

// Everything goes under /usr and belongs to root, whoever built the package.
TEST_F(Package, FilesLieUnderUsrAndBelongToRoot) {
    Command contents({"dpkg-deb", "--contents", mDeb.string()});
    ASSERT_EQ(contents.run(), 0) << contents.describe();
    std::istringstream lines(contents.output());
    std::string mode, owner, size, date, time, path;
    int entries = 0;
    while (lines >> mode >> owner >> size >> date >> time >> path) {
        ++entries;
        EXPECT_EQ(owner, "root/root") << path;
        EXPECT_TRUE(path == "./" || path.starts_with("./usr/")) << path;
        std::getline(lines, path); // the rest of a line, such as a link's target
    }
    EXPECT_GT(entries, 1) << contents.describe();
}

// Unpacked anywhere, the package gives the same tree as `cmake --install`,
// and its launcher finds the program and the assets beside it.
TEST_F(Package, UnpacksToTheInstallLayoutWithAWorkingLauncher) {
    const fs::path root = fs::path(mScratch.Path()) / "root";
    Command unpack({"dpkg-deb", "--extract", mDeb.string(), root.string()});
    ASSERT_EQ(unpack.run(), 0) << unpack.describe();
    const InstalledTree tree(root / "usr");
    tree.expectLayout();

    tree.replaceProgramWithProbe(1);
    Command launcher({tree.launcher().string()});
    launcher.in(mScratch.Path());
    EXPECT_EQ(launcher.run(), 1) << launcher.describe();
    EXPECT_EQ(launcher.output(), fs::canonical(tree.assets()).string() + "\n");
}

// The game itself, from the unpacked package: its launcher started on a
// virtual display, from an unrelated folder, answers to the fullscreen
// question, presents its first frame in a window that carries the game's
// icon, and ends with status 1 on Escape.
TEST_F(Package, InstalledGameRunsToItsFirstFrameAndEscapeEndsIt) {
    const fs::path root = fs::path(mScratch.Path()) / "root";
    Command unpack({"dpkg-deb", "--extract", mDeb.string(), root.string()});
    ASSERT_EQ(unpack.run(), 0) << unpack.describe();
    const InstalledTree tree(root / "usr");

    GameSession session(1280, 1024, tree.launcher().string(), mScratch.Path());
    ASSERT_TRUE(session.ready()) << "no virtual display or the launcher did not start";
    ASSERT_TRUE(session.answerBox("Fullscreen", 1))
        << "no fullscreen question (No is the second button)\n"
        << session.program().output();
    auto window = session.waitForGameWindow();
    ASSERT_TRUE(window) << "no window titled Klinkert!";
    EXPECT_TRUE(session.waitForFrame(*window)) << "no frame reached the screen";
    EXPECT_EQ(windowIconSize(session.display().name(), window->id), std::make_pair(64L, 64L))
        << "the window shows no icon of its own";
    session.screenshot("installed-game");
    session.pressKeyIn(*window, "Escape");
    EXPECT_EQ(session.program().waitForExit(GameSession::kPatience), 1)
        << session.program().output();
    EXPECT_NE(session.program().output().find("loading texture: textures/block.png"),
              std::string::npos)
        << session.program().output();
}

} // namespace
