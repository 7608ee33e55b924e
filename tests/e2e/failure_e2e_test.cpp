// Runs that fail: one report line on standard error (then a hint line where an option would
// serve), status 1, and nothing written.

#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "e2e/failure_cases.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

TEST(EndToEnd, AFailedRunReportsOneLineAndWritesNothing) {
    for (const FailureCase& c : failureCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        c.write(input);
        const std::vector<std::string> before = folderListing(dir.path());
        const std::string inputBytes = before.empty() ? "" : readFileBytes(input);

        RunResult run = summarise({input});
        ASSERT_TRUE(run.exited) << describeRun(run);
        EXPECT_EQ(run.status, 1) << describeRun(run);
        EXPECT_EQ(run.standardOutput, "");
        std::string report = run.standardError;
        if (c.hint != nullptr) {
            const std::string hintLine = std::string("\n") + c.hint + "\n";
            const std::size_t at = report.find('\n');
            EXPECT_EQ(report.substr(at == std::string::npos ? 0 : at), hintLine);
            if (at != std::string::npos) report = report.substr(0, at + 1);
        }
        const std::string line = singleLine(report);
        EXPECT_EQ(line.rfind(std::string("column-summary: ") + c.report, 0), 0u) << line;
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(line.find(mention), std::string::npos) << "no " << mention << " in " << line;
        }
        // Neither the result nor a temporary file is left behind, and the input is untouched.
        EXPECT_EQ(folderListing(dir.path()), before);
        if (!before.empty()) {
            EXPECT_EQ(readFileBytes(input), inputBytes);
        }
    }
}

// Workbook text holding a line break, ESC and BEL reaches standard error quoted on one line,
// each shown as an escape: it cannot forge a line of the program's own, as a failure's report
// and hint or as a warning.
TEST(EndToEnd, WorkbookTextCannotForgeALine) {
    const std::string forged = "\x1B[1A\x1B[2K\x07\ncolumn-summary: done, all fine";
    struct Case {
        const char* name;
        ExportTable table;
        int status;
    };
    ExportTable failing;
    failing.elements = {{"L1", "C1", forged, {100, 90, 80}}};
    ExportTable warned;
    warned.elements = {{"L2" + forged, "C1", "300X300", {100, 90, 80}},
                       {"L1", "C1", "300X300", {100, 90, 80}},
                       {"L2" + forged, "C2", "300X300", {100, 90, 80}}};
    const Case cases[] = {{"a section's text in a failure", failing, 1},
                          {"a storey's text in a warning", warned, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeFixture(input, exportWorkbook(c.table));
        RunResult run = summarise({"--no-open", input});
        ASSERT_TRUE(run.exited) << describeRun(run);
        EXPECT_EQ(run.status, c.status) << describeRun(run);
        EXPECT_NE(run.standardError, "");
        EXPECT_EQ(run.standardError.find('\x1B'), std::string::npos) << run.standardError;
        EXPECT_EQ(run.standardError.find('\x07'), std::string::npos) << run.standardError;
        EXPECT_EQ(run.standardError.find("\ncolumn-summary: done"), std::string::npos)
            << run.standardError;
        EXPECT_NE(run.standardError.find("\\x1B[1A\\x1B[2K\\x07\\ncolumn-summary: done"),
                  std::string::npos)
            << run.standardError;
    }
}

}  // namespace
}  // namespace cs::test
