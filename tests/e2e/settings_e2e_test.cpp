// The user's settings file as every run reads it, given to the program through XDG_CONFIG_HOME:
// its settings taken, the command line's options over them, --no-settings, and a line that
// cannot be read stopping the program before anything is done.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/e2e_run.h"
#include "e2e/failure_cases.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

// Sections named as some offices name them, which only --dimensions-anywhere reads, and a
// second sheet that holds no export.
FixtureWorkbook prefixedExport() {
    FixtureWorkbook workbook = exportWorkbook(twoElements("C300X600"));
    workbook.sheets.push_back(FixtureSheet{"Notes", {textCell(1, 1, "notes")}});
    return workbook;
}

struct SettingsCase {
    const char* name;
    const char* settings;  // the file's text
    std::vector<std::string> options;
    int status;
    const char* standardError;  // what it holds; "" for nothing at all
};

TEST(SettingsFile, EveryRunReadsItUnderTheCommandLine) {
    const SettingsCase cases[] = {
        {"a switch",
         "# our office\n\n; sections as we name them\ndimensions-anywhere = yes\n",
         {},
         0,
         ""},
        {"ignored with --no-settings",
         "dimensions-anywhere = yes\n",
         {"--no-settings"},
         1,
         "error 11: Division by zero"},
        {"a value",
         "dimensions-anywhere = true\r\nsheet = 2\r\n",
         {},
         0,
         "sheet \"Notes\" row 1 holds no element"},
        {"the command line's value first",
         "dimensions-anywhere = 1\nsheet = 2\n",
         {"--sheet", "1"},
         0,
         ""},
        {"limits, with their count",
         "dimensions-anywhere = yes\nlimits = 0.8,4\n",
         {},
         0,
         "limits 0.8 % to 4 %"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir config, folder;
        mkdir(config.file("column-summary").c_str(), 0700);
        writeFileBytes(config.file("column-summary/settings.ini"), c.settings);
        const std::string input = folder.file("tower.xlsx");
        writeFixture(input, prefixedExport());
        RunOptions options;
        options.environment = {{"XDG_CONFIG_HOME", config.path()}};
        std::vector<std::string> arguments = c.options;
        arguments.push_back(input);

        RunResult run = summarise(arguments, options);

        EXPECT_TRUE(run.exited && run.status == c.status) << describeRun(run);
        if (std::string(c.standardError).empty()) {
            EXPECT_EQ(run.standardError, "");
        } else {
            EXPECT_NE(run.standardError.find(c.standardError), std::string::npos)
                << run.standardError;
        }
        if (c.status == 0) {
            EXPECT_EQ(singleLine(run.standardOutput), folder.file("tower-summary.xlsx"));
            EXPECT_EQ(readWithOpenpyxl(folder.file("tower-summary.xlsx")).sheetTitles(),
                      (std::vector<std::string>{"Columns", "Notes", "Summary"}));
        }
    }
}

// A line that cannot be read is a usage error naming the file and the line: status 2, nothing
// read, nothing written, whatever the command line asks; with --no-settings it is not read.
TEST(SettingsFile, ABadLineStopsTheProgramNamingTheFileAndTheLine) {
    TempDir config, folder;
    mkdir(config.file("column-summary").c_str(), 0700);
    const std::string file = config.file("column-summary/settings.ini");
    writeFileBytes(file, "# office\ndimensions-anywhere = yes\nlimits 0.8,4\n");
    const std::string input = folder.file("tower.xlsx");
    writeFixture(input, prefixedExport());
    RunOptions options;
    options.environment = {{"XDG_CONFIG_HOME", config.path()}};

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{input}, {"--limits", "1,3", input, folder.file("gone.xlsx")}}) {
        RunResult run = summarise(arguments, options);
        EXPECT_TRUE(run.exited && run.status == 2) << describeRun(run);
        EXPECT_EQ(run.standardError, "column-summary: settings file \"" + file +
                                         "\" line 3: \"limits 0.8,4\" is not NAME = VALUE\n");
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(folderListing(folder.path()), std::vector<std::string>{"tower.xlsx"});
    }

    RunResult ignored = summarise({"--no-settings", "--dimensions-anywhere", input}, options);
    EXPECT_TRUE(ignored.exited && ignored.status == 0) << describeRun(ignored);
    EXPECT_EQ(singleLine(ignored.standardOutput), folder.file("tower-summary.xlsx"));
}

}  // namespace
}  // namespace cs::test
