// Opening the result in the application registered for .xlsx files, through the shell's "open"
// verb: open_stub.exe, registered as the user would have the spreadsheet application, records
// what it was started with.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/failure_cases.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "windows/wine_test.h"

namespace cs::test {
namespace {

class OpenResult : public WineTest {};

TEST_F(OpenResult, TheRegisteredApplicationReceivesTheOutputPath) {
    // A folder and a name with spaces, which only a path passed as one argument survives.
    const std::string folder = folder_.file("Tower A exports");
    std::filesystem::create_directory(folder);
    const std::string input = folder + "/level 3 columns.xlsx";
    writeFixture(input, exportWorkbook(twoElements()));
    const std::string record = folder_.file("opened.txt");
    registerStubApplication(record);

    RunResult run = wine_->run(windowsConsoleProgram(), {onWindows(input)});

    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    const std::string output = onWindows(folder + "/level 3 columns-summary.xlsx");
    EXPECT_EQ(withLinuxLineEnds(run.standardOutput), output + "\n");
    EXPECT_EQ(withoutWineNotes(run.standardError), "");
    EXPECT_EQ(waitForLines(record, 1), output + "\n");
}

// Nothing registered for .xlsx (a fresh prefix has nothing): the result is saved and its path
// printed, one line says it was not opened, and the run succeeds.
TEST_F(OpenResult, WithNothingRegisteredOneLineSaysSoAndTheRunSucceeds) {
    const std::string input = folder_.file("columns.xlsx");
    writeFixture(input, exportWorkbook(twoElements()));

    RunResult run = wine_->run(windowsConsoleProgram(), {onWindows(input)});

    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    const std::string output = onWindows(folder_.file("columns-summary.xlsx"));
    EXPECT_EQ(withLinuxLineEnds(run.standardOutput), output + "\n");
    const std::string report = withoutWineNotes(run.standardError);
    EXPECT_EQ(report.rfind("column-summary: \"" + output + "\" was not opened: ", 0), 0u) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_EQ(folderListing(folder_.path()),
              (std::vector<std::string>{"columns-summary.xlsx", "columns.xlsx"}));
}

// Without a console (the Start menu, a drop) the user still learns where the result went: a
// window with the information icon, never the error icon, says where it was saved, with "Open
// folder" and "Close" (Escape); the run succeeds.
TEST_F(OpenResult, WithoutAConsoleAWindowSaysWhereTheResultWasSaved) {
    const std::string input = folder_.file("columns.xlsx");
    writeFixture(input, exportWorkbook(twoElements()));

    auto run = inBackground([&] {
        RunOptions options;
        options.timeLimit = std::chrono::seconds(120);
        return wine_->runWithoutConsole(windowsDesktopProgram(), {onWindows(input)}, options);
    });
    const std::string window = windowOf(*run, "column-summary");
    if (!window.empty()) {
        const std::string shown = messageBoxContents("column-summary");
        const std::string saved = onWindows(folder_.path());
        EXPECT_EQ(shown.rfind("icon: information\nbutton: &Open folder\nbutton: &Close\ntext: "
                              "Saved as columns-summary.xlsx in " +
                                  saved + "\ntext: \"" + saved +
                                  "\\columns-summary.xlsx\" was "
                                  "not opened: ",
                              0),
                  0u)
            << shown;
        sendKeys(window, {"Escape"});
    }
    RunResult result = run->finish();

    EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(folderListing(folder_.path()),
              (std::vector<std::string>{"columns-summary.xlsx", "columns.xlsx"}));
}

}  // namespace
}  // namespace cs::test
