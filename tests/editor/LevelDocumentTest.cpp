// The editor's level document: texts that come back byte for byte, edits
// that change only what they name (line ends, byte-order mark, notes after
// the codes and codes beyond the columns kept), the grid bounds, and undo.
#include "editor/LevelDocument.h"

#include "game/GameLevelLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Grid = LevelDocument::Grid;

struct TextCase {
    const char* name;
    std::string text;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show a case by
// its name instead of dumping the object's bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// The byte-order mark sits in a literal of its own because a hex escape takes in every hex digit
// that follows: the 1 of the first row would become part of the last escape.
const TextCase kTexts[] = {
    {"LineFeeds", "1 2 3\n0 0 4\n"},
    {"CarriageReturns", "1 2 3\r\n0 0 4\r\n"},
    {"ByteOrderMark", "\xEF\xBB\xBF"
                      "1 2 3\r\n0 0 4\r\n"},
    {"NoFinalLineEnd", "1 2 3\n0 0 4"},
    {"OddSpacing", "  1\t2   3 \n\t0 0 4\t\n"},
    {"NotesAfterTheCodes", "1 2 3 # the roof\n0 0 4 x\nnot a row\n"},
    {"ShortAndLongRows", "1 2 3\n4\n5 6 7 8 9\n\n"},
    {"CodesTheGameDrawsWhite", "6 42 4294967295\n"},
    {"Empty", ""},
};

class DocumentText : public testing::TestWithParam<TextCase> {};

TEST_P(DocumentText, ComesBackByteForByteAndAfterAnUndoneChange) {
    const std::string& text = GetParam().text;
    LevelDocument document = LevelDocument::FromText(text);
    EXPECT_EQ(document.Text(), text);
    EXPECT_EQ(document.Codes(), LevelFile::Parse(text));
    EXPECT_FALSE(document.Modified());
    // Empty text has no cell (0, 0) to change, so it skips the edit and the undo.
    if (document.Columns() > 0) {
        // Put returns false when the code stays the same, so the new code must differ; adding one
        // does that even at the largest unsigned value, which wraps to 0.
        ASSERT_TRUE(document.Put(0, 0, document.Code(0, 0) + 1));
        EXPECT_TRUE(document.Modified());
        ASSERT_TRUE(document.Undo());
        EXPECT_EQ(document.Text(), text);
        EXPECT_FALSE(document.Modified());
    }
}

// Each name becomes part of a test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Texts, DocumentText, testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Each edit names the text it must give: only the touched rows change.
TEST(LevelDocument, EditsChangeOnlyTheRowsTheyTouch) {
    struct Edit {
        const char* what;
        std::string before;
        // A plain function pointer accepts only lambdas without captures, so each edit spells out
        // its own numbers.
        void (*edit)(LevelDocument&);
        std::string after;
    };
    // Put takes row, column and code, counted from 0, and the first row sets the number of
    // columns. With two columns, AddColumn turns 3 4 9 into 3 4 0 9: the new cell goes in at index
    // 2 and pushes the extra 9 along, while the short row 5 is not padded.
    const Edit edits[] = {
        {"put keeps CR LF, the mark and the other rows",
         "\xEF\xBB\xBF"
         "1 2 3\r\n 0  0 4\r\n",
         [](LevelDocument& d) { d.Put(0, 1, 5); },
         "\xEF\xBB\xBF"
         "1 5 3\r\n 0  0 4\r\n"},
        {"put keeps the note after the codes", "1 2 3 # roof\n",
         [](LevelDocument& d) { d.Put(0, 2, 0); }, "1 2 0 # roof\n"},
        {"put in a short row fills it up to the cell", "1 2 3\n4\n",
         [](LevelDocument& d) { d.Put(1, 2, 7); }, "1 2 3\n4 0 7\n"},
        {"put keeps codes beyond the columns", "1 2\n3 4 9 9\n",
         [](LevelDocument& d) { d.Put(1, 0, 0); }, "1 2\n0 4 9 9\n"},
        {"a new row ends as the file does", "1 2\r\n3 4", [](LevelDocument& d) { d.AddRow(); },
         "1 2\r\n3 4\r\n0 0"},
        {"a removed row takes its line end along", "1 2\n3 4\n5 6",
         [](LevelDocument& d) { d.RemoveRow(); }, "1 2\n3 4"},
        {"a new column keeps codes beyond the columns beyond", "1 2\n3 4 9\n5\n",
         [](LevelDocument& d) { d.AddColumn(); }, "1 2 0\n3 4 0 9\n5\n"},
        {"a removed column leaves the rest of each row", "1 2 # a\n3\n",
         [](LevelDocument& d) { d.RemoveColumn(); }, "1 # a\n3\n"},
    };
    for (const Edit& e : edits) {
        LevelDocument document = LevelDocument::FromText(e.before);
        e.edit(document);
        EXPECT_EQ(document.Text(), e.after) << e.what;
        // Parsing the expected text afresh shows that the document's codes follow the edit and do
        // not lag behind its text.
        EXPECT_EQ(document.Codes(), LevelFile::Parse(e.after)) << e.what;
    }
}

TEST(LevelDocument, ANewLevelIsFifteenByEightEmptyCells) {
    const LevelDocument document;
    EXPECT_EQ(document.Codes(), Grid(8, std::vector<unsigned int>(15, 0)));
    EXPECT_FALSE(document.Modified());
    // Fifteen zeros, fourteen spaces and the line feed make 30 characters.
    EXPECT_EQ(document.Text().substr(0, 30), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST(LevelDocument, RowsAndColumnsStayWithinTheGamesBounds) {
    LevelDocument document = LevelDocument::FromText("2\n");
    EXPECT_FALSE(document.RemoveRow());
    EXPECT_FALSE(document.RemoveColumn());
    // Both loops end only when the document refuses to grow, so the sizes checked below are the
    // ones it stops at by itself.
    while (document.AddRow()) {
    }
    while (document.AddColumn()) {
    }
    EXPECT_EQ(document.Rows(), GameLevelLayout::kMaxRows);
    EXPECT_EQ(document.Columns(), GameLevelLayout::kMaxColumns);
    EXPECT_TRUE(GameLevelLayout::WithinBounds(document.Codes()));
    EXPECT_FALSE(document.Put(100, 0, 2)) << "outside the grid";
    EXPECT_FALSE(document.Put(0, 100, 2));
    EXPECT_FALSE(document.Put(0, 0, 2)) << "no change";
}

TEST(LevelDocument, UndoTakesChangesBackInTurnAndSavedStateCounts) {
    LevelDocument document = LevelDocument::FromText("0 0\n");
    document.Put(0, 0, 2);
    // The saved text is now 2 0, with one change before it that can still be undone.
    document.MarkSaved();
    document.AddRow();
    document.Put(1, 1, 3);
    EXPECT_TRUE(document.Modified());
    ASSERT_TRUE(document.Undo());
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.Text(), "2 0\n");
    EXPECT_FALSE(document.Modified()) << "back at the saved text";
    // Saving does not clear the history, so this undo goes back past the saved text and the
    // document counts as modified again.
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.Text(), "0 0\n");
    EXPECT_TRUE(document.Modified()) << "before the saved text";
    // All three changes are taken back, so nothing is left to undo.
    EXPECT_FALSE(document.Undo());
}

} // namespace
