// klinkert-editor's entry point: reads the command line, runs the check of
// level files, or opens the editor's window on a level (given, chosen with
// the open-file dialog, or new) and alternates the event pump with frames.
#include "editor/LevelCheck.h"
#include "editor/LevelEditor.h"
#include "editor/LevelStore.h"
#include "framework/window/KrWindowManager.h"
#include "game/WindowIcon.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// These values are promised to callers in the last lines of kUsage, so change both together.
constexpr int kUsageError = 2;
constexpr int kCannotStart = 3;

// Goes to standard output for --help, and to standard error after ParseOptions has printed its own
// line about a wrong command line.
const char* const kUsage =
    "Usage: klinkert-editor [--assets FOLDER] [FILE | --open]\n"
    "       klinkert-editor --check FILE...\n"
    "       klinkert-editor --help | --version\n"
    "\n"
    "Edits a level of Klinkert, drawn as the game draws it. FILE is opened when it\n"
    "exists and is started as a new level of 15 x 8 empty cells when it does not;\n"
    "without FILE a new level is saved as untitled.lvl (untitled-2.lvl, ...) in the\n"
    "current folder; --open chooses the level with the desktop's open-file dialog.\n"
    "Bricks the ball can never reach are marked red; the title bar says whether\n"
    "the level can be finished.\n"
    "\n"
    "Mouse: left click puts the chosen tile, right click empties the cell.\n"
    "Keys:  arrows move the cursor, 0-9 choose the tile code, space puts it,\n"
    "       r / R add / remove a row, c / C add / remove a column (1 to 100 each),\n"
    "       Ctrl+S saves, Ctrl+Z undoes, Ctrl+O opens another level,\n"
    "       p plays the level in the game (a cleared level, a lost ball or Escape\n"
    "       return to the editor), h shows the keys, Escape closes the editor\n"
    "       (asking first about unsaved changes).\n"
    "Tiles: 0 empty, 1 solid, 2 blue, 3 green, 4 yellow, 5 orange, 6-9 white.\n"
    "\n"
    "--assets FOLDER  the game's files (levels/, shaders/, textures/); by default\n"
    "                 the current folder\n"
    "--check FILE...  prints one line per problem (a file that cannot be read, is\n"
    "                 too large, or has bricks the ball can never reach) and exits\n"
    "                 0 only when every file can be finished\n"
    "\n"
    "Exit status: 0 closed normally (or --check found nothing), 1 --check found a\n"
    "problem, 2 a wrong command line, 3 the editor could not start (standard\n"
    "error says why).\n";

// The flags are only recorded here, in whatever order they were given. main decides which one
// wins: help, then version, then check.
struct Options {
    bool help = false;
    bool version = false;
    bool check = false;
    bool openDialog = false;
    std::string assets = ".";
    std::vector<std::string> files;
};

// Reads the arguments once from left to right, so a later --assets replaces an earlier one. On
// false the reason is already on standard error and options may be half filled.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--open") {
            options.openDialog = true;
        } else if (argument == "--assets" && i + 1 < argc) {
            // Takes the next argument whatever it looks like, even one starting with a dash. When
            // --assets comes last, the test above fails and it is reported as an unknown option.
            options.assets = argv[++i];
        } else if (argument.starts_with("-") && argument != "-") {
            // A lone "-" does not get here and counts as a file name. A level whose name starts
            // with a dash has to be given as ./-name.
            std::cerr << "klinkert-editor: unknown option: " << argument << "\n";
            return false;
        } else {
            options.files.push_back(argument);
        }
    }
    // openDialog counts as 0 or 1, so one FILE together with --open makes 2 and is refused, while
    // either alone makes 1. With --check the number of files has no upper limit.
    const bool tooManyFiles = !options.check && options.files.size() + options.openDialog > 1;
    if (tooManyFiles || (options.check && options.files.empty())) {
        std::cerr << "klinkert-editor: " << (tooManyFiles ? "one level at a time" : "no file")
                  << "\n";
        return false;
    }
    return true;
}

// The first of untitled.lvl, untitled-2.lvl, ... that does not exist yet.
std::string UntitledPath() {
    // Must run before main moves into the assets folder, or new levels would be named and saved
    // there.
    const std::filesystem::path folder = std::filesystem::current_path();
    std::string name = "untitled.lvl";
    // With untitled.lvl and untitled-2.lvl present, the name becomes untitled-2.lvl, then
    // untitled-3.lvl, which is free and ends the loop. A dangling symbolic link counts as taken
    // too.
    for (int n = 2; LevelStore::Exists((folder / name).string()); ++n) {
        name = "untitled-" + std::to_string(n) + ".lvl";
    }
    return (folder / name).string();
}

// Returns the exit status so that main can report and leave in a single return statement.
int CannotStart(const std::string& why) {
    std::cerr << "klinkert-editor: " << why << std::endl;
    return kCannotStart;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << kUsage;
        return kUsageError;
    }
    if (options.help || options.version) {
        // The version is joined to its neighbours at compile time, so KLINKERT_VERSION must be
        // defined as a string literal.
        std::cout << (options.help ? kUsage : "klinkert-editor " KLINKERT_VERSION "\n");
        return 0;
    }
    // Runs before the working folder changes, so relative file names still mean what the user
    // typed, and no window or assets are needed.
    if (options.check) {
        return LevelCheck::Run(options.files, std::cout);
    }
    // The level's path is taken before moving into the assets folder.
    const std::string path = options.files.empty()
                                 ? UntitledPath()
                                 : std::filesystem::absolute(options.files[0]).string();
    // Stays as constructed, as the new level, when nothing exists at path.
    LevelDocument document;
    // Exists is also true for a folder or a dangling link. Those go to Open and end with its
    // reason instead of being taken for a new level.
    if (LevelStore::Exists(path)) {
        LevelStore::Opened opened = LevelStore::Open(path);
        if (!opened.document) {
            return CannotStart("cannot open " + path + ": " + opened.why);
        }
        document = std::move(*opened.document);
    }
    std::error_code error;
    // The game's files are looked up by relative names from here on. The error_code form turns a
    // missing folder into the message below instead of an exception.
    std::filesystem::current_path(options.assets, error);
    if (error || !LevelStore::Exists("shaders/sprite.vs")) {
        return CannotStart("the game's files (shaders/, textures/) are not in " + options.assets +
                           "; name their folder with --assets FOLDER");
    }
    // Never released: the process exit does that, as for the game.
    auto* editor = new LevelEditor(std::move(document), path);
    editor->SetIconPixels(kWindowIconSize, kWindowIconSize, kWindowIconPixels);
    if (editor->glStart(3, 3) != KrGLWindow::kStarted) {
        return CannotStart("OpenGL 3.3 could not be started");
    }
    editor->glShowCursor(true);
    // ParseOptions refuses --open with a FILE, so the editor is already running on the untitled
    // level when the dialog appears.
    if (options.openDialog) {
        editor->OpenFromDialog();
    }
    bool quit = false;
    while (!quit) {
        KrWindowManager::ProcessEvents(&quit);
        // Tested again because the events just handled may have set quit, and no frame should be
        // drawn after that.
        if (!quit) {
            editor->glDrawScene();
        }
    }
    return 0;
}
