// Where column-summary.exe saves its result: the move into place that never replaces a file
// under a default name, -o that may replace one, and the input, which is never the output
// however its path is spelt on Windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/failure_cases.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "windows/wine_test.h"

namespace cs::test {
namespace {

class OutputFile : public WineTest {
  protected:
    bool isSummary(const std::string& path) {
        return readWithOpenpyxl(path).sheetTitles() ==
               std::vector<std::string>{"Columns", "Summary"};
    }
};

TEST_F(OutputFile, ADefaultNameNeverReplacesAFile) {
    const std::string input = folder_.file("x.xlsx");
    writeFixture(input, exportWorkbook(twoElements()));
    const std::string taken = "not ours";
    writeFileBytes(folder_.file("x-summary-2.xlsx"), taken);

    for (const char* expected : {"x-summary.xlsx", "x-summary-3.xlsx"}) {
        SCOPED_TRACE(expected);
        RunResult run = summariseOnWindows({onWindows(input)});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(withLinuxLineEnds(run.standardOutput), onWindows(folder_.file(expected)) + "\n");
        EXPECT_TRUE(isSummary(folder_.file(expected)));
    }
    EXPECT_EQ(readFileBytes(folder_.file("x-summary-2.xlsx")), taken);
    EXPECT_EQ(folderListing(folder_.path()),
              (std::vector<std::string>{"x-summary-2.xlsx", "x-summary-3.xlsx", "x-summary.xlsx",
                                        "x.xlsx"}));
}

TEST_F(OutputFile, DashOReplacesTheFileItNames) {
    const std::string input = folder_.file("x.xlsx");
    writeFixture(input, exportWorkbook(twoElements()));
    writeFileBytes(folder_.file("chosen.xlsx"), "an older result");

    RunResult run =
        summariseOnWindows({"-o", onWindows(folder_.file("chosen.xlsx")), onWindows(input)});

    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_EQ(withLinuxLineEnds(run.standardOutput), onWindows(folder_.file("chosen.xlsx")) + "\n");
    EXPECT_TRUE(isSummary(folder_.file("chosen.xlsx")));
    EXPECT_EQ(folderListing(folder_.path()), (std::vector<std::string>{"chosen.xlsx", "x.xlsx"}));
}

// The spreadsheet application keeps the workbook it shows from being replaced (hold_open.exe
// takes the same hold): the report says the file is open elsewhere, and the file is left as
// it was with no temporary file beside it.
TEST_F(OutputFile, DashOOntoAWorkbookOpenInAnotherProgramSaysSo) {
    const std::string input = folder_.file("x.xlsx");
    writeFixture(input, exportWorkbook(twoElements()));
    const std::string held = folder_.file("shown.xlsx");
    writeFileBytes(held, "the workbook on screen");

    RunResult run = wine_->run(windowsTool("hold_open"),
                               {onWindows(held), onWindows(windowsConsoleProgram()), "--no-open",
                                "-o", onWindows(held), onWindows(input)});

    ASSERT_TRUE(run.exited) << describeRun(run);
    EXPECT_EQ(run.status, 1) << describeRun(run);
    EXPECT_EQ(withoutWineNotes(run.standardError),
              "column-summary: error 70: Permission denied: file \"" + onWindows(held) +
                  "\" is open in another program, which keeps it from being replaced: close it "
                  "there and run again\n");
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(readFileBytes(held), "the workbook on screen");
    EXPECT_EQ(folderListing(folder_.path()), (std::vector<std::string>{"shown.xlsx", "x.xlsx"}));
}

// Windows reaches one file by many spellings: another letter case, '/' for '\', "." in the
// path. Each is the input, refused as the output with the input left as it was.
TEST_F(OutputFile, TheInputIsNeverTheOutputHoweverItIsSpelt) {
    const std::string input = folder_.file("x.xlsx");
    writeFixture(input, exportWorkbook(twoElements()));
    const std::string bytes = readFileBytes(input);
    std::string forwardSlashes = onWindows(input);
    for (char& c : forwardSlashes) {
        if (c == '\\') c = '/';
    }
    const std::vector<std::string> spellings = {onWindows(input), onWindows(folder_.file("X.XLSX")),
                                                forwardSlashes,
                                                onWindows(folder_.path() + "/./x.xlsx")};
    for (const std::string& output : spellings) {
        SCOPED_TRACE(output);
        RunResult run = summariseOnWindows({"-o", output, onWindows(input)});
        ASSERT_TRUE(run.exited) << describeRun(run);
        EXPECT_EQ(run.status, 1) << describeRun(run);
        EXPECT_EQ(withoutWineNotes(run.standardError).rfind("column-summary: error ", 0), 0u)
            << run.standardError;
        EXPECT_EQ(readFileBytes(input), bytes);
        EXPECT_EQ(folderListing(folder_.path()), std::vector<std::string>{"x.xlsx"});
    }
}

}  // namespace
}  // namespace cs::test
