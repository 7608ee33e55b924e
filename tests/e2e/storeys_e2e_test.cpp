// --storeys distinct: a table sorted by label, as the analysis program sorts it on request,
// gives the summary of the same table listed storey by storey; error 9 from the storeys names
// the option that serves; on a table listed storey by storey the option changes no byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "e2e/e2e_run.h"
#include "e2e/failure_cases.h"
#include "e2e/summary_cases.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "support/zip_contents.h"

namespace cs::test {
namespace {

// `storeys` storeys listed from the top down, each with C1 and C2 (400X400) and C3 (300X600).
ExportTable storeyByStorey(int storeys) {
    ExportTable table;
    for (int s = storeys; s >= 1; --s) {
        const std::string storey = "L" + std::to_string(s);
        table.elements.push_back({storey, "C1", "400X400", {1000.0 + 110 * s, 900, 800}});
        table.elements.push_back({storey, "C2", "400X400", {700, 2000.0 + 100 * s, 650}});
        table.elements.push_back({storey, "C3", "300X600", {0, 0, 500.0 * s}});
    }
    return table;
}

// The same elements in label order, each label's storeys as they were listed.
ExportTable byLabel(ExportTable table) {
    std::stable_sort(
        table.elements.begin(), table.elements.end(),
        [](const ExportElement& a, const ExportElement& b) { return a.label < b.label; });
    return table;
}

// storeyByStorey(4), worked by hand: L1 to L4 in D to G (last read first), H for no storey,
// CRITICAL in I; 300X600 before 400X400, and there C1 (1440) before C2 (2400).
std::vector<ExpectedCell> fourStoreySummary() {
    return {
        textAt("A1", "S.No"), textAt("B1", "COLUMN LABEL"), textAt("C1", "SECTION"),
        textAt("D1", "L1"),   textAt("E1", "L2"),           textAt("F1", "L3"),
        textAt("G1", "L4"),   textAt("I1", "CRITICAL"),     numberAt("A2", 1),
        textAt("B2", "C3"),   textAt("C2", "300X600"),      numberAt("D2", 500),
        numberAt("E2", 1000), numberAt("F2", 1500),         numberAt("G2", 2000),
        numberAt("I2", 2000), textAt("J2", "1.11 %"),       numberAt("A4", 2),
        textAt("B4", "C1"),   textAt("C4", "400X400"),      numberAt("D4", 1110),
        numberAt("E4", 1220), numberAt("F4", 1330),         numberAt("G4", 1440),
        numberAt("I4", 1440), textAt("J4", "0.9 %"),        numberAt("A5", 3),
        textAt("B5", "C2"),   textAt("C5", "400X400"),      numberAt("D5", 2100),
        numberAt("E5", 2200), numberAt("F5", 2300),         numberAt("G5", 2400),
        numberAt("I5", 2400), textAt("J5", "1.5 %"),
    };
}

TEST(DistinctStoreys, ATableSortedByLabelGivesTheSummaryOfTheTableListedStoreyByStorey) {
    TempDir dir;
    const std::string listed = dir.file("listed.xlsx");
    const std::string sorted = dir.file("sorted.xlsx");
    writeFixture(listed, exportWorkbook(storeyByStorey(4)));
    writeFixture(sorted, exportWorkbook(byLabel(storeyByStorey(4))));

    RunResult plain = summarise({listed});
    ASSERT_TRUE(plain.exited && plain.status == 0) << describeRun(plain);
    EXPECT_EQ(plain.standardError, "");
    expectSummaryWorkbook(listed, dir.file("listed-summary.xlsx"), fourStoreySummary());

    // No warning is left to fail --strict: each storey has its one column.
    RunResult distinct = summarise({"--storeys", "distinct", "--strict", sorted});
    ASSERT_TRUE(distinct.exited && distinct.status == 0) << describeRun(distinct);
    EXPECT_EQ(distinct.standardError, "");
    expectSummaryWorkbook(sorted, dir.file("sorted-summary.xlsx"), fourStoreySummary());

    // Without it the sorted table repeats its storeys, and the warning names the option.
    RunResult staircase = summarise({sorted});
    ASSERT_TRUE(staircase.exited && staircase.status == 0) << describeRun(staircase);
    EXPECT_EQ(singleLine(staircase.standardError),
              "column-summary: warning: sheet \"Columns\" row 16: storey \"L4\" comes back after "
              "other storeys: the table is not listed storey by storey, so the summary repeats "
              "storey columns, the repeats empty: --storeys distinct gives each storey one "
              "column");
    EXPECT_NE(renderOwnReaderCells(dir.file("sorted-summary-2.xlsx"), "Summary"),
              renderOwnReaderCells(dir.file("listed-summary.xlsx"), "Summary"));
}

// Error 9 from the level list: --storeys distinct where the distinct storeys fit, and
// --wide-limits too where they do not.
TEST(DistinctStoreys, TooManyStoreyColumnsNameTheOptionsThatServe) {
    const std::string comeBack =
        "column-summary: hint: storeys come back after other storeys, as in a table sorted by "
        "label: --storeys distinct gives each of the ";
    struct Case {
        const char* name;
        ExportTable table;
        std::vector<std::string> options;
        std::string report;
        std::vector<std::string> hints;
        std::vector<std::string> succeeding;  // the options with which it is summarised
    };
    const std::vector<Case> cases = {
        {"16 storeys sorted by label: 48 storey runs",
         byLabel(storeyByStorey(16)),
         {},
         "storey \"L15\" of element 18 would be one more",
         {comeBack + "16 storeys one column"},
         {"--storeys", "distinct"}},
        {"35 storeys sorted by label",
         byLabel(storeyByStorey(35)),
         {},
         "storey \"L31\" of element 75 would be one more",
         {comeBack + "35 storeys one column, which passes 30 too: use it with --wide-limits",
          kWideLimitsHint},
         {"--storeys", "distinct", "--wide-limits"}},
        {"35 storeys sorted by label, each once",
         byLabel(storeyByStorey(35)),
         {"--storeys", "distinct"},
         "storey \"L31\" of element 5 would be one more",
         {kWideLimitsHint},
         {"--storeys", "distinct", "--wide-limits"}},
        {"35 storeys listed storey by storey",
         storeyByStorey(35),
         {},
         "storey \"L31\" of element 15 would be one more",
         {kWideLimitsHint},
         {"--wide-limits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFixture(dir.file("x.xlsx"), exportWorkbook(c.table));
        std::vector<std::string> line = c.options;
        line.push_back(dir.file("x.xlsx"));
        RunResult run = summarise(line);
        ASSERT_TRUE(run.exited) << describeRun(run);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(reportLine(run.standardError),
                  "column-summary: error 9: Subscript out of range: the level list holds 30 "
                  "storeys; " +
                      c.report);
        EXPECT_EQ(splitStandardError(run.standardError).hints, c.hints);
        EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});

        line = c.succeeding;
        line.push_back(dir.file("x.xlsx"));
        RunResult served = summarise(line);
        EXPECT_EQ(served.status, 0) << describeRun(served);
    }
}

// The end-to-end fixtures list their storeys storey by storey: with the option each gives the
// same result, every entry byte for byte, and the same reports as without it.
TEST(DistinctStoreys, ChangesNothingOnATableListedStoreyByStorey) {
    struct Fixture {
        std::string fileName;
        std::function<void(const std::string&)> write;
    };
    std::vector<Fixture> fixtures;
    for (const SummaryCase& c : summaryCases()) {
        const FixtureWorkbook workbook = c.workbook;
        fixtures.push_back(
            {"x.xlsx", [workbook](const std::string& path) { writeFixture(path, workbook); }});
    }
    std::vector<std::string> files = {COLUMN_SUMMARY_SOURCE_DIR "/examples/columns.xlsx"};
    for (const auto& entry :
         std::filesystem::directory_iterator(COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".xls" || extension == ".xlsx") files.push_back(entry.path().string());
    }
    for (const std::string& file : files) {
        const std::string bytes = readFileBytes(file);
        fixtures.push_back({std::filesystem::path(file).filename().string(),
                            [bytes](const std::string& path) { writeFileBytes(path, bytes); }});
    }
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.fileName);
        TempDir dir;
        const std::string input = dir.file(fixture.fileName);
        fixture.write(input);
        RunResult plain = summarise({"-o", dir.file("plain.xlsx"), input});
        RunResult distinct =
            summarise({"--storeys", "distinct", "-o", dir.file("distinct.xlsx"), input});
        ASSERT_TRUE(plain.exited && distinct.exited) << describeRun(plain);
        EXPECT_EQ(distinct.status, plain.status);
        EXPECT_EQ(distinct.standardError, plain.standardError);
        if (plain.status != 0) continue;
        // Entry by entry: the zip's timestamps follow the clock.
        const std::vector<ZipEntry> plainEntries = readZipEntries(dir.file("plain.xlsx"));
        const std::vector<ZipEntry> distinctEntries = readZipEntries(dir.file("distinct.xlsx"));
        ASSERT_EQ(distinctEntries.size(), plainEntries.size());
        for (std::size_t i = 0; i < plainEntries.size(); ++i) {
            EXPECT_EQ(distinctEntries[i].name, plainEntries[i].name);
            EXPECT_TRUE(distinctEntries[i].bytes == plainEntries[i].bytes)
                << plainEntries[i].name << " differs";
        }
    }
}

}  // namespace
}  // namespace cs::test
