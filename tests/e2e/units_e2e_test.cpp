// Exports whose row 3 gives the values another unit than mm²: by default a warning naming
// --units (a failure with --strict) and the summary as before; with --units the values exact in
// their unit and the percentages of the section area in that unit. Each summary is checked cell
// by cell against values worked out by hand, read back by openpyxl and by our own reader.

#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "e2e/summary_cases.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

const std::string kSquared = "\xC2\xB2";

// An imperial export: in², sections in inches. 13.43 and 13.2 both round to 13, so by default
// C1 and C2 stand in label order; exact, C2 comes first. 15.125 is halfway to two places.
ExportTable squareInchTable() {
    ExportTable table;
    table.areaUnit = "in" + kSquared;
    table.elements = {
        {"Story2", "C1", "24X24", {12, 11, 10}},      {"Story2", "C2", "24X24", {9.6, 9, 8}},
        {"Story2", "C3", "24X24", {14, 13, 12}},      {"Story2", "C4", "18X24", {6.2, 5.1, 4}},
        {"Story1", "C1", "24X24", {13.43, 12, 11.2}}, {"Story1", "C2", "24X24", {13.2, 12.5, 11}},
        {"Story1", "C3", "24X24", {15.125, 14, 13}},  {"Story1", "C4", "18X24", {6.49, 6.51, 0}},
    };
    return table;
}

// Levels Story1 (D) and Story2 (E); CRITICAL in G, the percentage in H. Areas: 18X24 = 432 in²,
// 24X24 = 576 in².
std::vector<ExpectedCell> squareInchSummary() {
    return {
        textAt("A1", "S.No"),
        textAt("B1", "COLUMN LABEL"),
        textAt("C1", "SECTION"),
        textAt("D1", "Story1"),
        textAt("E1", "Story2"),
        textAt("G1", "CRITICAL (in" + kSquared + ")"),
        // 6.51 / 432 = 1.5069 %
        numberAt("A2", 1),
        textAt("B2", "C4"),
        textAt("C2", "18X24"),
        numberAt("D2", 6.51),
        numberAt("E2", 6.2),
        numberAt("G2", 6.51),
        textAt("H2", "1.51 %"),
        // 13.2 / 576 = 2.2917 %
        numberAt("A4", 2),
        textAt("B4", "C2"),
        textAt("C4", "24X24"),
        numberAt("D4", 13.2),
        numberAt("E4", 9.6),
        numberAt("G4", 13.2),
        textAt("H4", "2.29 %"),
        // 13.43 / 576 = 2.3316 %
        numberAt("A5", 3),
        textAt("B5", "C1"),
        textAt("C5", "24X24"),
        numberAt("D5", 13.43),
        numberAt("E5", 12),
        numberAt("G5", 13.43),
        textAt("H5", "2.33 %"),
        // 15.125 shows as 15.12 (halfway, to even); 15.125 / 576 = 2.6259 %
        numberAt("A6", 4),
        textAt("B6", "C3"),
        textAt("C6", "24X24"),
        numberAt("D6", 15.12),
        numberAt("E6", 14),
        numberAt("G6", 15.12),
        textAt("H6", "2.63 %"),
    };
}

// A Eurocode export: cm², sections in mm (or, with --section-unit cm, in cm).
ExportTable squareCentimetreTable(const std::string& first, const std::string& second) {
    ExportTable table;
    table.areaUnit = "cm" + kSquared;
    table.elements = {
        {"Story1", "C1", first, {28.27, 25, 20}},
        {"Story1", "C2", first, {18.5, 19.63, 12}},
        {"Story1", "C3", second, {19.64, 16, 15.5}},
    };
    return table;
}

// One level (D); CRITICAL in F, the percentage in G. 300X600 mm = 1800 cm², 400X400 = 1600 cm².
std::vector<ExpectedCell> squareCentimetreSummary(const std::string& first,
                                                  const std::string& second) {
    return {
        textAt("A1", "S.No"),
        textAt("B1", "COLUMN LABEL"),
        textAt("C1", "SECTION"),
        textAt("D1", "Story1"),
        textAt("F1", "CRITICAL (cm" + kSquared + ")"),
        // 19.63 / 1800 = 1.0906 %
        numberAt("A2", 1),
        textAt("B2", "C2"),
        textAt("C2", first),
        numberAt("D2", 19.63),
        numberAt("F2", 19.63),
        textAt("G2", "1.09 %"),
        // 28.27 cm² = 2827 mm² of 180000 mm²: 1.5706 %
        numberAt("A3", 2),
        textAt("B3", "C1"),
        textAt("C3", first),
        numberAt("D3", 28.27),
        numberAt("F3", 28.27),
        textAt("G3", "1.57 %"),
        // 19.64 / 1600 = 1.2275 %
        numberAt("A5", 3),
        textAt("B5", "C3"),
        textAt("C5", second),
        numberAt("D5", 19.64),
        numberAt("F5", 19.64),
        textAt("G5", "1.23 %"),
    };
}

// An export in m², sections in mm; values to six places.
ExportTable squareMetreTable() {
    ExportTable table;
    table.areaUnit = "m" + kSquared;
    table.elements = {
        {"Story2", "C1", "300X600", {0.002827, 0.0025, 0.002}},
        {"Story2", "C2", "500X500", {0.00625, 0.0062, 0.006}},
        {"Story1", "C1", "300X600", {0.0012345678, 0.001, 0.0009}},
        {"Story1", "C2", "500X500", {0.0031415926, 0.003, 0}},
    };
    return table;
}

// 300X600 mm = 0.18 m², 500X500 = 0.25 m².
std::vector<ExpectedCell> squareMetreSummary() {
    return {
        textAt("A1", "S.No"),
        textAt("B1", "COLUMN LABEL"),
        textAt("C1", "SECTION"),
        textAt("D1", "Story1"),
        textAt("E1", "Story2"),
        textAt("G1", "CRITICAL (m" + kSquared + ")"),
        // 0.002827 / 0.18 = 1.5706 %
        numberAt("A2", 1),
        textAt("B2", "C1"),
        textAt("C2", "300X600"),
        numberAt("D2", 0.001235),
        numberAt("E2", 0.002827),
        numberAt("G2", 0.002827),
        textAt("H2", "1.57 %"),
        // 0.00625 / 0.25 = 2.5 %
        numberAt("A4", 2),
        textAt("B4", "C2"),
        textAt("C4", "500X500"),
        numberAt("D4", 0.003142),
        numberAt("E4", 0.00625),
        numberAt("G4", 0.00625),
        textAt("H4", "2.5 %"),
    };
}

struct UnitCase {
    const char* name;
    ExportTable table;
    std::vector<std::string> options;
    std::vector<ExpectedCell> summary;
};

std::vector<UnitCase> unitCases() {
    return {
        {"in\xC2\xB2, inch sections", squareInchTable(), {"--units"}, squareInchSummary()},
        {"cm\xC2\xB2, mm sections",
         squareCentimetreTable("300X600", "400X400"),
         {"--units"},
         squareCentimetreSummary("300X600", "400X400")},
        {"cm\xC2\xB2, cm sections",
         squareCentimetreTable("30X60", "40X40"),
         {"--units", "--section-unit", "cm"},
         squareCentimetreSummary("30X60", "40X40")},
        {"m\xC2\xB2, mm sections", squareMetreTable(), {"--units"}, squareMetreSummary()},
    };
}

TEST(Units, EachExportInItsUnitGivesTheHandWorkedSummary) {
    for (const UnitCase& c : unitCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeFixture(input, exportWorkbook(c.table));
        std::vector<std::string> arguments = c.options;
        arguments.push_back("--strict");  // the unit is read, so nothing is wrong with the sheet
        arguments.push_back(input);
        RunResult run = summarise(arguments);
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(run.standardError, "");
        expectSummaryWorkbook(input, dir.file("x-summary.xlsx"), c.summary);
    }
}

// Without --units the values are read as whole mm², as before, and a warning names the unit
// and the option; --strict fails on it, saving nothing.
TEST(Units, ByDefaultAnotherUnitIsAWarningNamingUnitsAndTheSummaryIsAsBefore) {
    struct Case {
        const char* name;
        ExportTable table;
        const char* unit;
        std::vector<std::pair<std::string, std::string>> cells;  // as before: rounded values
    };
    const Case cases[] = {
        {"in\xC2\xB2",
         squareInchTable(),
         "in\xC2\xB2",
         // 13.43 as 13, 13 / 576 mm² (not in²) = 2.26 %; C1 before C2 by label (both 13).
         {{"B5", "s \"C2\""},
          {"B4", "s \"C1\""},
          {"G4", "n 13"},
          {"H4", "s \"2.26 %\""},
          {"G1", "s \"CRITICAL\""}}},
        {"cm\xC2\xB2",
         squareCentimetreTable("300X600", "400X400"),
         "cm\xC2\xB2",
         // 28.27 as 28: 28 / 180000 = 0.0156 %, a hundred times too small.
         {{"D3", "n 28"}, {"G3", "s \"0.02 %\""}, {"F1", "s \"CRITICAL\""}}},
        {"m\xC2\xB2", squareMetreTable(), "m\xC2\xB2", {{"E2", "n 0"}, {"H2", "s \"0 %\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeFixture(input, exportWorkbook(c.table));
        const std::string warning =
            "column-summary: warning: sheet \"Columns\" cell K3 gives the "
            "values' unit as \"" +
            std::string(c.unit) +
            "\": they are read as whole mm\xC2\xB2, so the summary's "
            "values and percentages are wrong; --units reads them in " +
            c.unit;
        RunResult run = summarise({input});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(run.standardError, warning + "\n");
        IndependentWorkbook book = readWithOpenpyxl(dir.file("x-summary.xlsx"));
        const IndependentSheet* summary = book.sheet("Summary");
        ASSERT_NE(summary, nullptr);
        const std::string rendered = renderCells(*summary);
        for (const auto& [ref, shown] : c.cells) {
            EXPECT_NE(rendered.find(ref + " " + shown + "\n"), std::string::npos)
                << ref << " " << shown << " in\n"
                << rendered;
        }

        RunResult strict = summarise({"--strict", input});
        ASSERT_TRUE(strict.exited) << describeRun(strict);
        EXPECT_EQ(strict.status, 1);
        EXPECT_EQ(reportLine(strict.standardError),
                  "column-summary: error 13: Type mismatch: " +
                      warning.substr(std::string("column-summary: warning: ").size()));
        EXPECT_EQ(folderListing(dir.path()),
                  (std::vector<std::string>{"x-summary.xlsx", "x.xlsx"}));
    }
}

// A tidy mm² export gives no warning, and with --units the very same values: only the heading
// of the critical value names the unit.
TEST(Units, ATidyMillimetreExportGivesTheSameValuesWithUnits) {
    for (const SummaryCase& c : summaryCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeFixture(input, c.workbook);
        RunResult run = summarise({"--units", "--strict", input});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(run.standardError, "");
        std::vector<ExpectedCell> expected = c.summary;
        for (ExpectedCell& cell : expected) {
            if (cell.type == 's' && cell.text == "CRITICAL") cell.text = "CRITICAL (mm\xC2\xB2)";
        }
        expectSummaryWorkbook(input, dir.file("x-summary.xlsx"), expected);
    }
}

// With --units a unit it does not know is read as mm², and told; --section-unit alone does
// nothing and says so, naming --units; a --section-unit it does not know is a bad command line.
TEST(Units, AnUnknownUnitAndASectionUnitWithoutUnitsAreTold) {
    TempDir dir;
    ExportTable kips = squareCentimetreTable("300X600", "400X400");
    kips.areaUnit = "kip";
    writeFixture(dir.file("kip.xlsx"), exportWorkbook(kips));
    RunResult run = summarise({"--units", dir.file("kip.xlsx")});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_EQ(run.standardError,
              "column-summary: warning: sheet \"Columns\" cell K3 holds \"kip\", which is not a "
              "unit --units reads (mm\xC2\xB2, cm\xC2\xB2, m\xC2\xB2, in\xC2\xB2): the values are "
              "read as mm\xC2\xB2\n");
    // Without --units an unknown unit says nothing, as before.
    RunResult plain = summarise({dir.file("kip.xlsx")});
    ASSERT_TRUE(plain.exited && plain.status == 0) << describeRun(plain);
    EXPECT_EQ(plain.standardError, "");

    writeFixture(dir.file("tidy.xlsx"), exportWorkbook(mixedTable()));
    RunResult alone = summarise({"--section-unit", "cm", dir.file("tidy.xlsx")});
    ASSERT_TRUE(alone.exited && alone.status == 0) << describeRun(alone);
    EXPECT_EQ(alone.standardError,
              "column-summary: hint: --section-unit cm takes effect only with --units, which "
              "reads the values in their unit\n");
    expectSummaryWorkbook(dir.file("tidy.xlsx"), dir.file("tidy-summary.xlsx"), mixedSummary());

    RunResult bad = summarise({"--units", "--section-unit", "ft", dir.file("tidy.xlsx")});
    ASSERT_TRUE(bad.exited) << describeRun(bad);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.standardError.rfind("column-summary: option --section-unit takes mm, cm, m or "
                                      "in, not \"ft\"\n",
                                      0),
              0u)
        << bad.standardError;
}

}  // namespace
}  // namespace cs::test
