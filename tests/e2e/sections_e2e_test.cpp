// Sections that are not named by their two dimensions, end to end: circular columns named by a
// prefix (--circles) and sections the model names, whose dimensions the workbook's own section
// definition tables hold (--sections workbook); and the hints that name the two options.

#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

// One group row of a one-storey summary: S.No, label, section, the storey's value (also the
// critical value) and the percentage, in columns A, B, C, D, F and G.
struct SummaryRow {
    int row;
    int number;
    const char* label;
    const char* section;
    int value;
    const char* percentage;
};

std::vector<ExpectedCell> oneStoreySummary(const std::vector<SummaryRow>& rows) {
    std::vector<ExpectedCell> cells = {textAt("A1", "S.No"), textAt("B1", "COLUMN LABEL"),
                                       textAt("C1", "SECTION"), textAt("D1", "Story1"),
                                       textAt("F1", "CRITICAL")};
    for (const SummaryRow& r : rows) {
        const std::string n = std::to_string(r.row);
        cells.push_back(numberAt("A" + n, r.number));
        cells.push_back(textAt("B" + n, r.label));
        cells.push_back(textAt("C" + n, r.section));
        cells.push_back(numberAt("D" + n, r.value));
        cells.push_back(numberAt("F" + n, r.value));
        cells.push_back(textAt("G" + n, r.percentage));
    }
    return cells;
}

// Circular columns among rectangular ones.
FixtureWorkbook circularExport() {
    ExportTable table;
    table.elements = {{"Story1", "C1", "300X600", {900, 800, 700}},
                      {"Story1", "P1", "C600", {3000, 2900, 2800}},
                      {"Story1", "P2", "C600", {5655, 10, 0}},
                      {"Story1", "P3", "C750-M40", {4418, 0, 0}},
                      {"Story1", "C2", "400X400", {1111, 1000, 900}}};
    return exportWorkbook(table);
}

TEST(CirclesOption, ACircularColumnBesideRectangularOnesCellByCell) {
    TempDir dir;
    const std::string input = dir.file("round.xlsx");
    writeFixture(input, circularExport());
    RunResult run = summarise({"--circles", "C", input});
    ASSERT_EQ(run.status, 0) << describeRun(run);
    EXPECT_EQ(run.standardError, "");
    // Sections in character order. A circle's area is π d² / 4: 282743.3 mm² for 600 and
    // 441786.5 mm² for 750; a rectangle's is as always.
    expectSummaryWorkbook(input, dir.file("round-summary.xlsx"),
                          oneStoreySummary({
                              {2, 1, "C1", "300X600", 900, "0.5 %"},    // 900 / 180000
                              {4, 2, "C2", "400X400", 1111, "0.69 %"},  // 1111 / 160000
                              {6, 3, "P1", "C600", 3000, "1.06 %"},     // 3000 / 282743.3
                              {7, 4, "P2", "C600", 5655, "2 %"},        // 2.00005 %
                              {9, 5, "P3", "C750-M40", 4418, "1 %"},    // 4418 / 441786.5
                          }));
}

TEST(CirclesOption, WithoutItACircleFailsWithAHintNamingIt) {
    TempDir dir;
    const std::string input = dir.file("round.xlsx");
    writeFixture(input, circularExport());
    RunResult run = summarise({input});
    EXPECT_EQ(run.status, 1) << describeRun(run);
    EXPECT_EQ(reportLine(run.standardError),
              "column-summary: error 11: Division by zero: group \"P1\" with section \"C600\": "
              "the percentage divides by a zero section dimension");
    EXPECT_EQ(splitStandardError(run.standardError).hints,
              std::vector<std::string>{
                  "column-summary: hint: section \"C600\" holds one number after its letters: "
                  "--circles C reads it as a circle of diameter 600 mm"});
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"round.xlsx"});
}

// An export whose sections the model names, with the two section definition tables the
// analysis program exports beside the design table: rectangles in cm, circles in m.
FixtureWorkbook namedSectionsExport() {
    ExportTable table;
    table.elements = {{"Story1", "A1", "COL-A", {1800, 1700, 1600}},
                      {"Story1", "K1", "PILE-1", {3000, 0, 0}},
                      {"Story1", "C1", "300X600", {900, 0, 0}},
                      {"Story1", "R1", "C500", {1963, 0, 0}},
                      {"Story1", "A2", "COL-A", {3600, 0, 0}}};
    FixtureWorkbook workbook = exportWorkbook(table);
    workbook.sheets.push_back(
        {"Rect",
         {textCell(1, 1, "TABLE:  Frame Section Property Definitions - Concrete Rectangular"),
          textCell(2, 1, "Name"), textCell(2, 2, "Material"), textCell(2, 3, "From File"),
          textCell(2, 4, "Depth"), textCell(2, 5, "Width"), textCell(3, 4, "cm"),
          textCell(3, 5, "cm"), textCell(4, 1, "COL-A"), textCell(4, 2, "C30"),
          textCell(4, 3, "No"), numberCell(4, 4, 60), numberCell(4, 5, 30), textCell(5, 1, "COL-B"),
          textCell(5, 2, "C30"), textCell(5, 3, "No"), numberCell(5, 4, 45),
          numberCell(5, 5, 45)}});
    workbook.sheets.push_back(
        {"Circle",
         {textCell(1, 1, "TABLE:  Frame Section Property Definitions - Concrete Circle"),
          textCell(2, 1, "Name"), textCell(2, 2, "Material"), textCell(2, 3, "Diameter"),
          textCell(3, 3, "m"), textCell(4, 1, "PILE-1"), textCell(4, 2, "C35"),
          numberCell(4, 3, 0.6)}});
    return workbook;
}

TEST(SectionsOption, TakesTheDimensionsOfNamedSectionsFromTheWorkbooksTables) {
    TempDir dir;
    const std::string input = dir.file("named.xlsx");
    writeFixture(input, namedSectionsExport());
    RunResult run = summarise({"--sections", "workbook", "--circles", "C", input});
    ASSERT_EQ(run.status, 0) << describeRun(run);
    EXPECT_EQ(run.standardError, "");
    expectSummaryWorkbook(
        input, dir.file("named-summary.xlsx"),
        oneStoreySummary({
            {2, 1, "C1", "300X600", 900, "0.5 %"},  // not in the tables: from its text
            {4, 2, "R1", "C500", 1963, "1 %"},      // nor this: a circle, 1963 / 196349.5
            {6, 3, "A1", "COL-A", 1800, "1 %"},     // 60 cm by 30 cm: 1800 / 180000
            {7, 4, "A2", "COL-A", 3600, "2 %"},
            {9, 5, "K1", "PILE-1", 3000, "1.06 %"},  // 0.6 m across: 3000 / 282743.3
        }));
}

TEST(SectionsOption, WithoutItANamedSectionFailsWithAHintNamingTheTable) {
    TempDir dir;
    const std::string input = dir.file("named.xlsx");
    writeFixture(input, namedSectionsExport());
    RunResult run = summarise({"--circles", "C", input});
    EXPECT_EQ(run.status, 1) << describeRun(run);
    EXPECT_EQ(reportLine(run.standardError),
              "column-summary: error 11: Division by zero: group \"A1\" with section \"COL-A\": "
              "the percentage divides by a zero section dimension");
    EXPECT_EQ(splitStandardError(run.standardError).hints,
              std::vector<std::string>{
                  "column-summary: hint: sheet 2 \"Rect\" row 4 defines section \"COL-A\": "
                  "--sections workbook takes its dimensions from there"});

    // A circle the tables do not hold still needs --circles, and its hint names it alone.
    RunResult other = summarise({"--sections", "workbook", input});
    EXPECT_EQ(other.status, 1) << describeRun(other);
    EXPECT_EQ(reportLine(other.standardError),
              "column-summary: error 11: Division by zero: group \"R1\" with section \"C500\": "
              "the percentage divides by a zero section dimension");
    EXPECT_EQ(splitStandardError(other.standardError).hints,
              std::vector<std::string>{
                  "column-summary: hint: section \"C500\" holds one number after its letters: "
                  "--circles C reads it as a circle of diameter 500 mm"});
}

}  // namespace
}  // namespace cs::test
