// The whole program on export workbooks written by libxlsxwriter: what the result holds, read
// back by openpyxl and by our own reader.

#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "e2e/summary_cases.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

TEST(EndToEnd, SummarisesExportsIntoANewLastSheet) {
    for (const SummaryCase& c : summaryCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeFixture(input, c.workbook);
        const std::string inputBytes = readFileBytes(input);

        RunResult run = summarise({input});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(run.standardError, c.remark.empty() ? "" : "column-summary: " + c.remark + "\n");
        const std::string output = dir.file("x-summary.xlsx");
        EXPECT_EQ(singleLine(run.standardOutput), output);
        EXPECT_EQ(folderListing(dir.path()),
                  (std::vector<std::string>{"x-summary.xlsx", "x.xlsx"}));
        EXPECT_EQ(readFileBytes(input), inputBytes) << "the input was written";

        expectSummaryWorkbook(input, output, c.summary);
    }
}

}  // namespace
}  // namespace cs::test
