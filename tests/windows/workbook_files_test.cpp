// Where Windows users keep their exports: one still open in the spreadsheet application, and
// paths with accents, CJK and spaces, longer than 260 characters, or with dots in folder names.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_run.h"
#include "e2e/failure_cases.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "windows/wine_test.h"

namespace cs::test {
namespace {

class WorkbookFiles : public WineTest {};

// Characters of a UTF-8 text (none here lies beyond the basic plane, so they are UTF-16 units).
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text) count += (byte & 0xC0) != 0x80;
    return count;
}

// The application holds an open workbook for reading and writing and lets others only read:
// hold_open.exe takes the same hold (and checks that it keeps out a reader that does not share
// writing, as a program opening its input that way would be kept out), then runs the program.
TEST_F(WorkbookFiles, AWorkbookHeldOpenByTheSpreadsheetApplicationIsSummarised) {
    const std::string input = folder_.file("columns.xlsx");
    writeFixture(input, exportWorkbook(twoElements()));
    const std::string inputBytes = readFileBytes(input);

    RunResult run = wine_->run(
        windowsTool("hold_open"),
        {onWindows(input), onWindows(windowsConsoleProgram()), "--no-open", onWindows(input)});

    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_EQ(withLinuxLineEnds(run.standardOutput),
              onWindows(folder_.file("columns-summary.xlsx")) + "\n");
    EXPECT_EQ(withoutWineNotes(run.standardError), "");
    EXPECT_EQ(readFileBytes(input), inputBytes);
    EXPECT_EQ(readWithOpenpyxl(folder_.file("columns-summary.xlsx")).sheetTitles(),
              (std::vector<std::string>{"Columns", "Summary"}));
}

struct PathCase {
    const char* name;
    std::vector<std::string> folders;  // below the test's folder, outermost first
    std::string input;
    std::string output;
    bool longerThan260 = false;  // the output's full path
};

// Wine itself opens paths past 260 characters without the \\?\ form, which Windows needs
// unless long paths are enabled, so the long case shows the path is carried whole through the
// program's own handling (arguments, output name, temporary name, move), not that limit.
std::vector<PathCase> pathCases() {
    const std::string longName(100, 'l');
    return {
        {"accents, CJK and spaces",
         {"\xC3\x89tude \xE6\xA7\x8B\xE9\x80\xA0 \xC3\xB1"},  // "Étude 構造 ñ"
         "\xE6\x9F\xB1 \xC3\x9C"
         "bersicht.xlsx",  // "柱 Übersicht.xlsx"
         "\xE6\x9F\xB1 \xC3\x9C"
         "bersicht-summary.xlsx"},
        {"longer than 260 characters",
         {longName + "1", longName + "2", longName + "3"},
         "columns.xlsx",
         "columns-summary.xlsx",
         true},
        {"longer than 260 characters, with CJK",
         {longName + "1", longName + "2", "\xE6\x9F\xB1"},
         std::string(90, 'x') + "\xE6\x9F\xB1.xlsx",
         std::string(90, 'x') + "\xE6\x9F\xB1-summary.xlsx",
         true},
        // The result stays in the export's folder, whatever dots the folders have.
        {"an export renamed without its extension, in a folder with a dot",
         {"Tower.A"},
         "export",
         "export-summary.xlsx"},
        {"a name that starts with a dot", {"Exports"}, ".cols", ".cols-summary.xlsx"},
    };
}

TEST_F(WorkbookFiles, PathsWithAccentsCjkDotsOrOver260Characters) {
    for (const PathCase& c : pathCases()) {
        SCOPED_TRACE(c.name);
        TempDir top;
        std::string folder = top.path();
        for (const std::string& name : c.folders) folder += "/" + name;
        std::filesystem::create_directories(folder);
        const std::string input = folder + "/" + c.input;
        writeFixture(input, exportWorkbook(twoElements()));
        if (c.longerThan260) {
            ASSERT_GT(characters(onWindows(folder + "/" + c.output)), 260u);
        }

        RunResult run = summariseOnWindows({onWindows(input)});

        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(withLinuxLineEnds(run.standardOutput), onWindows(folder + "/" + c.output) + "\n");
        EXPECT_EQ(withoutWineNotes(run.standardError), "");
        std::vector<std::string> names = {c.output, c.input};
        std::sort(names.begin(), names.end());
        EXPECT_EQ(folderListing(folder), names);
        EXPECT_EQ(readWithOpenpyxl(folder + "/" + c.output).sheetTitles(),
                  (std::vector<std::string>{"Columns", "Summary"}));
    }
}

}  // namespace
}  // namespace cs::test
