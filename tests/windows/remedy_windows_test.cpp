// column-summaryw.exe as Explorer starts it (no console): the warnings of an export are shown
// in a window before anything is saved, and a failure's window offers the remedy its hint
// names; Return takes it, and the summary is the one the Linux program gives with the option.

#include <gtest/gtest.h>

#include <filesystem>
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

class RemedyWindows : public WineTest {
  protected:
    // Starts column-summaryw.exe without a console: with no workbook, as the Start menu does,
    // or with one, as a drop or Send To does.
    std::unique_ptr<BackgroundRun> startWithoutConsole(const std::vector<std::string>& workbooks) {
        return inBackground([this, workbooks] {
            RunOptions options;
            options.timeLimit = std::chrono::seconds(120);
            std::vector<std::string> arguments = {"--no-open"};
            for (const std::string& workbook : workbooks) arguments.push_back(onWindows(workbook));
            return wine_->runWithoutConsole(windowsDesktopProgram(), arguments, options);
        });
    }

    // Types the path into the open dialog and confirms it.
    void chooseInDialog(BackgroundRun& run, const std::string& path) {
        const std::string dialog = windowOf(run, "Open");
        if (dialog.empty()) return;
        typeText(dialog, onWindows(path));
        sendKeys(dialog, {"Return"});
    }
};

constexpr const char* kMovedAsWarning =
    "warning: sheet \"Columns\" cell K2 holds \"AsMin\", where the value field \"As\" is read "
    "from; sheet \"Columns\" cell L2 holds \"As\": --fields auto reads each field from the column "
    "that row 2 names";

// As in column L: the window names the workbook and lists the warning, nothing is saved while
// it is shown; Return summarises with --fields auto, Escape saves nothing.
TEST_F(RemedyWindows, AWarningIsShownBeforeAnythingIsSavedAndReturnTakesItsRemedy) {
    const std::string input = folder_.file("tower.xlsx");
    writeFixture(input, withFieldBeforeTheAreas(twoElements()));
    const std::string byName = commandLineSummary(input, {"--fields", "auto"});
    struct Case {
        const char* name;
        bool dialog;  // from the Start menu; else dropped on the program
        const char* key;
    };
    const Case cases[] = {{"Start menu, Return", true, "Return"},
                          {"a drop, Escape", false, "Escape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder_.file("tower-summary.xlsx"));
        auto run = startWithoutConsole(c.dialog ? std::vector<std::string>{}
                                                : std::vector<std::string>{input});
        if (c.dialog) chooseInDialog(*run, input);
        const std::string window = windowOf(*run, "column-summary");
        if (!window.empty()) {
            EXPECT_EQ(folderListing(folder_.path()), std::vector<std::string>{"tower.xlsx"})
                << "saved before the window was answered";
            EXPECT_EQ(messageBoxContents("column-summary"),
                      std::string("icon: warning\nbutton: Al&ways read each field from the column "
                                  "row 2 names\nbutton: &Cancel\nbutton: Summarise &as it is\n"
                                  "button: &Read As from column L (row 2 names it As)\n"
                                  "button: &Details\n"
                                  "text: Some values in tower.xlsx may be read wrongly\n"
                                  "text: Row 2 names As in column L, but As is read from "
                                  "another column.\n"));
            if (std::string(c.key) == "Escape") {
                // Details (Alt+D) shows the exact line, to be copied.
                sendKeys(window, {"alt+d"});
                const std::string details = messageBoxContents("column-summary");
                EXPECT_NE(details.find(std::string("\ntext: ") + kMovedAsWarning + "\n"),
                          std::string::npos)
                    << details;
            }
            sendKeys(window, {c.key});
        }
        RunResult result = run->finish();

        ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
        if (std::string(c.key) == "Return") {
            EXPECT_EQ(summarySheetCells(folder_.file("tower-summary.xlsx")), byName);
        } else {
            EXPECT_EQ(folderListing(folder_.path()), std::vector<std::string>{"tower.xlsx"});
        }
    }
}

// Two problems, As in column L and values in cm²: each warning's remedy has its button, the
// second reached by its access key (Alt+T), after which the window asks about the one left.
TEST_F(RemedyWindows, EachWarningOffersItsRemedyAndAnAccessKeyTakesTheSecond) {
    const std::string input = folder_.file("tower.xlsx");
    ExportTable table = twoElements();
    table.areaUnit = "cm2";
    // Areas a column can have in cm², so that the summary with both remedies warns of nothing.
    for (ExportElement& element : table.elements) {
        for (double& value : element.values) value /= 100;
    }
    writeFixture(input, withFieldBeforeTheAreas(table));

    auto run = startWithoutConsole({input});
    std::string window = windowOf(*run, "column-summary");
    if (!window.empty()) {
        const std::string shown = messageBoxContents("column-summary");
        EXPECT_EQ(
            shown.rfind(
                "icon: warning\nbutton: Al&ways read each field from the column "
                "row 2 names\nbutton: &Cancel\nbutton: Summarise &as it is\n"
                "button: &Read As from column L (row 2 names it As)\nbutton: Read "
                "&the values in cm\u00B2, sections in mm\nbutton: &Details\ntext: Some values in "
                "tower.xlsx may be read wrongly\n",
                0),
            0u)
            << shown;
        sendKeys(window, {"alt+t"});
        // The next round's window, once the program has summarised the export again: the
        // first one's contents may still be read while it goes.
        std::string next;
        for (int attempt = 0; attempt < 60 && run->running(); ++attempt) {
            settle();
            RunResult read = wine_->run(windowsTool("message_box_text"), {"column-summary"});
            next = read.standardOutput;
            if (read.exited && read.status == 0 &&
                next.find("cm\u00B2, sections") == std::string::npos)
                break;
        }
        EXPECT_NE(next.find("button: &Read As from column L (row 2 names it As)\nbutton: "
                            "&Details\ntext:"),
                  std::string::npos)
            << next;
        EXPECT_EQ(next.find("cm\u00B2, sections"), std::string::npos) << next;
        window = windowOf(*run, "column-summary");
        if (!window.empty()) sendKeys(window, {"Escape"});
    }
    RunResult result = run->finish();

    ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(folderListing(folder_.path()), std::vector<std::string>{"tower.xlsx"});
}

// Sections named "C300X600": the error window offers --dimensions-anywhere, and Return gives
// the summary with the dimensions read where they stand.
TEST_F(RemedyWindows, AFailureOffersTheRemedyItsHintNamesAndReturnTakesIt) {
    const std::string input = folder_.file("tower.xlsx");
    writeFixture(input, exportWorkbook(twoElements("C300X600")));
    const std::string anywhere = commandLineSummary(input, {"--dimensions-anywhere"});

    auto run = startWithoutConsole({});
    chooseInDialog(*run, input);
    const std::string window = windowOf(*run, "column-summary");
    if (!window.empty()) {
        const std::string shown = messageBoxContents("column-summary");
        // What happened and the remedy's problem in plain words; the report under Details.
        EXPECT_EQ(
            shown.rfind("icon: error\nbutton: Al&ways read the sizes where they stand in the name\n"
                        "button: &Close\nbutton: &Read the sizes where they stand in the "
                        "name, as in C300X600\nbutton: &Details\ntext: A section in tower.xlsx "
                        "has no area to work a percentage from\ntext: ",
                        0),
            0u)
            << shown;
        EXPECT_NE(shown.find("The sizes of sections such as C300X600 do not stand at the start of "
                             "the name, so they are not read from it."),
                  std::string::npos)
            << shown;
        EXPECT_EQ(shown.find("--dimensions-anywhere"), std::string::npos) << shown;
        sendKeys(window, {"Return"});
    }
    RunResult result = run->finish();

    ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(summarySheetCells(folder_.file("tower-summary.xlsx")), anywhere);
}

}  // namespace
}  // namespace cs::test
