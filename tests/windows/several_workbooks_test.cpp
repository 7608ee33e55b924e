// Several exports dropped on the program or sent to it with Send To: Explorer starts
// column-summaryw.exe, with no console, with each file as an argument. Each is summarised in
// turn and opened; a failing one is reported in a window, its report naming it among the
// others, and once it is closed the rest go on.

#include <gtest/gtest.h>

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

class SeveralWorkbooks : public WineTest {};

TEST_F(SeveralWorkbooks, EachIsSummarisedInTurnAndAFailingOneIsReportedWithoutStoppingTheRest) {
    const std::string first = folder_.file("tower A.xlsx");
    const std::string failing = folder_.file("tower B.xlsx");
    const std::string legacy = folder_.file("tower C.xls");
    writeFixture(first, exportWorkbook(twoElements()));
    writeWithValue(failing, twoElements(), 1, 0,
                   [](std::int32_t r, std::int32_t c) { return textCell(r, c, "abc"); });
    std::filesystem::copy_file(COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/export.xls", legacy);
    const std::string record = folder_.file("opened.txt");
    registerStubApplication(record);

    auto run = inBackground([&] {
        RunOptions options;
        options.timeLimit = std::chrono::seconds(120);
        return wine_->runWithoutConsole(windowsDesktopProgram(),
                                        {onWindows(first), onWindows(failing), onWindows(legacy)},
                                        options);
    });
    const std::string box = windowOf(*run, "column-summary");
    if (!box.empty()) {
        EXPECT_EQ(messageBoxContents("column-summary"),
                  "icon: error\nbutton: &Close\nbutton: &Details\ntext: A cell in tower B.xlsx "
                  "does not hold what the summary reads there\ntext: Sheet \"Columns\" cell K7 "
                  "holds \"abc\", which is not a number.\n");
        // Details (Alt+D) shows the exact report, to be copied.
        sendKeys(box, {"alt+d"});
        const std::string details = messageBoxContents("column-summary");
        EXPECT_NE(details.find("\ntext: column-summary: tower B.xlsx: error 13: Type mismatch: "
                               "sheet \"Columns\" cell K7 holds \"abc\", which is not a number\n"),
                  std::string::npos)
            << details;
        // In turn: the first is done and opened, the last waits for the box to be closed.
        EXPECT_EQ(waitForLines(record, 1), onWindows(folder_.file("tower A-summary.xlsx")) + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder_.file("tower C-summary.xlsx")));
        // Escape, as Return would press Details, which has the focus now.
        sendKeys(box, {"Escape"});
    }
    RunResult result = run->finish();

    ASSERT_TRUE(result.exited) << describeRun(result);
    EXPECT_EQ(result.status, 1) << "one of them failed: " << describeRun(result);
    EXPECT_EQ(waitForLines(record, 2), onWindows(folder_.file("tower A-summary.xlsx")) + "\n" +
                                           onWindows(folder_.file("tower C-summary.xlsx")) + "\n");
    EXPECT_EQ(folderListing(folder_.path()),
              (std::vector<std::string>{"opened.txt", "tower A-summary.xlsx", "tower A.xlsx",
                                        "tower B.xlsx", "tower C-summary.xlsx", "tower C.xls"}));
}

class SeveralWorkbooksOnADesktop : public WineTest {
  protected:
    SeveralWorkbooksOnADesktop() { windowManager_ = true; }

    // Whether `window` is, or within a few seconds becomes, the active one.
    bool becomesActive(const std::string& window) {
        for (int tries = 0; tries < 50; ++tries) {
            if (x_->activeWindow() == window) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
};

// With a window manager deciding which window is active, as on a desktop: the first workbook
// is summarised and opened in the spreadsheet application, whose window takes the front; the
// second's window (it fails) comes up after it, in front and with the focus, so that Return
// goes to it without a click. (Were the program to go on while the application starts, the
// application's window would come up over it.)
TEST_F(SeveralWorkbooksOnADesktop, TheSecondWorkbooksWindowComesToTheFrontAndTakesReturn) {
    const std::string first = folder_.file("tower A.xlsx");
    const std::string second = folder_.file("tower B.xlsx");
    writeFixture(first, exportWorkbook(twoElements()));
    writeWithValue(second, twoElements(), 1, 0,
                   [](std::int32_t r, std::int32_t c) { return textCell(r, c, "abc"); });
    const std::string record = folder_.file("opened.txt");
    registerStubApplication(record);
    auto run = inBackground([&] {
        RunOptions options;
        options.timeLimit = std::chrono::seconds(120);
        options.environment = {{"COLUMN_SUMMARY_TEST_STUB_WINDOW", "1"}};
        return wine_->runWithoutConsole(windowsDesktopProgram(),
                                        {onWindows(first), onWindows(second)}, options);
    });
    const std::string application =
        x_->waitForWindow("^spreadsheet$", [&] { return run->running(); });
    EXPECT_FALSE(application.empty()) << "the first workbook was not opened";
    const std::string window =
        x_->waitForWindow("^column-summary$", [&] { return run->running(); });
    ASSERT_FALSE(window.empty()) << "no window for the second workbook";
    EXPECT_TRUE(becomesActive(window))
        << "active: " << x_->activeWindow() << ", the second workbook's window: " << window
        << ", the application's: " << application;
    settle();
    xdotool({"key", "Return"});
    for (int tries = 0; tries < 50 && run->running(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (run->running()) {
        ADD_FAILURE() << "Return did not reach the second workbook's window";
        sendKeys(window, {"Escape"});
    }
    RunResult result = run->finish();
    EXPECT_TRUE(result.exited && result.status == 1) << describeRun(result);
    if (!application.empty()) sendKeys(application, {"Return"});
}

}  // namespace
}  // namespace cs::test
