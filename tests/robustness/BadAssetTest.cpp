// The real program started on damaged copies of its assets, each case on a
// private virtual display: textures missing, empty, cut short and replaced
// by noise; level files missing, empty, binary, with codes out of range and
// with lines of megabytes; shaders missing, broken and unlinkable; image
// headers of every format claiming huge sizes under every texture name;
// FIFOs, /dev/zero and sparse files of a gigabyte in place of textures,
// levels and shaders (a blocking open or an endless read is a hang). A bad
// texture or level leaves a game that plays and ends with status 1 on
// Escape; a bad shader, or not one level that can be read, fails the start
// through the "Error" box with status -1. Never a signal, never a hang.
//
// One run damages one texture and one level file at once: a texture's
// failure and a level's do not meet (a bad texture draws without a picture,
// a bad level is skipped or laid out as far as it reads), so pairing them
// keeps the matrix short without hiding either.
#include "DamagedAssets.h"
#include "GameDriver.h"
#include "GameSession.h"
#include "ProgramProcess.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;

struct FileDamage {
    std::string path;
    Damage damage;
};

struct BadAssetCase {
    std::string name;
    std::vector<FileDamage> damages;
    // Lines the program must print on standard output or standard error.
    std::vector<std::string> lines;
};

void PrintTo(const BadAssetCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kTextures[] = {
    "textures/background.jpg",  "textures/awesomeface.png", "textures/block.png",
    "textures/block_solid.png", "textures/paddle.png",      "textures/particle.png",
};
const Damage kTextureDamages[] = {Damage::Missing, Damage::Empty, Damage::Truncated,
                                  Damage::RandomBytes};
const char* const kLevels[] = {"levels/one.lvl", "levels/two.lvl", "levels/three.lvl",
                               "levels/four.lvl"};
const Damage kLevelDamages[] = {Damage::Missing,     Damage::Empty,     Damage::Binary,
                                Damage::HugeNumbers, Damage::LongLines, Damage::WideRow};

// A test name from a path and a damage: "textures/block.png" and
// Damage::Empty give "block_png_empty".
std::string CaseName(const std::string& path, Damage damage) {
    std::string name = path.substr(path.find('/') + 1) + "_" + DamageName(damage);
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Every texture damage once, and with each of them one level damage, so
// that every level file meets every damage once. A texture with no bytes that decode is
// reported; one cut short may still decode as far as it goes.
std::vector<BadAssetCase> TextureAndLevelCases() {
    std::vector<BadAssetCase> cases;
    for (const char* texture : kTextures) {
        for (Damage damage : kTextureDamages) {
            BadAssetCase c{CaseName(texture, damage), {{texture, damage}}, {}};
            if (damage != Damage::Truncated) {
                c.lines.push_back(std::string("error loading texture: ") + texture);
            }
            const size_t k = cases.size();
            if (k < std::size(kLevels) * std::size(kLevelDamages)) {
                const char* level = kLevels[k % std::size(kLevels)];
                const Damage levelDamage = kLevelDamages[k / std::size(kLevels)];
                c.damages.push_back({level, levelDamage});
                c.name += "__" + CaseName(level, levelDamage);
            }
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

// Crafted headers of every format under every texture name: run k puts
// the k-th format on the first texture, the next format on the second, and
// so on round the list, so that each format meets each name once. Every
// texture is refused and reported; the game plays without pictures. A
// whole 1 x 1 TGA under every PNG name loads, whatever the names say.
std::vector<BadAssetCase> HugeImageCases() {
    std::vector<BadAssetCase> cases;
    const size_t formats = std::size(kHugeImages);
    for (size_t k = 0; k < formats; ++k) {
        BadAssetCase c{CaseName("every/texture", kHugeImages[k]) + "_first", {}, {}};
        for (size_t i = 0; i < std::size(kTextures); ++i) {
            c.damages.push_back({kTextures[i], kHugeImages[(k + i) % formats]});
            c.lines.push_back(std::string("error loading texture: ") + kTextures[i]);
        }
        cases.push_back(std::move(c));
    }
    BadAssetCase tiny{"png_textures_tiny_tga", {}, {}};
    for (const char* texture : kTextures) {
        if (std::string(texture).ends_with(".png")) {
            tiny.damages.push_back({texture, Damage::TinyTga});
        }
    }
    cases.push_back(std::move(tiny));
    return cases;
}

// Files that are no regular files or have no end, on each road that opens
// one: a level, a JPEG (KrImage) and a PNG (KrCheckedImage). A FIFO as a
// level is reported on standard error only; without its mend the open
// blocks and the run ends as a hang.
std::vector<BadAssetCase> NotFileCases() {
    return {
        {"one_lvl_fifo__background_jpg_fifo",
         {{"levels/one.lvl", Damage::Fifo}, {"textures/background.jpg", Damage::Fifo}},
         {"error loading texture: textures/background.jpg"}},
        {"block_png_fifo__background_jpg_huge_sparse",
         {{"textures/block.png", Damage::Fifo}, {"textures/background.jpg", Damage::HugeSparse}},
         {"error loading texture: textures/block.png",
          "error loading texture: textures/background.jpg"}},
    };
}

std::vector<BadAssetCase> ShaderCases() {
    const char* const shaders[] = {"shaders/sprite.vs", "shaders/sprite.frag",
                                   "shaders/fragment.vs", "shaders/fragment.frag"};
    std::vector<BadAssetCase> cases;
    for (const char* shader : shaders) {
        cases.push_back({CaseName(shader, Damage::Missing),
                         {{shader, Damage::Missing}},
                         {std::string("failed to open file: ") + shader}});
        cases.push_back({CaseName(shader, Damage::BrokenSource),
                         {{shader, Damage::BrokenSource}},
                         {"shader error: "}});
    }
    for (const char* shader : {"shaders/sprite.vs", "shaders/fragment.frag"}) {
        cases.push_back({CaseName(shader, Damage::Unlinkable),
                         {{shader, Damage::Unlinkable}},
                         {"shader compile error: "}});
    }
    cases.push_back({"sprite_vs_fifo",
                     {{"shaders/sprite.vs", Damage::Fifo}},
                     {"failed to open file: shaders/sprite.vs"}});
    cases.push_back({"sprite_frag_dev_zero",
                     {{"shaders/sprite.frag", Damage::DevZero}},
                     {"failed to open file: shaders/sprite.frag"}});
    cases.push_back({"fragment_vs_huge_sparse",
                     {{"shaders/fragment.vs", Damage::HugeSparse}},
                     {"file too large: shaders/fragment.vs"}});
    return cases;
}

// A game of which not one level can be read would end at once as if won:
// its start fails instead, whatever made each level unreadable.
std::vector<BadAssetCase> NoLevelCases() {
    BadAssetCase c{"every_level_missing_or_too_large", {}, {}};
    for (const char* level : kLevels) {
        const bool first = c.damages.empty();
        c.damages.push_back({level, first ? Damage::LongLines : Damage::Missing});
    }
    c.lines = {"level file too large: levels/one.lvl", "level file levels/two.lvl (looked for in ",
               "level files levels/one.lvl to levels/four.lvl (looked for in "};
    return {c};
}

// The exit status, or a failure that says whether the program hung or was
// ended by a signal.
testing::AssertionResult ExitsWith(ProgramProcess& program, int expected) {
    const std::optional<int> status = program.waitForExit(kPatience);
    if (!status) {
        return testing::AssertionFailure()
               << (program.running() ? "still running: a hang" : "ended by a signal")
               << "\noutput:\n"
               << program.output();
    }
    if (*status != expected) {
        return testing::AssertionFailure()
               << "exit status " << *status << ", expected " << expected << "\noutput:\n"
               << program.output() << "\nerrors:\n"
               << program.errors();
    }
    return testing::AssertionSuccess();
}

// A damaged copy of the assets with the program started on it, on a
// display of its own, and the fullscreen question answered with No.
class BadAssetRun {
public:
    explicit BadAssetRun(const BadAssetCase& c)
        : mDisplay(1280, 1024), mDriver(mDisplay.name()), mCase(c) {
        for (const FileDamage& d : c.damages) {
            mAssets.Apply(d.path, d.damage);
        }
        if (mDisplay.started() && mDriver.connected()) {
            mProgram = std::make_unique<ProgramProcess>(GameSession::gameProgram(), mAssets.Path(),
                                                        mDisplay.name());
        }
    }

    testing::AssertionResult StartWindowed() {
        if (!mProgram || !mProgram->started()) {
            return testing::AssertionFailure() << "no display, or the program did not start";
        }
        if (!mDriver.answerWindowed(kPatience)) {
            return testing::AssertionFailure() << "no fullscreen question\n" << mProgram->output();
        }
        return testing::AssertionSuccess();
    }

    void ExpectLines() {
        const std::string output = mProgram->output() + mProgram->errors();
        for (const std::string& line : mCase.lines) {
            EXPECT_NE(output.find(line), std::string::npos) << "no line \"" << line << "\" in\n"
                                                            << output;
        }
    }

    GameDriver& driver() { return mDriver; }
    ProgramProcess& program() { return *mProgram; }

private:
    DamagedAssets mAssets;
    VirtualDisplay mDisplay;
    GameDriver mDriver;
    const BadAssetCase& mCase;
    std::unique_ptr<ProgramProcess> mProgram;
};

class BadTextureOrLevelTest : public testing::TestWithParam<BadAssetCase> {};

TEST_P(BadTextureOrLevelTest, GamePlaysAndEscapeEndsItWithStatusOne) {
    BadAssetRun run(GetParam());
    ASSERT_TRUE(run.StartWindowed());
    ASSERT_TRUE(run.driver().waitForGameWindow(kPatience))
        << "no game window; running: " << run.program().running() << "\n"
        << run.program().output();
    run.driver().playBriefly();
    ASSERT_TRUE(run.program().running()) << "ended while playing\n" << run.program().output();
    run.driver().quitWithEscape();
    EXPECT_TRUE(ExitsWith(run.program(), 1));
    run.ExpectLines();
}

// A bad shader, or no level that can be read: the start fails. A box the
// platform cannot show answers 0 at once, and the status is -1
// all the same; on the virtual display the "Error" box owned by the game
// window does not appear. So the boxes are answered when they come, not
// required.
class BadShaderTest : public testing::TestWithParam<BadAssetCase> {};

TEST_P(BadShaderTest, StartFailsWithStatusMinusOne) {
    BadAssetRun run(GetParam());
    ASSERT_TRUE(run.StartWindowed());
    run.driver().answerErrorBoxes([&] { return run.program().running(); }, kPatience);
    EXPECT_TRUE(ExitsWith(run.program(), 255)); // -1
    run.ExpectLines();
}

std::string NameOf(const testing::TestParamInfo<BadAssetCase>& info) {
    return info.param.name;
}

std::vector<BadAssetCase> TextureCases() {
    std::vector<BadAssetCase> cases = TextureAndLevelCases();
    for (BadAssetCase& c : HugeImageCases()) {
        cases.push_back(std::move(c));
    }
    for (BadAssetCase& c : NotFileCases()) {
        cases.push_back(std::move(c));
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Damaged, BadTextureOrLevelTest, testing::ValuesIn(TextureCases()), NameOf);
std::vector<BadAssetCase> FailedStartCases() {
    std::vector<BadAssetCase> cases = ShaderCases();
    for (BadAssetCase& c : NoLevelCases()) {
        cases.push_back(std::move(c));
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Damaged, BadShaderTest, testing::ValuesIn(FailedStartCases()), NameOf);

} // namespace
