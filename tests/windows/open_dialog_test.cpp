// The program with no WORKBOOK under Wine: Windows' own open dialog, worked with the keyboard
// through xdotool, and the message box of a failed run, read by message_box_text.exe. Each case
// is run both as the Start menu starts the program (column-summaryw.exe, no console) and as
// cmd does (column-summary.exe, whose output and status a script reads).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/failure_cases.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "windows/wine_test.h"

namespace cs::test {
namespace {

// A text in the value column of the second element's first station row.
constexpr const char* kTypeMismatchReport =
    "column-summary: error 13: Type mismatch: sheet \"Columns\" cell K7 holds \"abc\", which is "
    "not a number";

struct Start {
    const char* name;
    bool console;  // started from cmd: the output path and the report come on its streams
};

const Start kStarts[] = {{"from the Start menu (column-summaryw.exe)", false},
                         {"from cmd (column-summary.exe)", true}};

class OpenDialog : public WineTest {
  protected:
    // Starts the program without a WORKBOOK, as the Start menu entry or a user at cmd does.
    std::unique_ptr<BackgroundRun> startProgram(const Start& start,
                                                std::vector<std::string> arguments = {
                                                    "--no-open"}) {
        return inBackground([this, start, arguments] {
            RunOptions options;
            options.timeLimit = std::chrono::seconds(120);
            return start.console
                       ? wine_->run(windowsConsoleProgram(), arguments, options)
                       : wine_->runWithoutConsole(windowsDesktopProgram(), arguments, options);
        });
    }

    // Types the path into the dialog's file name field, which has the focus when it opens, and
    // confirms it with Return.
    void chooseInDialog(BackgroundRun& run, const std::string& path) {
        const std::string dialog = windowOf(run, "Open");
        if (dialog.empty()) return;
        typeText(dialog, onWindows(path));
        sendKeys(dialog, {"Return"});
    }
};

// The whole way from the Start menu: the workbook chosen in the dialog, the result saved beside
// it and opened in the application registered for .xlsx files.
TEST_F(OpenDialog, TypingAWorkbookPathAndReturnGivesTheResultBesideItAndOpensIt) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        TempDir folder, records;
        const std::string input = folder.file("columns.xlsx");
        writeFixture(input, exportWorkbook(twoElements()));
        const std::string record = records.file("opened.txt");
        registerStubApplication(record);

        auto run = startProgram(start, {});
        chooseInDialog(*run, input);
        RunResult result = run->finish();

        ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
        const std::string output = onWindows(folder.file("columns-summary.xlsx"));
        EXPECT_EQ(folderListing(folder.path()),
                  (std::vector<std::string>{"columns-summary.xlsx", "columns.xlsx"}));
        EXPECT_EQ(waitForLines(record, 1), output + "\n");
        if (start.console) {
            EXPECT_EQ(withLinuxLineEnds(result.standardOutput), output + "\n");
        }
        EXPECT_EQ(readWithOpenpyxl(folder.file("columns-summary.xlsx")).sheetTitles(),
                  (std::vector<std::string>{"Columns", "Summary"}));
    }
}

TEST_F(OpenDialog, EscapeEndsWithStatus0AndNothingWritten) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        TempDir folder;
        writeFixture(folder.file("columns.xlsx"), exportWorkbook(twoElements()));

        auto run = startProgram(start);
        const std::string dialog = windowOf(*run, "Open");
        if (!dialog.empty()) sendKeys(dialog, {"Escape"});
        RunResult result = run->finish();

        ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(withoutWineNotes(result.standardError), "");
        EXPECT_EQ(folderListing(folder.path()), (std::vector<std::string>{"columns.xlsx"}));
    }
}

// The report in a window with the error icon, titled column-summary and naming the workbook,
// whether or not a console was there to print it too; the program waits for it to be closed, then
// ends with status 1 and nothing written.
TEST_F(OpenDialog, AFailingWorkbookShowsItsReportInAMessageBoxThenStatus1) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        TempDir folder;
        const std::string input = folder.file("columns.xlsx");
        writeWithValue(input, twoElements(), 1, 0,
                       [](std::int32_t r, std::int32_t c) { return textCell(r, c, "abc"); });

        auto run = startProgram(start);
        chooseInDialog(*run, input);
        const std::string box = windowOf(*run, "column-summary");
        if (!box.empty()) {
            EXPECT_EQ(messageBoxContents("column-summary"),
                      std::string("icon: error\nbutton: &Close\nbutton: &Details\ntext: A cell "
                                  "in columns.xlsx does not hold what the summary reads there\n"
                                  "text: Sheet \"Columns\" cell K7 holds \"abc\", which is not a "
                                  "number.\n"));
            EXPECT_TRUE(run->running()) << "the program did not wait for the box to be closed";
            sendKeys(box, {"Return"});
        }
        RunResult result = run->finish();

        ASSERT_TRUE(result.exited) << describeRun(result);
        EXPECT_EQ(result.status, 1) << describeRun(result);
        EXPECT_EQ(result.standardOutput, "");
        if (start.console) {
            EXPECT_EQ(withoutWineNotes(result.standardError),
                      std::string(kTypeMismatchReport) + "\n");
        }
        EXPECT_EQ(folderListing(folder.path()), (std::vector<std::string>{"columns.xlsx"}));
    }
}

}  // namespace
}  // namespace cs::test
