// --overstressed: stations the export marks "O/S" no longer stop the run; their columns are
// summarised with O/S where a number would stand, after the other columns of their section.

#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

// O/S in two stations of C2 on L1 and in one of C3 on L2; C4 in a section of its own.
FixtureWorkbook overstressedExport() {
    ExportTable table;
    table.elements = {
        {"L2", "C1", "300X600", {900, 450, 300}},   {"L2", "C2", "300X600", {1200, 1100, 1000}},
        {"L2", "C3", "300X600", {1600, 0, 1400}},   {"L1", "C1", "300X600", {1800, 1700, 1750}},
        {"L1", "C2", "300X600", {0, 2000, 0}},      {"L1", "C3", "300X600", {2400, 2300, 2200}},
        {"L1", "C4", "400X400", {1000, 1100, 900}},
    };
    FixtureWorkbook workbook = exportWorkbook(table);
    const std::pair<std::size_t, int> marked[] = {{2, 1}, {4, 0}, {4, 2}};
    for (const auto& [element, station] : marked) {
        workbook.sheets[0].cells.push_back(
            textCell(exportRow(table, element, station), kExportValueColumn, "O/S"));
    }
    return workbook;
}

TEST(Overstressed, OverstressedColumnsStandLastInTheirSectionWithOSCellByCell) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeFixture(input, overstressedExport());
    RunResult run = summarise({"--overstressed", input});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_EQ(run.standardError,
              "column-summary: 2 columns are overstressed (O/S), each last in its "
              "section: \"C2\", \"C3\"\n");
    // L1 and L2 in D and E, the unlisted storey F, CRITICAL G, the percentage H.
    expectSummaryWorkbook(input, dir.file("x-summary.xlsx"),
                          {textAt("A1", "S.No"),    textAt("B1", "COLUMN LABEL"),
                           textAt("C1", "SECTION"), textAt("D1", "L1"),
                           textAt("E1", "L2"),      textAt("G1", "CRITICAL"),
                           numberAt("A2", 1),       textAt("B2", "C1"),
                           textAt("C2", "300X600"), numberAt("D2", 1800),
                           numberAt("E2", 900),     numberAt("G2", 1800),
                           textAt("H2", "1 %"),     numberAt("A3", 2),
                           textAt("B3", "C2"),      textAt("C3", "300X600"),
                           textAt("D3", "O/S"),     numberAt("E3", 1200),
                           textAt("G3", "O/S"),     textAt("H3", "O/S"),
                           numberAt("A4", 3),       textAt("B4", "C3"),
                           textAt("C4", "300X600"), numberAt("D4", 2400),
                           textAt("E4", "O/S"),     textAt("G4", "O/S"),
                           textAt("H4", "O/S"),     numberAt("A6", 4),
                           textAt("B6", "C4"),      textAt("C6", "400X400"),
                           numberAt("D6", 1100),    numberAt("G6", 1100),
                           textAt("H6", "0.69 %")});
}

// With --limits an O/S percentage is above any limit: it gets the red fill and is counted.
TEST(Overstressed, WithLimitsAnOSPercentageIsFilledAsAbove) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeFixture(input, overstressedExport());
    RunResult run = summarise({"--overstressed", "--limits", "0.8,4", input});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_EQ(run.standardError,
              "column-summary: limits 0.8 % to 4 %: 1 group below (C4), 2 groups above (C2, "
              "C3)\n"
              "column-summary: 2 columns are overstressed (O/S), each last in its section: "
              "\"C2\", \"C3\"\n");
    const IndependentWorkbook book = readWithOpenpyxl(dir.file("x-summary.xlsx"));
    std::string fills;
    for (const IndependentCell& cell : book.sheet("Summary")->cells) {
        if (cell.fill) fills += cell.ref + " " + *cell.fill + "\n";
    }
    EXPECT_EQ(fills, "H3 FFFF5050\nH4 FFFF5050\nH6 FFFFC000\n");
}

}  // namespace
}  // namespace cs::test
