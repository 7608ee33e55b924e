// Where the result goes, how the workbook is chosen, and the command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

// Runs the program on a small one-column export and checks which file the result goes to, how the
// input is found and what a bad call gives. Each test works in a temporary folder: it writes the
// export, runs the program, then compares the printed path, the exit status and the folder's
// listing. The input comes as an argument, relative to the working folder, or as a line on
// standard input. Status 0 covers success and a cancelled prompt, 1 a failed run and 2 a command
// line that cannot be used. The listings also catch stray files left beside the expected ones.
void writeExport(const std::string& path) {
    ExportTable table;
    table.elements = {{"Story1", "C1", "300X600", {1200, 1800, 900}}};
    writeFixture(path, exportWorkbook(table));
}

// Checks the sheet titles only: the input's "Columns" must still be there, with "Summary" after
// it. Values are not looked at, and a file that is no result of a run, such as the input itself,
// gives false.
bool isSummary(const std::string& path) {
    return readWithOpenpyxl(path).sheetTitles() == std::vector<std::string>{"Columns", "Summary"};
}

TEST(EndToEnd, DefaultNameIsBesideTheInputAndNeverReplacesAFile) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeExport(input);
    // The names in the order the runs must choose them: the plain one while it is free, then the
    // numbers from 2 on.
    std::vector<std::string> outputs = {dir.file("x-summary.xlsx"), dir.file("x-summary-2.xlsx"),
                                        dir.file("x-summary-3.xlsx")};
    std::vector<std::string> earlier;  // the bytes of each result so far
    for (const std::string& expected : outputs) {
        SCOPED_TRACE(expected);
        RunResult run = summarise({input});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(singleLine(run.standardOutput), expected);
        EXPECT_TRUE(isSummary(expected));
        // Every result so far is compared again after each new run, so the third run checks both
        // the first and the second file.
        for (std::size_t i = 0; i < earlier.size(); ++i) {
            EXPECT_EQ(readFileBytes(outputs[i]), earlier[i]) << "an earlier result changed";
        }
        earlier.push_back(readFileBytes(expected));
    }
    // The listing is in character order, in which '-' comes before '.': x-summary-2.xlsx stands
    // before x-summary.xlsx, and x.xlsx comes last.
    EXPECT_EQ(folderListing(dir.path()),
              (std::vector<std::string>{"x-summary-2.xlsx", "x-summary-3.xlsx", "x-summary.xlsx",
                                        "x.xlsx"}));
}

TEST(EndToEnd, OutputOptionNamesTheResult) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeExport(input);
    const std::string output = dir.file("chosen.xlsx");
    RunResult run = summarise({"-o", output, input});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_EQ(singleLine(run.standardOutput), output);
    EXPECT_TRUE(isSummary(output));
    // The chosen name replaces the default one; no x-summary.xlsx may appear as well.
    EXPECT_EQ(folderListing(dir.path()), (std::vector<std::string>{"chosen.xlsx", "x.xlsx"}));
}

TEST(EndToEnd, TheInputIsNeverTheOutput) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeExport(input);
    const std::string bytes = readFileBytes(input);
    // The second spelling names the same file by another path. A plain comparison of the two
    // strings would miss it and let the input be overwritten.
    for (const std::string& output : {input, dir.path() + "/./x.xlsx"}) {
        SCOPED_TRACE(output);
        RunResult run = summarise({"-o", output, input});
        ASSERT_TRUE(run.exited) << describeRun(run);
        EXPECT_EQ(run.status, 1) << describeRun(run);
        // Any error number will do here; what counts is that the run fails with a report and,
        // below, that the input keeps its bytes.
        EXPECT_EQ(singleLine(run.standardError).rfind("column-summary: error ", 0), 0u)
            << run.standardError;
        EXPECT_EQ(readFileBytes(input), bytes);
        EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});
    }
}

TEST(EndToEnd, RelativePathsAreTakenFromTheWorkingFolder) {
    TempDir dir;
    writeExport(dir.file("x.xlsx"));
    RunOptions options;
    options.workingDirectory = dir.path();
    RunResult run = summarise({"x.xlsx"}, options);
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    std::filesystem::path printed = singleLine(run.standardOutput);
    // The printed path may be relative or absolute. A relative one belongs to the program's
    // working folder, not to that of the test, so it is joined to the temporary folder first.
    if (printed.is_relative()) printed = std::filesystem::path(dir.path()) / printed;
    std::error_code ignored;
    // Compares the files themselves, so two spellings of one path count as equal. The error_code
    // overload gives false for a missing file instead of throwing, and the check then fails in the
    // usual way.
    EXPECT_TRUE(std::filesystem::equivalent(printed, dir.file("x-summary.xlsx"), ignored))
        << printed;
    EXPECT_TRUE(isSummary(dir.file("x-summary.xlsx")));
}

TEST(EndToEnd, WithoutAWorkbookThePromptReadsOneLine) {
    TempDir dir;
    writeExport(dir.file("x.xlsx"));
    RunOptions options;
    options.workingDirectory = dir.path();
    // The answer ends with a newline, as if Enter had been pressed; no workbook is given on the
    // command line.
    options.standardInput = dir.file("x.xlsx") + "\n";
    RunResult run = summarise({}, options);
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_EQ(singleLine(run.standardOutput), dir.file("x-summary.xlsx"));
    EXPECT_TRUE(isSummary(dir.file("x-summary.xlsx")));
}

// A file dragged from a file manager into the terminal arrives quoted, or as a file:// URI.
TEST(EndToEnd, ThePromptTakesAPathDraggedInQuotedOrAsAUri) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("Tower A"));
    // Both the folder and the file name hold a space, so an answer that was split at spaces, or a
    // %20 left undecoded, would lead to no file.
    const std::string input = dir.file("Tower A/cols 1.xlsx");
    writeExport(input);
    std::string uri = "file://";
    // Only spaces are encoded, the other characters go in unchanged. Both branches are strings
    // because the conditional needs one type for the two.
    for (char c : input) uri += c == ' ' ? std::string("%20") : std::string(1, c);
    // The first answer also has spaces outside its quotes, which have to be dropped before the
    // quotes can be recognised.
    const std::string answers[] = {" '" + input + "' ", "\"" + input + "\"", uri};
    for (std::size_t i = 0; i < std::size(answers); ++i) {
        SCOPED_TRACE(answers[i]);
        RunOptions options;
        options.standardInput = answers[i] + "\n";
        RunResult run = summarise({}, options);
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        // All three answers name the same input, so the results pile up beside it: i = 0 gives
        // "cols 1-summary.xlsx", i = 1 the name with -2 and i = 2 the one with -3.
        const std::string output =
            dir.file(i == 0 ? "Tower A/cols 1-summary.xlsx"
                            : "Tower A/cols 1-summary-" + std::to_string(i + 1) + ".xlsx");
        EXPECT_EQ(singleLine(run.standardOutput), output);
        EXPECT_TRUE(isSummary(output));
    }
}

TEST(EndToEnd, AnEmptyAnswerOrEndOfInputCancelsAndWritesNothing) {
    // The empty text is end of input with no line at all, "\n" an empty line. Both mean that no
    // workbook was chosen.
    for (const char* answer : {"", "\n"}) {
        // PrintToString quotes and escapes the answer; printed as it is, neither case could be
        // seen in the trace.
        SCOPED_TRACE(testing::PrintToString(std::string(answer)));
        TempDir dir;
        writeExport(dir.file("x.xlsx"));
        RunOptions options;
        options.workingDirectory = dir.path();
        options.standardInput = answer;
        RunResult run = summarise({}, options);
        ASSERT_TRUE(run.exited) << describeRun(run);
        // Cancelling is no failure: status 0, nothing on standard output and no mention of an
        // error, although x.xlsx lies in the working folder and could have been read.
        EXPECT_EQ(run.status, 0) << describeRun(run);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError.find("error"), std::string::npos) << run.standardError;
        EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});
    }
}

TEST(EndToEnd, ABadCommandLineIsStatus2AndDoesNothing) {
    // An unknown option, an -o without its value, and an -o that would have to name the result of
    // two workbooks.
    const std::vector<std::vector<std::string>> lines = {
        {"--bogus", "x.xlsx"}, {"x.xlsx", "-o"}, {"-o", "out.xlsx", "x.xlsx", "y.xlsx"}};
    for (const auto& arguments : lines) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        TempDir dir;
        writeExport(dir.file("x.xlsx"));
        RunOptions options;
        options.workingDirectory = dir.path();
        RunResult run = runColumnSummary(arguments, options);
        ASSERT_TRUE(run.exited) << describeRun(run);
        // Status 2 sets a wrong call apart from a workbook that failed, which gives 1. In each
        // line x.xlsx is a good input, so only the arguments can be the cause, and it must not be
        // summarised first.
        EXPECT_EQ(run.status, 2) << describeRun(run);
        EXPECT_NE(run.standardError, "");
        EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});
    }
}

}  // namespace
}  // namespace cs::test
