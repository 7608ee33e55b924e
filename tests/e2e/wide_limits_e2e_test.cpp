// --wide-limits: a building past 30 storeys and a column past 32767 mm2, summarised as a
// smaller one would be; the same buildings without it fail (hints_e2e_test.cpp).

#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "support/zip_contents.h"
#include "workbook/sheet/cell_reference.h"

namespace cs::test {
namespace {

constexpr int kStoreys = 35;

std::string at(int row, int column) {
    return cellName(row, column);
}

// 35 storeys of C1 (600X600) and C2 (1500X1500, 45000 mm2 at the base), listed from the top.
ExportTable tallBuilding() {
    ExportTable table;
    for (int storey = kStoreys; storey >= 1; --storey) {
        const double c1 = 1000 + 20 * storey;
        const double c2 = storey == 1 ? 45000 : 20000 + 100 * storey;
        table.elements.push_back({"L" + std::to_string(storey), "C1", "600X600", {c1, c1 - 5, 0}});
        table.elements.push_back(
            {"L" + std::to_string(storey), "C2", "1500X1500", {c2 - 1, c2, c2 - 2}});
    }
    return table;
}

// Storeys L1 to L35 in columns D on (last read first), CRITICAL after the unlisted column;
// 1500X1500 sorts before 600X600.
std::vector<ExpectedCell> tallSummary() {
    const int critical = 3 + kStoreys + 2;
    std::vector<ExpectedCell> cells = {textAt("A1", "S.No"), textAt("B1", "COLUMN LABEL"),
                                       textAt("C1", "SECTION"),
                                       textAt(at(1, critical), "CRITICAL")};
    for (int storey = 1; storey <= kStoreys; ++storey)
        cells.push_back(textAt(at(1, 3 + storey), "L" + std::to_string(storey)));
    cells.push_back(numberAt("A2", 1));
    cells.push_back(textAt("B2", "C2"));
    cells.push_back(textAt("C2", "1500X1500"));
    for (int storey = 1; storey <= kStoreys; ++storey)
        cells.push_back(numberAt(at(2, 3 + storey), storey == 1 ? 45000 : 20000 + 100 * storey));
    cells.push_back(numberAt(at(2, critical), 45000));
    cells.push_back(textAt(at(2, critical + 1), "2 %"));
    cells.push_back(numberAt("A4", 2));
    cells.push_back(textAt("B4", "C1"));
    cells.push_back(textAt("C4", "600X600"));
    for (int storey = 1; storey <= kStoreys; ++storey)
        cells.push_back(numberAt(at(4, 3 + storey), 1000 + 20 * storey));
    cells.push_back(numberAt(at(4, critical), 1700));
    cells.push_back(textAt(at(4, critical + 1), "0.47 %"));
    return cells;
}

TEST(WideLimits, ATallBuildingWithAHeavyColumnIsSummarisedWholeAndOtherwiseUnchanged) {
    TempDir dir;
    const std::string input = dir.file("tower.xlsx");
    writeFixture(input, exportWorkbook(tallBuilding()));
    RunResult run = summarise({"--wide-limits", input});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_EQ(run.standardError, "");
    expectSummaryWorkbook(input, dir.file("tower-summary.xlsx"), tallSummary());
}

// Within the standard limits the option changes nothing.
TEST(WideLimits, ASmallExportGivesTheSameResultWithAndWithoutIt) {
    TempDir dir;
    writeFixture(dir.file("a.xlsx"),
                 exportWorkbook(ExportTable{{{"L2", "C1", "300X600", {900, 450.5, 0}},
                                             {"L1", "C1", "300X600", {1800, 2.5, 3.5}},
                                             {"L1", "C2", "400X400", {-5, 0, 12}}}}));
    writeFileBytes(dir.file("b.xlsx"), readFileBytes(dir.file("a.xlsx")));
    RunResult narrow = summarise({"-o", dir.file("narrow.xlsx"), dir.file("a.xlsx")});
    RunResult wide = summarise({"--wide-limits", "-o", dir.file("wide.xlsx"), dir.file("b.xlsx")});
    ASSERT_EQ(narrow.status, 0) << describeRun(narrow);
    ASSERT_EQ(wide.status, 0) << describeRun(wide);
    // Entry by entry: the archive's own bytes carry each new entry's time of writing.
    const std::vector<ZipEntry> narrowEntries = readZipEntries(dir.file("narrow.xlsx"));
    const std::vector<ZipEntry> wideEntries = readZipEntries(dir.file("wide.xlsx"));
    ASSERT_EQ(narrowEntries.size(), wideEntries.size());
    for (std::size_t i = 0; i < narrowEntries.size(); ++i) {
        EXPECT_EQ(narrowEntries[i].name, wideEntries[i].name);
        EXPECT_EQ(narrowEntries[i].bytes, wideEntries[i].bytes) << narrowEntries[i].name;
    }
}

}  // namespace
}  // namespace cs::test
