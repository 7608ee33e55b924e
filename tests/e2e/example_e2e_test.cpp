// The bundled example (examples/columns.xlsx, written by openpyxl) gives exactly the summary
// that examples/README.md shows.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/e2e_run.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

// The program runs on a copy in a folder of its own, because without -o it writes the summary
// beside its input, named after the input's stem plus "-summary".
TEST(EndToEnd, TheExampleGivesTheSummaryItsReadmeShows) {
    TempDir dir;
    const std::string input = dir.file("columns.xlsx");
    std::filesystem::copy_file(COLUMN_SUMMARY_SOURCE_DIR "/examples/columns.xlsx", input);

    RunResult run = summarise({input});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    const std::string output = dir.file("columns-summary.xlsx");
    EXPECT_EQ(singleLine(run.standardOutput), output);

    // `row` is the sheet row and `number` the S.No. They drift apart because an empty row follows
    // each section's group: C1 is number 3 but stands in row 5, after the empty row 4.
    struct Row {
        int row;
        int number;
        const char* label;
        const char* section;
        int story1, story2, story3, story4;  // 0: empty
        int critical;
        // The critical value over the section's area, as text with at most two decimals and no
        // trailing zeros: 2512 / (300 x 600) is 1.3956 %, written "1.4 %".
        const char* percentage;
    };
    const Row rows[] = {
        {2, 1, "C4", "300X600", 2512, 2108, 1812, 1800, 2512, "1.4 %"},
        {3, 2, "C3", "300X600", 2688, 2315, 1950, 1800, 2688, "1.49 %"},
        {5, 3, "C1", "400X400", 2565, 2040, 1725, 1600, 2565, "1.6 %"},
        {6, 4, "C2", "400X400", 3204, 2296, 1642, 1600, 3204, "2 %"},
        {8, 5, "C6", "450X750 C35", 3961, 3375, 0, 0, 3961, "1.17 %"},
        {9, 6, "C5", "450X750 C35", 4580, 3890, 3420, 3375, 4580, "1.36 %"},
    };
    // H1 and J1 have no entry: column H separates the storeys from CRITICAL, and the percentages
    // in J carry no heading.
    std::vector<ExpectedCell> summary = {textAt("A1", "S.No"),    textAt("B1", "COLUMN LABEL"),
                                         textAt("C1", "SECTION"), textAt("D1", "Story1"),
                                         textAt("E1", "Story2"),  textAt("F1", "Story3"),
                                         textAt("G1", "Story4"),  textAt("I1", "CRITICAL")};
    for (const Row& r : rows) {
        const std::string n = std::to_string(r.row);
        summary.push_back(numberAt("A" + n, r.number));
        summary.push_back(textAt("B" + n, r.label));
        summary.push_back(textAt("C" + n, r.section));
        const int storeys[] = {r.story1, r.story2, r.story3, r.story4};
        // Storey s belongs in column 'D' + s, so 0 to 3 give D to G. A 0 adds no expected cell: C6
        // lists only D8 and E8.
        for (int s = 0; s < 4; ++s) {
            if (storeys[s] != 0)
                summary.push_back(
                    numberAt(std::string(1, static_cast<char>('D' + s)) + n, storeys[s]));
        }
        summary.push_back(numberAt("I" + n, r.critical));
        summary.push_back(textAt("J" + n, r.percentage));
    }
    expectSummaryWorkbook(input, output, summary);
}

}  // namespace
}  // namespace cs::test
