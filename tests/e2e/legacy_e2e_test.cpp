#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

std::string fixture(const std::string& name) {
    return COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/" + name;
}

// The same table saved as .xls and as .xlsx gives the same summary, cell for cell; the .xls
// result holds the workbook's worksheets with their values, then the summary.
TEST(LegacyWorkbookRun, GivesTheSummaryOfTheSameTableAsXlsx) {
    TempDir dir;
    for (const char* name : {"export.xls", "export.xlsx"}) {
        writeFileBytes(dir.file(name), readFileBytes(fixture(name)));
    }
    RunResult legacy = summarise({dir.file("export.xls")});
    RunResult modern = summarise({dir.file("export.xlsx")});
    ASSERT_EQ(legacy.status, 0) << describeRun(legacy);
    ASSERT_EQ(modern.status, 0) << describeRun(modern);
    // Both default to <stem>-summary.xlsx, so the second run takes the next name.
    std::string legacyOut = singleLine(legacy.standardOutput);
    std::string modernOut = singleLine(modern.standardOutput);
    EXPECT_EQ(legacyOut, dir.file("export-summary.xlsx"));
    EXPECT_EQ(modernOut, dir.file("export-summary-2.xlsx"));
    // One line says what the conversion leaves out.
    EXPECT_NE(singleLine(legacy.standardError).find("formatting"), std::string::npos);

    IndependentWorkbook fromLegacy = readWithOpenpyxl(legacyOut);
    IndependentWorkbook fromModern = readWithOpenpyxl(modernOut);
    EXPECT_EQ(fromLegacy.sheetTitles(), fromModern.sheetTitles());
    EXPECT_EQ(fromLegacy.activeSheet, "Summary");
    for (const std::string& title : fromModern.sheetTitles()) {
        SCOPED_TRACE(title);
        ASSERT_NE(fromLegacy.sheet(title), nullptr);
        EXPECT_EQ(renderCells(*fromLegacy.sheet(title)), renderCells(*fromModern.sheet(title)));
    }
    EXPECT_EQ(renderOwnReaderCells(legacyOut, "Summary"),
              renderOwnReaderCells(modernOut, "Summary"));
    const IndependentSheet* summary = fromLegacy.sheet("Summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->columnAAlignment, std::optional<std::string>("center"));
}

}  // namespace
}  // namespace cs::test
