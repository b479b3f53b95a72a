// The level-file reader: the format rules on texts, and reading from disk.
#include "game/LevelFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Grid = LevelFile::Grid;

struct FormatCase {
    // Also the suffix of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* name;
    // A std::string, not a C string, so that a text can hold a NUL byte.
    std::string text;
    Grid expected;
};

// Names the case in the failure message; the texts hold control characters.
std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
    return out << c.name;
}

class LevelFileFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(LevelFileFormat, GivesTheGridOfTheText) {
    EXPECT_EQ(LevelFile::Parse(GetParam().text), GetParam().expected);
}

// In the expected grids {} means no rows at all and {{}} one row without codes. A token that is no
// code ends its own row but not the grid: "1 x 2\n3\n" gives {1} and {3}. The NUL case passes its
// length, 8, because the string would otherwise stop at the NUL and test just "1 2". Literals are
// split after a byte order mark because a hex escape takes in every hex digit that follows:
// "\xBF1" would be one escape, not two characters.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelFileFormat,
    testing::Values(
        FormatCase{"one_row", "1 0 2", {{1, 0, 2}}},
        FormatCase{"final_line_feed_starts_no_row", "1 0 2\n", {{1, 0, 2}}},
        FormatCase{"last_line_without_line_feed_counts", "1 2\n3 4", {{1, 2}, {3, 4}}},
        FormatCase{"empty_text_has_no_rows", "", {}},
        FormatCase{"blank_line_is_a_row", "1 2\n\n3 4\n", {{1, 2}, {}, {3, 4}}},
        FormatCase{"blank_rows_at_the_end_count", "1\n\n\n", {{1}, {}, {}}},
        FormatCase{"white_space_only_line_is_empty_row", "5\n \t \n5", {{5}, {}, {5}}},
        // Blank lines before the first row are skipped: that row sets the width.
        FormatCase{"leading_empty_lines_are_skipped", "\n\n1 2\n\n3", {{1, 2}, {}, {3}}},
        FormatCase{"leading_white_space_lines_are_skipped", " \t\r\n\r\n  1 2\r\n", {{1, 2}}},
        FormatCase{"blank_lines_after_byte_order_mark_are_skipped",
                   "\xEF\xBB\xBF"
                   "\r\n1",
                   {{1}}},
        FormatCase{"white_space_alone_has_no_rows", "\n \t\r\n  ", {}},
        FormatCase{"extra_codes_are_kept", "1 2\n3 4 5 6\n", {{1, 2}, {3, 4, 5, 6}}},
        FormatCase{"short_rows_are_kept_short", "1 2 3\n4\n", {{1, 2, 3}, {4}}},
        FormatCase{"word_ends_its_row", "1 x 2\n3\n", {{1}, {3}}},
        FormatCase{"row_starting_with_a_word_is_empty", "x 1\n2\n", {{}, {2}}},
        FormatCase{"digits_glued_to_letters_are_no_code", "1 12abc 3", {{1}}},
        FormatCase{"comma_is_no_separator", "1,2 3", {{}}},
        FormatCase{"minus_sign_is_no_code", "2 -1 3", {{2}}},
        FormatCase{"plus_sign_is_no_code", "+1 2", {{}}},
        FormatCase{"leading_zeros_are_decimal", "007 010", {{7, 10}}},
        FormatCase{"largest_unsigned_is_a_code", "4294967295 1", {{4294967295u, 1}}},
        FormatCase{"too_big_for_unsigned_ends_row", "1 4294967296 2\n3", {{1}, {3}}},
        FormatCase{"far_too_big_ends_row", "99999999999999999999999 1", {{}}},
        FormatCase{"carriage_return_line_feed", "1 2\r\n\r\n3 4\r\n", {{1, 2}, {}, {3, 4}}},
        FormatCase{"carriage_return_inside_a_line_separates", "1\r2", {{1, 2}}},
        FormatCase{"tabs_and_outer_white_space", "\t 1\t2  3 \t\n", {{1, 2, 3}}},
        FormatCase{"nul_byte_is_no_separator", std::string("1 2\0 3\n4", 8), {{1}, {4}}},
        FormatCase{"byte_order_mark_is_skipped",
                   "\xEF\xBB\xBF"
                   "1 2\r\n3",
                   {{1, 2}, {3}}},
        FormatCase{"byte_order_mark_alone_is_an_empty_text", "\xEF\xBB\xBF", {}},
        FormatCase{"byte_order_mark_after_the_start_is_no_code",
                   "1\n\xEF\xBB\xBF"
                   "2",
                   {{1}, {}}},
        FormatCase{"half_a_byte_order_mark_is_no_code",
                   "\xEF\xBB"
                   "1",
                   {{}}}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// A file written byte for byte in a folder of the build tree; removed again.
class LevelFileRead : public testing::Test {
protected:
    // Each test gets a folder named after itself, so tests run side by side do not touch each
    // other's files. Removing the folder first clears what a run that ended before TearDown left
    // there.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        mFolder = std::filesystem::path(KLINKERT_BINARY_DIR) / "tests" / "game" /
                  (std::string("level_file_") + info->name());
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    // Binary mode keeps the line ends as given, where a text stream may turn "\n" into "\r\n" and
    // change both the bytes and the size. The stream is a temporary that closes at the end of its
    // statement, so the bytes are written out before the caller gets the path.
    std::string Write(const char* name, const std::string& bytes) {
        const std::filesystem::path path = mFolder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path mFolder;
};

// A grid that a failed read must not leave behind.
const Grid kStale{{9, 9}};

TEST_F(LevelFileRead, ReadsTheBytesOfTheFileAsTheyStand) {
    // Joins several format rules in one file: a byte order mark, carriage returns, a blank row, a
    // row longer than the first and a last line without a line feed.
    const std::string path = Write("level.lvl", "\xEF\xBB\xBF"
                                                "1 0 2\r\n\r\n3 4 5 6\r\n2");
    Grid grid = kStale;
    EXPECT_EQ(LevelFile::Read(path.c_str(), grid), LevelFile::Outcome::Read);
    EXPECT_EQ(grid, (Grid{{1, 0, 2}, {}, {3, 4, 5, 6}, {2}}));
}

// An empty file is a successful read of no rows. The outcome alone tells it from a file that
// cannot be read, as the grid is empty in both cases.
TEST_F(LevelFileRead, EmptyFileHasNoRows) {
    const std::string path = Write("empty.lvl", "");
    Grid grid = kStale;
    EXPECT_EQ(LevelFile::Read(path.c_str(), grid), LevelFile::Outcome::Read);
    EXPECT_TRUE(grid.empty());
}

TEST_F(LevelFileRead, WhatCannotBeReadGivesAnEmptyGrid) {
    const std::string missing = (mFolder / "missing.lvl").string();
    const std::string folder = mFolder.string();
    // The cast gives the null the type of the other elements; a bare nullptr in the braced list
    // would leave the loop without one element type to deduce. The two named strings outlive the
    // loop, so their pointers stay valid.
    for (const char* path :
         {missing.c_str(), folder.c_str(), "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(path == nullptr ? "null" : path);
        Grid grid = kStale;
        EXPECT_EQ(LevelFile::Read(path, grid), LevelFile::Outcome::Unreadable);
        EXPECT_TRUE(grid.empty());
    }
}

// The limit counts bytes, not rows or codes: a file of one code and blank
// lines at the limit reads, one byte more is refused without a row.
TEST_F(LevelFileRead, FileBeyondTheSizeLimitIsRefused) {
    // The 2 bytes of "2\n" and kMaxFileBytes - 2 line feeds make exactly the limit. Each line feed
    // ends a row and the last one starts none, so the rows number one less than the bytes: a limit
    // of 10 would give 10 bytes and 9 rows.
    const std::string atLimit =
        Write("at-limit.lvl", "2\n" + std::string(LevelFile::kMaxFileBytes - 2, '\n'));
    Grid grid;
    EXPECT_EQ(LevelFile::Read(atLimit.c_str(), grid), LevelFile::Outcome::Read);
    EXPECT_EQ(grid.size(), LevelFile::kMaxFileBytes - 1);

    // Here 4 bytes and kMaxFileBytes - 3 line feeds come to one byte over the limit. The text
    // begins with a valid row, so an empty grid shows that nothing of it was kept.
    const std::string beyond =
        Write("beyond.lvl", "2 2\n" + std::string(LevelFile::kMaxFileBytes - 3, '\n'));
    grid = kStale;
    EXPECT_EQ(LevelFile::Read(beyond.c_str(), grid), LevelFile::Outcome::TooLarge);
    EXPECT_TRUE(grid.empty());
}

} // namespace
