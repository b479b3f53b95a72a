// The program and the desktop around it, each run on a private virtual
// display: the display lost in the middle of a game (the X server ending,
// the program's client killed as xkill does), the fullscreen question's box
// when a signal ends the program, and a desktop that cannot show the
// question at all.
#include "MessageBoxDriver.h"
#include "ProgramProcess.h"
#include "ScreenImage.h"
#include "VirtualDisplay.h"
#include "XDesktop.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

// Last: Xlib's macros (None, Bool) would clash with the test framework's names.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

const std::string kProgram = KLINKERT_BINARY_DIR "/game/klinkert";
const std::string kAssets = KLINKERT_SOURCE_DIR "/assets";
constexpr auto kPatience = 30s;
// The program ends within a second of losing its display; the test allows
// for a machine that runs other tests beside it.
constexpr auto kEndDeadline = 5s;
constexpr size_t kNoButton = 1;
constexpr const char* kLostLine = "platform: the connection to the display was lost\n";

// A virtual display that offers no X core fonts for SDL's own box: the box
// then comes from the desktop's dialog program, zenity, or not at all.
const std::vector<std::string> kNoCoreFonts{"-fp", "built-ins"};

// The processes below `pid`, as /proc shows them now.
std::vector<pid_t> descendantsOf(pid_t pid) {
    std::vector<pid_t> found{pid};
    for (size_t i = 0; i < found.size(); ++i) {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
                continue;
            }
            std::istringstream rest(line.substr(line.rfind(')') + 2));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            if (parent == found[i]) {
                found.push_back(std::stoi(entry.path().filename().string()));
            }
        }
    }
    found.erase(found.begin());
    return found;
}

// Whether the process still runs (a zombie has ended; it only waits for a
// parent to collect its status).
bool stillRuns(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
        return false;
    }
    return line[line.rfind(')') + 2] != 'Z';
}

// Waits until the window has drawn a frame: its centre is no longer the
// black of a fresh window.
bool waitForFrame(const std::string& display, const XWindowInfo& window) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    do {
        const Rgb c = ScreenImage::capture(display, "root")
                          .at(window.x + window.width / 2, window.y + window.height / 2);
        if (c.r + c.g + c.b > 0) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool boxShows(XDesktop& desktop) {
    for (const XWindowInfo& window : desktop.topLevelWindows()) {
        if (window.name == "Fullscreen") {
            return true;
        }
    }
    return false;
}

// ---- The display lost mid-game ----------------------------------------------

enum class Loss { ServerEnds, ClientKilled };

// What xkill does: the server closes the connection of the window's client.
void killClientOf(const std::string& displayName, unsigned long window) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display) {
        XKillClient(display, window);
        XSync(display, False);
        XCloseDisplay(display);
    }
}

struct LossRun {
    bool reachedGame = false;
    std::optional<int> status; // nothing: still running at the deadline, or a signal
    std::string errors;
};

// Answers No to the fullscreen question and waits for the game's first
// frame; the game's window then. The connection this opens is closed again
// before the display goes (Xlib would end the test as well).
std::optional<XWindowInfo> startWindowedGame(const std::string& displayName) {
    XDesktop desktop(displayName);
    MessageBoxDriver boxes(desktop, displayName);
    auto box = boxes.waitForBox("Fullscreen", kPatience);
    if (!box || !boxes.press(*box, kNoButton)) {
        return std::nullopt;
    }
    auto window = desktop.waitForWindow("Klinkert!", kPatience);
    if (!window || !waitForFrame(displayName, *window)) {
        return std::nullopt;
    }
    return window;
}

// One game that loses its display `delay` after its first frame.
LossRun playUntilTheDisplayGoes(Loss loss, std::chrono::milliseconds delay) {
    LossRun run;
    VirtualDisplay display(1280, 1024, "");
    ProgramProcess program(kProgram, kAssets, display.name());
    const std::optional<XWindowInfo> window = startWindowedGame(display.name());
    run.reachedGame = window.has_value();
    if (!run.reachedGame) {
        run.errors = program.errors();
        return run;
    }
    std::this_thread::sleep_for(delay);
    if (loss == Loss::ServerEnds) {
        display.endServer();
    } else {
        killClientOf(display.name(), window->id);
    }
    run.status = program.waitForExit(kEndDeadline);
    run.errors = program.errors();
    return run;
}

TEST(DesktopTest, ALostDisplayEndsTheProgramEveryTimeWithOneLine) {
    // Twenty games, five side by side, each losing its display at another
    // moment of its frame; half of them to the server ending, half to their
    // client being killed.
    constexpr int kRuns = 20, kSideBySide = 5;
    std::mt19937 random(18);
    std::uniform_int_distribution<int> delayMs(0, 400);
    for (int batch = 0; batch < kRuns / kSideBySide; ++batch) {
        std::vector<std::future<LossRun>> runs;
        std::vector<std::string> names;
        for (int i = 0; i < kSideBySide; ++i) {
            const Loss loss = i % 2 == 0 ? Loss::ServerEnds : Loss::ClientKilled;
            const auto delay = std::chrono::milliseconds(delayMs(random));
            names.push_back(
                std::string(loss == Loss::ServerEnds ? "server ends" : "client killed") + " " +
                std::to_string(delay.count()) + " ms into the game");
            runs.push_back(std::async(std::launch::async, playUntilTheDisplayGoes, loss, delay));
        }
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(names[i]);
            const LossRun run = runs[i].get();
            ASSERT_TRUE(run.reachedGame) << run.errors;
            EXPECT_EQ(run.status, 255)
                << "the status " << kEndDeadline.count() << " s after its display went\n"
                << run.errors;
            EXPECT_NE(run.errors.find(kLostLine), std::string::npos) << run.errors;
        }
    }
}

// ---- The fullscreen question and signals ---------------------------------

struct SignalCase {
    const char* name;
    int signal;
    bool coreFonts; // SDL's own box; else the dialog program's
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class BoxSignalTest : public testing::TestWithParam<SignalCase> {};

TEST_P(BoxSignalTest, TheBoxGoesWithTheProgram) {
    const SignalCase& c = GetParam();
    VirtualDisplay display(1280, 1024, "", c.coreFonts ? std::vector<std::string>{} : kNoCoreFonts);
    XDesktop desktop(display.name());
    MessageBoxDriver boxes(desktop, display.name());
    ProgramProcess program(kProgram, kAssets, display.name());
    ASSERT_TRUE(boxes.waitForBox("Fullscreen", kPatience)) << program.errors();
    const std::vector<pid_t> helpers = descendantsOf(program.pid());
    ASSERT_FALSE(helpers.empty()) << "the box is shown by a process of its own";

    kill(program.pid(), c.signal);
    EXPECT_EQ(program.waitForSignal(kEndDeadline), c.signal);
    const auto deadline = std::chrono::steady_clock::now() + kEndDeadline;
    while (boxShows(desktop) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_FALSE(boxShows(desktop)) << "the box outlived the program";
    for (pid_t helper : helpers) {
        EXPECT_FALSE(stillRuns(helper)) << "process " << helper << " outlived the program";
        if (stillRuns(helper)) {
            kill(helper, SIGKILL);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, BoxSignalTest,
                         testing::Values(SignalCase{"SIGTERM over SDL's box", SIGTERM, true},
                                         SignalCase{"SIGINT over SDL's box", SIGINT, true},
                                         SignalCase{"SIGHUP over SDL's box", SIGHUP, true},
                                         SignalCase{"SIGTERM over zenity's box", SIGTERM, false},
                                         SignalCase{"SIGINT over zenity's box", SIGINT, false},
                                         SignalCase{"SIGHUP over zenity's box", SIGHUP, false}),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// ---- A desktop that cannot ask ----------------------------------------------

// No core fonts for SDL's box and no zenity on the path: no question can be
// shown. The game plays in a window (on this screen fullscreen would fail
// the start) and says why it did not ask.
TEST(DesktopTest, AQuestionThatCannotBeShownPlaysInAWindow) {
    TempFolder emptyPath;
    VirtualDisplay display(1280, 1024, "", kNoCoreFonts);
    XDesktop desktop(display.name());
    ProgramProcess program(kProgram, kAssets, display.name(), {}, {"PATH=" + emptyPath.Path()});
    std::optional<XWindowInfo> window;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!window && program.running() && std::chrono::steady_clock::now() < deadline) {
        window = desktop.waitForWindow("Klinkert!", 200ms);
    }
    ASSERT_TRUE(window) << "no game window; the program said:\n" << program.errors();
    EXPECT_EQ(window->width, 1024);
    EXPECT_EQ(window->height, 768);
    const std::string errors = program.errors();
    EXPECT_NE(errors.find("platform: cannot show the message box \"Fullscreen\""),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("could not be shown"), std::string::npos) << errors;
    EXPECT_NE(errors.find("playing in a window"), std::string::npos) << errors;
    desktop.movePointer(window->x + window->width / 2, window->y + window->height / 2);
    desktop.pressKey("Escape");
    EXPECT_EQ(program.waitForExit(kPatience), 1) << program.errors();
}

} // namespace
