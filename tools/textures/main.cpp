// klinkert_make_textures: paints the game's six textures and writes them
// into the folder given as the only argument (the game's assets/textures).
#include "tools/textures/ImageFiles.h"
#include "tools/textures/Pictures.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Hands written back as its result, so that the callers can report and return in one expression.
bool Report(const std::string& path, bool written, const std::string& error) {
    if (!written) {
        std::fprintf(stderr, "klinkert_make_textures: cannot write %s: %s\n", path.c_str(),
                     error.c_str());
        return false;
    }
    // Picks the file_size overload that does not throw; a size that cannot be read changes only
    // the printed number, not the success.
    std::error_code ignored;
    std::printf("%s (%ju bytes)\n", path.c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(path, ignored)));
    return true;
}

bool WritePng(const std::filesystem::path& folder, const char* name, const Canvas& canvas,
              bool withAlpha) {
    const std::string path = (folder / name).string();
    std::string error;
    // Report takes error by reference, so it sees the text that ImageFiles::WritePng put there,
    // whatever order the arguments are evaluated in.
    return Report(path, ImageFiles::WritePng(path, canvas, withAlpha, error), error);
}

bool WriteJpeg(const std::filesystem::path& folder, const char* name, const Canvas& canvas) {
    const std::string path = (folder / name).string();
    std::string error;
    return Report(path, ImageFiles::WriteJpeg(path, canvas, 90, error), error);
}

} // namespace

// Exits with 0 when every picture was written, 1 when at least one failed, and 2 for a wrong call,
// before anything is painted.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "klinkert_make_textures: %s is not a folder\n", argv[1]);
        return 2;
    }
    bool ok = true;
    // The write stands left of &&, so it runs even when ok is already false: one failure does not
    // keep the later pictures from being tried.
    ok = WriteJpeg(folder, "background.jpg", Pictures::Background(1024, 768)) && ok;
    ok = WritePng(folder, "awesomeface.png", Pictures::Face(256), true) && ok;
    // Both bricks are painted opaque throughout, so leaving out the alpha channel loses nothing.
    ok = WritePng(folder, "block.png", Pictures::Block(256, 160), false) && ok;
    ok = WritePng(folder, "block_solid.png", Pictures::SolidBlock(256, 160), false) && ok;
    ok = WritePng(folder, "paddle.png", Pictures::Paddle(320, 64), true) && ok;
    ok = WritePng(folder, "particle.png", Pictures::Particle(16), true) && ok;
    return ok ? 0 : 1;
}
