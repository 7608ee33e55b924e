/*
 * These tests build whole .xlsx packages from copied worksheets plus a new summary sheet, write
 * them to a temporary folder and read them back. The copied sheets come from .xls fixtures, from a
 * generated BIFF stream or are filled in by hand, and packageFromSheets joins them with the
 * summary. Results are checked through openpyxl and, for titles and some cells, through the
 * project's own reader too, so a mistake shared by writer and reader can still show up. The cases
 * cover sheet order and selection, cell types, sheet naming and the limit on shared text.
 */
#include "workbook/xlsx_write/xlsx_from_sheets.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "workbook/xls/biff8_reader.h"
#include "workbook/xls/biff_stream_builder.h"

namespace cs {
namespace {

// The macro must expand to a string literal, since it is joined to the path after it by literal
// concatenation.
std::string fixture(const std::string& name) {
    return COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/" + name;
}

// The smallest summary that shows what matters: two texts in the centred column A and a number
// outside it. The name is a parameter so that the naming test can make it clash with a copied
// sheet.
NewWorksheet summarySheet(const Text& name = u"Summary") {
    NewWorksheet summary;
    summary.name = name;
    summary.centreColumnA = true;
    summary.cells[{1, 1}] = CellValue::makeText(u"COLUMN LABEL");
    summary.cells[{2, 1}] = CellValue::makeText(u"C1");
    summary.cells[{2, 2}] = CellValue::makeNumber(2565);
    return summary;
}

class XlsxFromSheetsTest : public ::testing::Test {
  protected:
    // Writes the package of `sheets` and the summary, and returns its path.
    std::string write(const CopiedWorksheets& sheets, const NewWorksheet& summary) {
        // Counting up first gives out1.xlsx, out2.xlsx and so on, so a test that writes several
        // packages never reuses a path. GoogleTest makes a new fixture object for each test, so
        // the count starts again at 0.
        std::string path = folder_.file("out" + std::to_string(++count_) + ".xlsx");
        test::writeFileBytes(path, packageFromSheets(sheets, {summary}, "in.xls"));
        return path;
    }
    test::TempDir folder_;
    int count_ = 0;
};

// The .xlsx twin of the fixture supplies the expected cells, so none of its values are repeated
// here. Each copied sheet is compared reader by reader, output against twin.
TEST_F(XlsxFromSheetsTest, AnXlsBecomesAPackageOfItsWorksheetsThenTheSummary) {
    BiffWorkbook book = readBiff8Workbook(fixture("export.xls"));
    std::string path = write(biffWorksheets(book), summarySheet());

    test::IndependentWorkbook output = test::readWithOpenpyxl(path);
    test::IndependentWorkbook twin = test::readWithOpenpyxl(fixture("export.xlsx"));
    std::vector<std::string> titles = {"Column Design", "Notes", "Summary"};
    EXPECT_EQ(output.sheetTitles(), titles);
    EXPECT_EQ(test::ownReaderSheetNames(path), titles);
    EXPECT_EQ(output.activeSheet, "Summary");
    for (const test::IndependentSheet& sheet : output.sheets) {
        // Exactly the summary may be selected: a second selected tab would open the sheets as a
        // group, where an edit to one changes the others.
        EXPECT_EQ(sheet.selected, sheet.title == "Summary") << sheet.title;
    }
    // The input's values, as the .xlsx the .xls was made from holds them.
    for (const char* title : {"Column Design", "Notes"}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(test::renderCells(*output.sheet(title)), test::renderCells(*twin.sheet(title)));
        EXPECT_EQ(test::renderOwnReaderCells(path, title),
                  test::renderOwnReaderCells(fixture("export.xlsx"), title));
    }
    const test::IndependentSheet* summary = output.sheet("Summary");
    // An assertion, because the pointer is dereferenced below.
    ASSERT_NE(summary, nullptr);
    // The column and its cells are checked separately, since a cell's own format takes the place
    // of the column's and the column's alone would not centre A1 and A2.
    EXPECT_EQ(summary->columnAAlignment, "center");
    for (const test::IndependentCell& cell : summary->cells) {
        // Looking at the first letter is enough here, as the summary has no column beyond B.
        if (cell.ref[0] == 'A') {
            EXPECT_EQ(cell.horizontalAlignment, "center") << cell.ref;
        }
    }
    EXPECT_EQ(test::renderCells(*summary), "A1 s \"COLUMN LABEL\"\nA2 s \"C1\"\nB2 n 2565\n");
}

TEST_F(XlsxFromSheetsTest, TruthValuesErrorValuesAndFormulaResultsKeepTheirTypes) {
    BiffWorkbook book = readBiff8Workbook(fixture("values.xls"));
    std::string path = write(biffWorksheets(book), summarySheet());
    test::IndependentWorkbook output = test::readWithOpenpyxl(path);
    const test::IndependentSheet* values = output.sheet("Values");
    ASSERT_NE(values, nullptr);
    struct Case {
        const char* ref;
        char type;
        const char* text;  // s and e
        // Booleans share this field with numbers, so the comparison below turns it into a truth
        // value with c.number != 0.
        double number;     // n; b as 0 or 1
    };
    const Case cases[] = {
        {"B1", 'n', "", 42},    {"B2", 's', "abcd", 0},
        {"B3", 'b', "", 1},     {"B4", 'b', "", 0},
        {"B5", 'b', "", 1},     {"B7", 'e', "#DIV/0!", 0},
        {"K7", 'e', "#N/A", 0}, {"K8", 'e', "#DIV/0!", 0},
        {"B9", 'n', "", 2.5},   {"B8", 's', "\xCE\xA3 \xC3\xBC \xE4\xB8\xAD", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        const test::IndependentCell* cell = values->find(c.ref);
        // A missing cell ends the whole test, because the checks after it read through the
        // pointer.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, c.type);
        // The type decides which member holds the value: number for n, boolean for b, and text for
        // both strings and errors.
        if (c.type == 'n') {
            EXPECT_EQ(cell->number, c.number);
        } else if (c.type == 'b') {
            EXPECT_EQ(cell->boolean, c.number != 0);
        } else {
            EXPECT_EQ(cell->text, c.text);
        }
    }
}

// Each case lists the copied names, the wanted summary name and the titles expected in the file.
// The summary is named last, so it is the one that gives way in a clash: a copied "summary" keeps
// its name and the new sheet becomes "Summary (2)".
TEST_F(XlsxFromSheetsTest, SheetNamesAreMadeValidAndUnique) {
    struct Case {
        std::vector<Text> input;
        Text summary;
        std::vector<std::string> titles;
    };
    // Characters that a sheet name may not hold become "_", one for one, so "[x]?*" gives "_x___";
    // the same goes for apostrophes at the ends and for control characters. An empty name becomes
    // Sheet1, and the reserved name History gains an underscore. Names are compared without regard
    // to case but keep their own spelling, as in "DATA (2)". The long name is cut to 31
    // characters.
    const Case cases[] = {
        {{u"a/b:c", u"[x]?*"}, u"Summary", {"a_b_c", "_x___", "Summary"}},
        {{u"", u"'quoted'"}, u"Summary", {"Sheet1", "_quoted_", "Summary"}},
        {{u"Data", u"DATA", u"data"}, u"Summary", {"Data", "DATA (2)", "data (3)", "Summary"}},
        {{u"summary"}, u"Summary", {"summary", "Summary (2)"}},
        {{u"History", u"tab\u0001name"}, u"Summary", {"History_", "tab_name", "Summary"}},
        {{u"A name far longer than thirty-one characters"},
         u"Summary",
         {"A name far longer than thirty-o", "Summary"}},
        {{u"\u03a3 & <\"\u00e9\">"}, u"Summary", {"\xCE\xA3 & <\"\xC3\xA9\">", "Summary"}},
    };
    for (const Case& c : cases) {
        CopiedWorksheets sheets;
        for (const Text& name : c.input) {
            // The references to the new sheet and its cell stay valid through this pass, as
            // nothing else is appended to either list before they are filled in.
            CopiedWorksheet& sheet = sheets.sheets.emplace_back();
            sheet.name = name;
            CopiedCell& cell = sheet.cells.emplace_back();
            cell.row = cell.column = 1;
            cell.number = 1;
        }
        std::string path = write(sheets, summarySheet(c.summary));
        SCOPED_TRACE(c.titles.front());
        EXPECT_EQ(test::readWithOpenpyxl(path).sheetTitles(), c.titles);
        EXPECT_EQ(test::ownReaderSheetNames(path), c.titles);
    }
}

// The texts of the copied sheets go into the new workbook's shared-string part, each once; past
// the budget for them, the new workbook is error 1004 naming the input, and nothing is made.
TEST_F(XlsxFromSheetsTest, TheCopiedTextsAreSharedWithinTheirBudget) {
    BiffWorkbook book = parseBiff8Stream(test::sharedTextWorkbookStream(1000, 8000), "in.xls");
    // <si><t>Cover</t></si> (21 bytes), then the long text (8016).
    const struct {
        std::uint64_t budget;
        // Whether the package is expected to be made; if not, the call must throw.
        bool fits;
    } cases[] = {{kMaxNewWorkbookTextBytes, true}, {8037, true}, {8036, false}, {20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        // Both outcomes share this block: a call that returns must have been expected to fit, and
        // one that throws must not.
        try {
            std::string bytes =
                packageFromSheets(biffWorksheets(book), {summarySheet()}, "in.xls", c.budget);
            EXPECT_TRUE(c.fits);
            // The budget in the name keeps the two packages that are made apart.
            std::string path = folder_.file("shared" + std::to_string(c.budget) + ".xlsx");
            test::writeFileBytes(path, bytes);
            test::IndependentWorkbook output = test::readWithOpenpyxl(path);
            const test::IndependentSheet* texts = output.sheet("Texts");
            ASSERT_NE(texts, nullptr);
            // Sharing a text must not lose cells: all 1000 still read back, each with its full
            // 8000 characters.
            EXPECT_EQ(texts->cells.size(), 1000u);
            for (const test::IndependentCell& cell : texts->cells) {
                EXPECT_EQ(cell.type, 's');
                EXPECT_EQ(cell.text.size(), 8000u);
            }
            EXPECT_EQ(test::renderCells(*output.sheet("Cover")), "A1 s \"Cover\"\n");
            EXPECT_EQ(test::renderOwnReaderCells(path, "Cover"), "A1 s \"Cover\"\n");
        } catch (const Failure& failure) {
            EXPECT_FALSE(c.fits) << failure.report();
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
            // The message is matched in two pieces, so the wording between them, after "more than
            // ", is left open.
            EXPECT_NE(failure.report().find("the new package of file \"in.xls\": the texts of the "
                                            "copied sheets take more than "),
                      std::string::npos)
                << failure.report();
            EXPECT_NE(failure.report().find("over the safety limit"), std::string::npos);
        }
    }
}

// An empty list of copied sheets is valid input: the summary alone makes a workbook that opens,
// with that sheet active.
TEST_F(XlsxFromSheetsTest, AWorkbookWithNoWorksheetsGetsTheSummaryAlone) {
    std::string path = write({}, summarySheet());
    test::IndependentWorkbook output = test::readWithOpenpyxl(path);
    EXPECT_EQ(output.sheetTitles(), std::vector<std::string>{"Summary"});
    EXPECT_EQ(output.activeSheet, "Summary");
}

}  // namespace
}  // namespace cs
