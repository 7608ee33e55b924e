// Exports whose row 3 gives the values another unit than mm²: by default a warning naming
// --units (a failure with --strict) and the summary as before; with --units the values exact in
// their unit and the percentages of the section area in that unit. Each summary is checked cell
// by cell against values worked out by hand, read back by openpyxl and by our own reader.

#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "e2e/summary_cases.h"
#include "e2e/unit_cases.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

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
        EXPECT_EQ(run.standardError, c.remark.empty() ? "" : "column-summary: " + c.remark + "\n");
        std::vector<ExpectedCell> expected = c.summary;
        for (ExpectedCell& cell : expected) {
            if (cell.type == 's' && cell.text == "CRITICAL") cell.text = "CRITICAL (mm\xC2\xB2)";
        }
        expectSummaryWorkbook(input, dir.file("x-summary.xlsx"), expected);
    }
}

// A whole-mm² export whose percentages are halfway at two places (85 of 100X200 = 0.425 %, 14
// of 200X200 = 0.035 %, 7 of 100X100 = 0.07 %, 1 of 400X400) gives the very same cells with --units
// as without, but for the heading that names the unit.
TEST(Units, AWholeMillimetreExportIsTheSameWithUnitsHalvesIncluded) {
    ExportTable table;
    table.elements = {
        {"Story1", "C1", "100X200", {85, 80, 70}},      {"Story1", "C2", "200X200", {14, 10, 0}},
        {"Story1", "C3", "100X100", {7, 7, 7}},         {"Story1", "C4", "400X400", {1, 0, 0}},
        {"Story1", "C5", "300X500", {1125, 1000, 900}},
    };
    TempDir dir;
    writeFixture(dir.file("plain.xlsx"), exportWorkbook(table));
    writeFixture(dir.file("units.xlsx"), exportWorkbook(table));
    for (const char* name : {"plain", "units"}) {
        std::vector<std::string> arguments;
        if (std::string(name) == "units") arguments.push_back("--units");
        arguments.push_back(dir.file(std::string(name) + ".xlsx"));
        RunResult run = summarise(arguments);
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    }
    const IndependentSheet* plain = nullptr;
    const IndependentSheet* units = nullptr;
    IndependentWorkbook plainBook = readWithOpenpyxl(dir.file("plain-summary.xlsx"));
    IndependentWorkbook unitsBook = readWithOpenpyxl(dir.file("units-summary.xlsx"));
    plain = plainBook.sheet("Summary");
    units = unitsBook.sheet("Summary");
    ASSERT_TRUE(plain != nullptr && units != nullptr);
    std::string withUnits = renderCells(*units);
    const std::string heading = "s \"CRITICAL (mm\xC2\xB2)\"";
    ASSERT_NE(withUnits.find(heading), std::string::npos) << withUnits;
    withUnits.replace(withUnits.find(heading), heading.size(), "s \"CRITICAL\"");
    EXPECT_EQ(withUnits, renderCells(*plain));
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
              "unit --units reads (mm\xC2\xB2, cm\xC2\xB2, m\xC2\xB2, in\xC2\xB2, ft\xC2\xB2): the "
              "values are "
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

    RunResult bad = summarise({"--units", "--section-unit", "yd", dir.file("tidy.xlsx")});
    ASSERT_TRUE(bad.exited) << describeRun(bad);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.standardError.rfind("column-summary: option --section-unit takes mm, cm, m, "
                                      "in or ft, not \"yd\"\n",
                                      0),
              0u)
        << bad.standardError;
}

}  // namespace
}  // namespace cs::test
