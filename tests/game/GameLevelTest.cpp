// The brick layout of a level file: positions, sizes, kinds and colours of
// the bricks, the rows and columns that count, reloading and completion.
#include "game/GameLevel.h"

#include "game/GameLevelLayout.h"
#include "game/LevelFile.h"
#include "tests/game/GlmPrinting.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/GLTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// These are the colours expected for the tile codes: 1 gives kSolid, 2 kBlue, 3 kGreen, 4 kSand
// and 5 kOrange, while 6 and 9 both give kWhite. ExpectBrick compares them with exact equality, so
// each channel must be the very float the level stores; a rounded value would fail.
const glm::vec4 kSolid{0.8f, 0.8f, 0.7f, 1.0f};
const glm::vec4 kBlue{0.2f, 0.6f, 1.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 0.7f, 0.0f, 1.0f};
const glm::vec4 kSand{0.8f, 0.8f, 0.4f, 1.0f};
const glm::vec4 kOrange{1.0f, 0.5f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// One expected brick in pixels. The colour comes last and defaults to blue, so a table row for
// code 2 can leave it out; a solid brick has to name kSolid, or it would be compared with blue.
struct Brick {
    float x, y;
    int width, height;
    bool solid;
    glm::vec4 color = kBlue;
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The width and height are those of the whole area the grid is spread over, not of
// one brick. The expected bricks stand in the order of mBricks: row by row, left to right.
struct LayoutCase {
    const char* name;
    std::string text;
    unsigned int width, height;
    std::vector<Brick> expected;
};

// GoogleTest finds this when it prints a parameter, so a failure shows the case's name rather than
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

class GameLevelTest : public GLTest {
protected:
    // Load's result is dropped on purpose of the callers' checks: they look at the bricks instead.
    // Each call writes the same level.lvl, so a test that needs a second file at the same time
    // must give it another name.
    GameLevel LoadText(const std::string& text, unsigned int width, unsigned int height) {
        GameLevel level;
        level.Load(mFolder.Write("level.lvl", text).c_str(), width, height);
        return level;
    }

    // GoogleTest builds a new fixture for each test, so no test sees the files of another.
    TempFolder mFolder;
};

// Positions are compared with a few units of float rounding allowed, sizes and colours exactly.
// The checks do not stop at the first mismatch, so one run reports everything that differs in a
// brick.
void ExpectBrick(const KrGL2DObject& actual, const Brick& expected, size_t index) {
    SCOPED_TRACE("brick " + std::to_string(index));
    EXPECT_FLOAT_EQ(actual.mPosition.x, expected.x);
    EXPECT_FLOAT_EQ(actual.mPosition.y, expected.y);
    EXPECT_EQ(actual.mWidth, expected.width);
    EXPECT_EQ(actual.mHeight, expected.height);
    EXPECT_EQ(actual.mIsSolid, expected.solid);
    EXPECT_EQ(actual.mName, expected.solid ? "block_solid" : "block");
    EXPECT_EQ(actual.mColor, expected.color);
    EXPECT_FALSE(actual.mDestroyed);
}

class LayoutTest : public GameLevelTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesTheBricksOfTheFile) {
    const LayoutCase& c = GetParam();
    const GameLevel level = LoadText(c.text, c.width, c.height);
    // This must stop the test on a mismatch, because the loop below indexes mBricks by the
    // expected count.
    ASSERT_EQ(level.mBricks.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        ExpectBrick(level.mBricks[i], c.expected[i], i);
    }
}

// A cell is the width divided by the first row's codes and the height divided by the rows. In the
// first case 300 by 100 with three codes in one row gives cells of 100 by 100; the 0 makes no
// brick but keeps its cell, so the second brick starts at x 200. The function at the end turns
// each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Files, LayoutTest,
    testing::Values(LayoutCase{"solid_gap_blue",
                               "1 0 2\n",
                               300,
                               100,
                               {{0, 0, 100, 100, true, kSolid}, {200, 0, 100, 100, false}}},
                    // Three rows over 90 pixels: the blank one counts.
                    LayoutCase{"blank_line_is_a_row",
                               "2\n\n2\n",
                               100,
                               90,
                               {{0, 0, 100, 30, false}, {0, 60, 100, 30, false}}},
                    LayoutCase{"codes_beyond_the_first_row_ignored",
                               "2 2\n2 2 2 2\n",
                               200,
                               100,
                               {{0, 0, 100, 50, false},
                                {100, 0, 100, 50, false},
                                {0, 50, 100, 50, false},
                                {100, 50, 100, 50, false}}},
                    LayoutCase{"short_row_lacks_its_last_cells",
                               "2 2 2\n2\n",
                               300,
                               100,
                               {{0, 0, 100, 50, false},
                                {100, 0, 100, 50, false},
                                {200, 0, 100, 50, false},
                                {0, 50, 100, 50, false}}},
                    // The word ends the first row, so the level has one column.
                    LayoutCase{"word_ends_its_row",
                               "2 x 2\n2 2\n",
                               100,
                               100,
                               {{0, 0, 100, 50, false}, {0, 50, 100, 50, false}}},
                    // Blank lines above the first row are no rows: it sets the width.
                    LayoutCase{"leading_blank_lines_skipped",
                               "\r\n\n2 2\n",
                               200,
                               100,
                               {{0, 0, 100, 100, false}, {100, 0, 100, 100, false}}},
                    LayoutCase{"first_row_without_codes_gives_no_brick", "x\n2 2\n", 100, 100, {}},
                    LayoutCase{"empty_file", "", 100, 100, {}},
                    LayoutCase{"tile_colors",
                               "1 2 3 4 5 6 9\n",
                               700,
                               100,
                               {{0, 0, 100, 100, true, kSolid},
                                {100, 0, 100, 100, false, kBlue},
                                {200, 0, 100, 100, false, kGreen},
                                {300, 0, 100, 100, false, kSand},
                                {400, 0, 100, 100, false, kOrange},
                                {500, 0, 100, 100, false, kWhite},
                                {600, 0, 100, 100, false, kWhite}}},
                    // 384 / 5 = 76.8: whole-pixel rows ending at 380.
                    LayoutCase{"row_height_truncated",
                               "2\n2\n2\n2\n2\n",
                               100,
                               384,
                               {{0, 0, 100, 76, false},
                                {0, 76, 100, 76, false},
                                {0, 152, 100, 76, false},
                                {0, 228, 100, 76, false},
                                {0, 304, 100, 76, false}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// 8 rows of 15 over 1024 by 384: bricks of 68 by 48 every 1024/15 pixels.
TEST_F(GameLevelTest, EightRowsOfFifteenFillTheUpperHalf) {
    std::string text;
    for (int row = 0; row < 8; ++row) {
        text += "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2\n";
    }
    const GameLevel level = LoadText(text, 1024, 384);
    ASSERT_EQ(level.mBricks.size(), 120u);
    for (size_t i = 0; i < level.mBricks.size(); ++i) {
        const KrGL2DObject& brick = level.mBricks[i];
        const float column = static_cast<float>(i % 15);
        const float row = static_cast<float>(i / 15);
        SCOPED_TRACE("brick " + std::to_string(i));
        // The step between columns keeps its fraction while the brick's width is cut to 68. The
        // last column therefore starts at 14 * 68.27, about 955.7; stepping by whole widths would
        // put it at 952 and leave a wider strip free at the right edge.
        EXPECT_FLOAT_EQ(brick.mPosition.x, column * (1024.0f / 15.0f));
        EXPECT_FLOAT_EQ(brick.mPosition.y, row * 48.0f);
        EXPECT_EQ(brick.mWidth, 68);
        EXPECT_EQ(brick.mHeight, 48);
    }
    // The eighth row starts at 7 * 48 = 336 and ends at 384, the full height.
    EXPECT_FLOAT_EQ(level.mBricks.back().mPosition.y, 336.0f);
}

// A level that cannot be read is empty; one line on standard error names
// the file, the folder it was looked for in and the reason.
TEST_F(GameLevelTest, UnreadableFileGivesAnEmptyCompletedLevelAndSaysWhy) {
    // The empty name yields the folder's own path, which exists but cannot be read as a file. The
    // two cases thus cover a path that is absent and one that is present but unreadable.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {mFolder.File("missing.lvl"), "No such file or directory"},
        {mFolder.File(""), "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The level starts with two bricks so that the check for an empty one proves the failed
        // load removed them.
        GameLevel level = LoadText("2 2\n", 200, 100);
        ASSERT_EQ(level.mBricks.size(), 2u);
        // Capturing starts after the good load, so the output holds only what the failing load
        // says.
        CapturedOutput output;
        EXPECT_FALSE(level.Load(c.path.c_str(), 200, 100));
        EXPECT_TRUE(level.mBricks.empty()) << "a failed load keeps no brick of the last one";
        // With no bricks left there is none to break, so an empty level counts as completed.
        EXPECT_TRUE(level.IsCompleted());
        EXPECT_EQ(output.Out(), "");
        const std::string& err = output.Err();
        EXPECT_NE(err.find("level file " + c.path + " (looked for in "), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// A file that was read but makes no brick is passed over in play; one line
// on standard error names it, so that the player who edited it learns why.
TEST_F(GameLevelTest, ReadLevelWithoutBricksSaysSoInOneLine) {
    // In "word-in-first-row" the word ends the first row before any code, which leaves no columns
    // for the 2s below. In "only-zeros" the 2 stands in a third column, beyond the two of the
    // first row. Solid bricks are bricks too, so that level gets no line although it is completed
    // from the start.
    const struct {
        const char* name;
        std::string text;
        size_t lines;
    } cases[] = {
        {"empty", "", 1},
        {"blank-lines-only", "\n \r\n\n", 1},
        {"word-in-first-row", "level one\n2 2\n", 1},
        {"only-zeros", "0 0\n0 0 2\n", 1},
        {"solid-bricks", "1 1\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mFolder.Write(std::string(c.name) + ".lvl", c.text);
        GameLevel level;
        CapturedOutput output;
        EXPECT_TRUE(level.Load(path.c_str(), 200, 100)) << "the file was read";
        EXPECT_EQ(output.Out(), "");
        const std::string& err = output.Err();
        EXPECT_EQ(static_cast<size_t>(std::count(err.begin(), err.end(), '\n')), c.lines) << err;
        if (c.lines > 0) {
            // Position 0 means the message opens with these words, with nothing printed before
            // them.
            EXPECT_EQ(err.find("level file " + path + " (looked for in "), 0u) << err;
            EXPECT_NE(err.find("holds no bricks"), std::string::npos) << err;
        }
    }
}

// rows lines of columns codes each, all the same.
std::string GridText(size_t rows, size_t columns, const char* code = "2") {
    // The row is built once and repeated. The space after its last code adds no column.
    std::string row;
    for (size_t x = 0; x < columns; ++x) {
        row += std::string(code) + " ";
    }
    std::string text;
    for (size_t y = 0; y < rows; ++y) {
        text += row + "\n";
    }
    return text;
}

// What is too large to lay out is passed over as an unreadable level is,
// with one line that names the file; the bricks of the last load go too.
TEST_F(GameLevelTest, LevelBeyondTheBoundsIsRefusedWithOneLine) {
    // The first two cases are one past a single limit with the other dimension at 1, so each limit
    // is tested alone. The "bytes" case is a tiny grid padded with spaces to four bytes over the
    // file limit, so it is the file's size that gets it refused.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"rows", GridText(GameLevelLayout::kMaxRows + 1, 1)},
        {"columns", GridText(1, GameLevelLayout::kMaxColumns + 1)},
        // 60 KB: a first row of 20000 zeros, then 20000 empty lines.
        {"wide-and-empty", GridText(1, 20000, "0") + std::string(20000, '\n')},
        {"bytes", "2 2\n" + std::string(LevelFile::kMaxFileBytes, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mFolder.Write(std::string(c.name) + ".lvl", c.text);
        // This writes level.lvl, a name no case uses, so the oversized file written just before
        // stays as it is.
        GameLevel level = LoadText("2 2\n", 200, 100);
        CapturedOutput output;
        EXPECT_FALSE(level.Load(path.c_str(), 1024, 384));
        // This message is expected on standard output, unlike those for unreadable and brickless
        // levels. Comparing the whole text also rules out a second line there.
        EXPECT_EQ(output.Out(), "level file too large: " + path + "\n");
        EXPECT_TRUE(level.mBricks.empty());
        EXPECT_TRUE(level.IsCompleted());
    }
}

// The largest level the game takes is built whole.
TEST_F(GameLevelTest, LevelAtTheBoundsIsBuilt) {
    constexpr size_t kRows = GameLevelLayout::kMaxRows, kColumns = GameLevelLayout::kMaxColumns;
    CapturedOutput output;
    // The text must itself stay within LevelFile::kMaxFileBytes, or the file's size would be
    // refused before the grid's limits mattered.
    const GameLevel level = LoadText(GridText(kRows, kColumns), 1000, 500);
    EXPECT_EQ(output.Out(), "");
    ASSERT_EQ(level.mBricks.size(), kRows * kColumns);
    // With 100 rows and 100 columns a cell is 10 by 5 pixels, so the last brick starts at 99 * 10
    // = 990 and 99 * 5 = 495. A change to either limit changes these numbers.
    EXPECT_EQ(level.mBricks.back().mPosition, glm::vec3(990, 495, 0));
}

TEST_F(GameLevelTest, CompletedWhenEveryBrickIsSolidOrDestroyed) {
    EXPECT_TRUE(LoadText("1 1\n", 200, 100).IsCompleted());

    // Brick 0 is solid and stays undestroyed to the end, so completion must come from breaking
    // bricks 1 and 2 alone.
    GameLevel level = LoadText("1 2 3\n", 300, 100);
    EXPECT_FALSE(level.IsCompleted());
    level.mBricks[1].mDestroyed = true;
    EXPECT_FALSE(level.IsCompleted());
    level.mBricks[2].mDestroyed = true;
    EXPECT_TRUE(level.IsCompleted());
}

TEST_F(GameLevelTest, LoadingAgainBringsEveryBrickBack) {
    const std::string path = mFolder.Write("level.lvl", "2 3\n");
    GameLevel level;
    level.Load(path.c_str(), 200, 100);
    level.mBricks[0].mDestroyed = true;
    level.Load(path.c_str(), 400, 100);
    // Still two bricks, not four: the second load replaces the first one's bricks instead of
    // adding to them.
    ASSERT_EQ(level.mBricks.size(), 2u);
    EXPECT_FALSE(level.mBricks[0].mDestroyed);
    // Two columns over the new width of 400 give 200 each; the first load made them 100 wide.
    EXPECT_EQ(level.mBricks[1].mWidth, 200) << "laid out anew for the new size";
}

} // namespace
