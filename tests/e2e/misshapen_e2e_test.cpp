// Exports laid out otherwise than the program reads them: each misshape is told in a warning
// (and fails the run with --strict), and --fields auto reads the fields where row 2 names them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

// Two storeys of three columns, listed storey by storey as the analysis program does.
ExportTable tidyTable() {
    ExportTable table;
    table.elements = {
        {"L2", "C1", "300X600", {900, 450, 300}},    {"L2", "C2", "300X600", {1200, 1100, 1000}},
        {"L2", "C3", "400X400", {1600, 1500, 1400}}, {"L1", "C1", "300X600", {1800, 1700, 1750}},
        {"L1", "C2", "300X600", {2100, 2000, 1900}}, {"L1", "C3", "400X400", {2400, 2300, 2200}},
    };
    return table;
}

// The export with one sheet row taken out, every row below it moving up.
FixtureWorkbook withoutRow(const ExportTable& table, std::int32_t row) {
    FixtureWorkbook workbook = exportWorkbook(table);
    std::vector<FixtureCell>& cells = workbook.sheets[0].cells;
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [&](const FixtureCell& cell) { return cell.row == row; }),
                cells.end());
    for (FixtureCell& cell : cells) {
        if (cell.row > row) --cell.row;
    }
    return workbook;
}

// The export with the value cells of element `element` (0-based) left empty.
FixtureWorkbook withBlankValues(const ExportTable& table, std::size_t element) {
    FixtureWorkbook workbook = exportWorkbook(table);
    std::vector<FixtureCell>& cells = workbook.sheets[0].cells;
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [&](const FixtureCell& cell) {
                                   return cell.column == kExportValueColumn &&
                                          cell.row >= exportRow(table, element, 0) &&
                                          cell.row <= exportRow(table, element, 2);
                               }),
                cells.end());
    return workbook;
}

// C1 stands in 300X300 at L2 and in 300X600 at L1: sorted by section, the last label of
// 300X300 is the first of 300X600, so the two join in one group. L2 needs 2000 mm2, 2.22 % of
// 300X300, and is reported as 1.11 % of 300X600.
ExportTable labelInTwoSections() {
    ExportTable table;
    table.elements = {
        {"L2", "C1", "300X300", {2000, 1900, 1800}},
        {"L1", "C1", "300X600", {1000, 900, 800}},
    };
    return table;
}

ExportTable byLabel(ExportTable table) {
    std::stable_sort(
        table.elements.begin(), table.elements.end(),
        [](const ExportElement& a, const ExportElement& b) { return a.label < b.label; });
    return table;
}

struct MisshapeCase {
    const char* name;
    FixtureWorkbook workbook;
    // Each warning line must hold the text of its entry, in this order.
    std::vector<std::string> warnings;
    // The hint lines after them (and after the report with --strict).
    std::vector<std::string> hints = {};
};

std::vector<MisshapeCase> misshapeCases() {
    const ExportTable tidy = tidyTable();
    FixtureWorkbook cover;
    cover.sheets.push_back(FixtureSheet{"Cover", {textCell(1, 1, "Tower A column design")}});
    cover.sheets.push_back(exportWorkbook(tidy).sheets[0]);
    return {
        {"one more field moves As from K to L",
         withFieldBeforeTheAreas(tidy),
         {"warning: sheet \"Columns\" cell K2 holds \"AsMin\", where the value field \"As\" is "
          "read from; sheet \"Columns\" cell L2 holds \"As\": --fields auto reads each field "
          "from the column that row 2 names"}},
        // Element 2 (rows 7 to 9) loses its middle station.
        {"a station row missing",
         withoutRow(tidy, exportRow(tidy, 1, 1)),
         {"warning: sheet \"Columns\" rows 4 to 20 are 17 rows, not a multiple of three",
          "warning: sheet \"Columns\" rows 7 to 9 are not the three rows of one element: "
          "label \"C2\", \"C2\", \"C3\"; unique name 101, 101, 102",
          "warning: sheet \"Columns\" rows 10 to 12 are not the three rows of one element",
          "warning: sheet \"Columns\" rows 13 to 15 are not the three rows of one element",
          "warning: sheet \"Columns\" rows 16 to 20: 1 more element whose rows do not agree"}},
        {"sorted by label instead of storey by storey",
         exportWorkbook(byLabel(tidy)),
         {"warning: sheet \"Columns\" row 10: storey \"L2\" comes back after other storeys: "
          "the table is not listed storey by storey, so the summary repeats storey columns, the "
          "repeats empty: --storeys distinct gives each storey one column"}},
        {"a value blank at all three stations",
         withBlankValues(tidy, 1),
         {"warning: sheet \"Columns\" rows 7 to 9: the value of element \"C2\" at storey \"L2\" "
          "is blank at all three stations: counted as 0"}},
        {"a label in two sections",
         exportWorkbook(labelInTwoSections()),
         {"warning: group \"C1\" stands in sections \"300X300\" and \"300X600\": its "
          "percentage uses the area of \"300X600\"; --split-sections gives it a row in each "
          "section"}},
        // The table on sheet 2 is named too.
        {"sheet 1 holds no element",
         cover,
         {"warning: sheet \"Cover\" row 1 holds no element"},
         {"column-summary: hint: sheet 2 \"Columns\" holds the column design table: try "
          "--sheet 2"}},
    };
}

TEST(Misshapen, EachMisshapeIsWarnedAndTheRunGoesOn) {
    for (const MisshapeCase& c : misshapeCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFixture(dir.file("x.xlsx"), c.workbook);
        RunResult run = summarise({dir.file("x.xlsx")});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(singleLine(run.standardOutput), dir.file("x-summary.xlsx"));
        const StandardErrorLines lines = splitStandardError(run.standardError);
        EXPECT_TRUE(lines.others.empty()) << run.standardError;
        EXPECT_EQ(lines.hints, c.hints);
        ASSERT_EQ(lines.warnings.size(), c.warnings.size()) << run.standardError;
        for (std::size_t i = 0; i < c.warnings.size(); ++i) {
            EXPECT_EQ(lines.warnings[i].rfind("column-summary: " + c.warnings[i], 0), 0u)
                << lines.warnings[i];
        }
    }
}

TEST(Misshapen, StrictFailsOnTheFirstWarningWithError13AndSavesNothing) {
    for (const MisshapeCase& c : misshapeCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFixture(dir.file("x.xlsx"), c.workbook);
        RunResult run = summarise({"--strict", dir.file("x.xlsx")});
        ASSERT_TRUE(run.exited) << describeRun(run);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.standardOutput, "");
        const std::string first = c.warnings[0].substr(std::string("warning: ").size());
        const StandardErrorLines lines = splitStandardError(run.standardError);
        EXPECT_TRUE(lines.warnings.empty()) << run.standardError;
        EXPECT_EQ(lines.hints, c.hints);
        ASSERT_EQ(lines.others.size(), 1u) << run.standardError;
        EXPECT_EQ(lines.others[0].rfind("column-summary: error 13: Type mismatch: " + first, 0), 0u)
            << run.standardError;
        EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});
    }
}

TEST(Misshapen, TidyExportsGiveNoWarningEvenWhenStrict) {
    TempDir dir;
    std::filesystem::copy_file(COLUMN_SUMMARY_SOURCE_DIR "/examples/columns.xlsx",
                               dir.file("columns.xlsx"));
    writeFixture(dir.file("tidy.xlsx"), exportWorkbook(tidyTable()));
    writeFixture(dir.file("empty.xlsx"), exportWorkbook(ExportTable{}));
    // The empty one is remarked on, not warned about.
    const std::pair<const char*, const char*> cases[] = {
        {"columns.xlsx", ""},
        {"tidy.xlsx", ""},
        {"empty.xlsx",
         "column-summary: the table lists no element: the summary holds only its heading row\n"}};
    for (const auto& [name, standardError] : cases) {
        SCOPED_TRACE(name);
        RunResult run = summarise({"--strict", dir.file(name)});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(run.standardError, standardError);
    }
}

// The new warnings leave the summary as it was: the blank element counts as 0, and the group
// in two sections takes the last member's.
TEST(Misshapen, TheBlankAndTheMixedSectionWarningsChangeNoValue) {
    TempDir dir;
    const std::string blank = dir.file("blank.xlsx");
    const std::string mixed = dir.file("mixed.xlsx");
    writeFixture(blank, withBlankValues(tidyTable(), 1));
    writeFixture(mixed, exportWorkbook(labelInTwoSections()));
    for (const std::string& input : {blank, mixed}) {
        RunResult run = summarise({input});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(splitStandardError(run.standardError).warnings.size(), 1u) << run.standardError;
    }
    expectSummaryWorkbook(blank, dir.file("blank-summary.xlsx"),
                          {textAt("A1", "S.No"),    textAt("B1", "COLUMN LABEL"),
                           textAt("C1", "SECTION"), textAt("D1", "L1"),
                           textAt("E1", "L2"),      textAt("G1", "CRITICAL"),
                           numberAt("A2", 1),       textAt("B2", "C1"),
                           textAt("C2", "300X600"), numberAt("D2", 1800),
                           numberAt("E2", 900),     numberAt("G2", 1800),
                           textAt("H2", "1 %"),     numberAt("A3", 2),
                           textAt("B3", "C2"),      textAt("C3", "300X600"),
                           numberAt("D3", 2100),    numberAt("E3", 0),
                           numberAt("G3", 2100),    textAt("H3", "1.17 %"),
                           numberAt("A5", 3),       textAt("B5", "C3"),
                           textAt("C5", "400X400"), numberAt("D5", 2400),
                           numberAt("E5", 1600),    numberAt("G5", 2400),
                           textAt("H5", "1.5 %")});
    expectSummaryWorkbook(
        mixed, dir.file("mixed-summary.xlsx"),
        {textAt("A1", "S.No"), textAt("B1", "COLUMN LABEL"), textAt("C1", "SECTION"),
         textAt("D1", "L1"), textAt("E1", "L2"), textAt("G1", "CRITICAL"), numberAt("A2", 1),
         textAt("B2", "C1"), textAt("C2", "300X600"), numberAt("D2", 1000), numberAt("E2", 2000),
         numberAt("G2", 2000), textAt("H2", "1.11 %")});
}

TEST(Misshapen, FieldsAutoReadsAsFromColumnLAsTheTidyExportFromK) {
    TempDir dir;
    writeFixture(dir.file("tidy.xlsx"), exportWorkbook(tidyTable()));
    writeFixture(dir.file("moved.xlsx"), withFieldBeforeTheAreas(tidyTable()));
    RunResult tidy = summarise({dir.file("tidy.xlsx")});
    RunResult moved = summarise({"--fields", "auto", "--strict", dir.file("moved.xlsx")});
    ASSERT_EQ(tidy.status, 0) << describeRun(tidy);
    ASSERT_EQ(moved.status, 0) << describeRun(moved);
    EXPECT_EQ(moved.standardError, "");
    EXPECT_EQ(renderOwnReaderCells(dir.file("moved-summary.xlsx"), "Summary"),
              renderOwnReaderCells(dir.file("tidy-summary.xlsx"), "Summary"));
    // Without the option the same file summarises AsMin: the warning says so.
    RunResult plain = summarise({dir.file("moved.xlsx")});
    ASSERT_EQ(plain.status, 0) << describeRun(plain);
    EXPECT_NE(renderOwnReaderCells(dir.file("moved-summary-2.xlsx"), "Summary"),
              renderOwnReaderCells(dir.file("tidy-summary.xlsx"), "Summary"));
}

TEST(Misshapen, FieldsAutoWithoutANameInRowTwoIsError13NamingWhatRowTwoHolds) {
    TempDir dir;
    FixtureWorkbook workbook = exportWorkbook(tidyTable());
    for (FixtureCell& cell : workbook.sheets[0].cells) {
        if (cell.row == 2 && cell.column == 11) cell.text = "Area";
    }
    writeFixture(dir.file("x.xlsx"), workbook);
    RunResult run = summarise({"--fields", "auto", dir.file("x.xlsx")});
    EXPECT_EQ(run.status, 1) << describeRun(run);
    EXPECT_EQ(singleLine(run.standardError),
              "column-summary: error 13: Type mismatch: sheet \"Columns\" row 2 names no value "
              "field \"As\" (--fields auto finds the fields by name); it names \"Story\", "
              "\"Label\", \"UniqueName\", \"DesignSect\", \"Station\", \"DesignType\", "
              "\"Status\", \"PMMCombo\", \"PMMRatio\", \"AsMin\", \"Area\", \"VMajorCombo\", "
              "\"AVMajor\", \"VMinorCombo\", \"AVMinor\"");
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});
}

}  // namespace
}  // namespace cs::test
