// Failures that an option or a setting would have avoided: the report, then one hint line that
// names it; nothing is saved.

#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "e2e/failure_cases.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

// A building of `storeys` storeys, two columns a storey, listed from the top down.
ExportTable building(int storeys, const std::string& section = "600X600") {
    // Elements come out as L2 C1, L2 C2, L1 C1, L1 C2 for two storeys; the element indexes used in
    // hintCases() depend on this order.
    ExportTable table;
    for (int storey = storeys; storey >= 1; --storey) {
        for (const char* label : {"C1", "C2"}) {
            // Values grow by 20 a storey, from 1020 on L1 to 1700 on L35, so a tall building stays
            // far below 32767 and breaks only the storey limit.
            const double top = 1000 + 20 * storey;
            table.elements.push_back(
                {"L" + std::to_string(storey), label, section, {top, top - 10, top - 20}});
        }
    }
    return table;
}

// Unlike a FailureCase, this holds the complete report and hint lines, without their line ends,
// and every case has a hint.
struct HintCase {
    const char* name;
    FixtureWorkbook workbook;
    std::string report;
    std::string hint;
};

std::vector<HintCase> hintCases() {
    ExportTable heavy = building(2, "1500X1500");
    // Element 3 starts in row 4 + 3 x 3 = 13, so the first value above 32767 is in K13, the cell
    // the report names.
    heavy.elements[3].values = {45000, 44000, 43000};  // L1 C2: 1500 x 1500 at 2 %
    ExportTable overstressed = building(2);
    ExportTable comma = building(2);
    FixtureWorkbook marked = exportWorkbook(overstressed);
    // Element 2, station 1 is row 4 + 2 x 3 + 1 = 11. Column 11 is K, the value column of a table
    // that starts at A1.
    marked.sheets[0].cells.push_back(textCell(exportRow(overstressed, 2, 1), 11, "O/S"));
    FixtureWorkbook decimal = exportWorkbook(comma);
    // Element 1, station 2 is row 4 + 3 + 2 = 9, hence K9 in the report.
    decimal.sheets[0].cells.push_back(textCell(exportRow(comma, 1, 2), 11, "1650,5"));
    return {
        {"a 35-storey building", exportWorkbook(building(35)),
         "column-summary: error 9: Subscript out of range: the level list holds 30 storeys; "
         "storey \"L31\" of element 10 would be one more",
         kWideLimitsHint},
        {"a 45000 mm2 column", exportWorkbook(heavy),
         "column-summary: error 6: Overflow: sheet \"Columns\" cell K13 holds 45000, which is "
         "outside -32768 to 32767",
         kWideLimitsHint},
        {"an overstressed station", marked,
         "column-summary: error 13: Type mismatch: sheet \"Columns\" cell K11 holds \"O/S\", "
         "which is not a number",
         "column-summary: hint: \"O/S\" is the export's mark of an overstressed station: "
         "--overstressed summarises such columns as O/S"},
        {"a decimal comma in the C locale", decimal,
         "column-summary: error 13: Type mismatch: sheet \"Columns\" cell K9 holds \"1650,5\", "
         "which is not a number",
         "column-summary: hint: the text uses a comma as its decimal separator, the locale C a "
         "period"},
    };
}

TEST(Hints, AFailureThatAnOptionWouldAvoidNamesItInOneHintLine) {
    for (const HintCase& c : hintCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFixture(dir.file("x.xlsx"), c.workbook);
        // summarise() sets LC_ALL to C, which the decimal comma case relies on: its hint names
        // that locale.
        RunResult run = summarise({dir.file("x.xlsx")});
        ASSERT_TRUE(run.exited) << describeRun(run);
        EXPECT_EQ(run.status, 1);
        // Comparing the whole of standard error rules out an extra warning, a second hint or a
        // changed order.
        EXPECT_EQ(run.standardError, c.report + "\n" + c.hint + "\n");
        // Only the input may remain, so neither a result nor a temporary file was left in the
        // folder.
        EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});
    }
}

// The limits a hint names stay in place without the option; with it the same runs fail no
// more than a wider table would.
TEST(Hints, WithWideLimitsTheLimitsStillHoldBeyondTheirWiderCapacities) {
    TempDir dir;
    ExportTable table;
    // All elements share storey, label and section, so they form one group of 1001, one more than
    // the wide capacity of 1000. The values are small, so no other limit is touched.
    for (int i = 0; i < 1001; ++i) table.elements.push_back({"L1", "C1", "600X600", {1, 2, 3}});
    writeFixture(dir.file("x.xlsx"), exportWorkbook(table));
    RunResult run = summarise({"--wide-limits", dir.file("x.xlsx")});
    EXPECT_EQ(run.status, 1) << describeRun(run);
    // No hint line follows here: the option it would name is already in use.
    EXPECT_EQ(run.standardError,
              "column-summary: error 9: Subscript out of range: a group holds 1000 members; "
              "label \"C1\" has more\n");
}

}  // namespace
}  // namespace cs::test
