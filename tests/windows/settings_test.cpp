// The settings under Wine: the file in the user's roaming application data, read by every
// run, and the settings window of column-summaryw.exe --edit-settings started as the Start
// menu entry starts it (no console), worked with the keyboard.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "e2e/failure_cases.h"
#include "run/options/option_table.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "windows/wine_test.h"

namespace cs::test {
namespace {

class Settings : public WineTest {
  protected:
    void SetUp() override {
        WineTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        const std::string appData = wine_->roamingAppDataFolder();
        ASSERT_FALSE(appData.empty()) << "Wine names no %APPDATA%";
        folder_ = appData + "/column-summary";
        file_ = folder_ + "/settings.ini";
    }

    void writeSettings(const std::string& text) {
        mkdir(folder_.c_str(), 0700);
        writeFileBytes(file_, text);
    }

    std::unique_ptr<BackgroundRun> startWindow() {
        return inBackground([this] {
            RunOptions options;
            options.timeLimit = std::chrono::seconds(120);
            return wine_->runWithoutConsole(windowsDesktopProgram(), {"--edit-settings"}, options);
        });
    }

    std::string folder_;
    std::string file_;
};

// Every run reads the file (here a switch a C300X600 section needs); a line that cannot be
// read stops the program with status 2, naming the file as Windows names it and the line.
TEST_F(Settings, EveryRunReadsTheFileAndABadLineIsStatus2) {
    TempDir exports;
    const std::string workbook = exports.file("tower.xlsx");
    writeFixture(workbook, exportWorkbook(twoElements("C300X600")));

    writeSettings("; our office\r\ndimensions-anywhere = yes\r\n");
    RunResult read = summariseOnWindows({onWindows(workbook)});
    EXPECT_TRUE(read.exited && read.status == 0) << describeRun(read);
    EXPECT_EQ(withLinuxLineEnds(read.standardOutput),
              onWindows(exports.file("tower-summary.xlsx")) + "\n");

    writeSettings("; our office\r\ndimensions-anywhere = yes\r\nlimits = 4\r\n");
    RunResult bad = summariseOnWindows({onWindows(workbook)});
    EXPECT_TRUE(bad.exited && bad.status == 2) << describeRun(bad);
    const std::string report = withoutWineNotes(bad.standardError);
    EXPECT_EQ(report.rfind("column-summary: settings file \"C:\\users\\", 0), 0u) << report;
    EXPECT_NE(report.find("\\AppData\\Roaming\\column-summary\\settings.ini\" line 3: "
                          "\"limits = 4\": option --limits takes MIN,MAX"),
              std::string::npos)
        << bad.standardError;
    EXPECT_EQ(bad.standardOutput, "");
    EXPECT_EQ(folderListing(exports.path()),
              (std::vector<std::string>{"tower-summary.xlsx", "tower.xlsx"}));
}

// Without a console (a drop, Send To) a bad line is asked about in a window naming it, with
// "Fix in settings" (Return), "Ignore it this time" and "Cancel"; ignored, the export is
// summarised without the line, which stays in the file.
TEST_F(Settings, ABadLineIsAskedAboutInAWindowAndCanBeIgnored) {
    TempDir exports;
    const std::string workbook = exports.file("tower.xlsx");
    writeFixture(workbook, exportWorkbook(twoElements()));
    const std::string bad = "open = nein\r\n";
    writeSettings(bad);

    auto run = inBackground([&] {
        RunOptions options;
        options.timeLimit = std::chrono::seconds(120);
        return wine_->runWithoutConsole(windowsDesktopProgram(), {"--no-open", onWindows(workbook)},
                                        options);
    });
    const std::string window = windowOf(*run, "column-summary");
    if (!window.empty()) {
        const std::string shown = messageBoxContents("column-summary");
        EXPECT_EQ(shown.rfind("icon: error\nbutton: &Cancel\nbutton: &Ignore it this time\n"
                              "button: &Fix in settings\ntext: Line 1 of the settings cannot be "
                              "used\ntext: \"open = nein\": option open takes yes or no, not "
                              "\"nein\"\ntext: The settings are kept in C:\\users\\",
                              0),
                  0u)
            << shown;
        EXPECT_NE(shown.find("\\AppData\\Roaming\\column-summary\\settings.ini\n"),
                  std::string::npos)
            << shown;
        sendKeys(window, {"alt+i"});
    }
    RunResult result = run->finish();

    EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(folderListing(exports.path()),
              (std::vector<std::string>{"tower-summary.xlsx", "tower.xlsx"}));
    EXPECT_EQ(readFileBytes(file_), bad);
}

// Return saves what was typed and ticked, keeping the file's other lines and its Windows line
// ends, less the line no option reads once its Remove button is pressed (Alt+R); Escape after
// such changes leaves the file as it was. Status 0 either way.
TEST_F(Settings, TheWindowSavesOnReturnAndLeavesTheFileOnEscape) {
    const std::string before = "# our office\r\nunknown = 1\r\nlimits = 0.8,4\r\n";
    writeSettings(before);

    // The window opens on the first setting, sheet; the switch after it is dimensions-anywhere.
    auto escaped = startWindow();
    std::string window = windowOf(*escaped, "column-summary settings");
    if (!window.empty()) {
        // Each option's row has a tooltip naming it; the unknown line's has none.
        const std::string shown = messageBoxContents("column-summary settings");
        EXPECT_NE(shown.find("\ntooltips: " + std::to_string(optionTable().size()) + "\n"),
                  std::string::npos)
            << shown;
        EXPECT_NE(shown.find("\nbutton: &Remove\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("\ntext: Line 2: unknown = 1\n"), std::string::npos) << shown;
        sendKeys(window, {"2", "Tab", "space", "alt+r", "Escape"});
    }
    RunResult cancelled = escaped->finish();
    EXPECT_TRUE(cancelled.exited && cancelled.status == 0) << describeRun(cancelled);
    EXPECT_EQ(readFileBytes(file_), before);

    auto saved = startWindow();
    window = windowOf(*saved, "column-summary settings");
    if (!window.empty()) sendKeys(window, {"3", "Tab", "space", "alt+r", "Return"});
    RunResult done = saved->finish();
    EXPECT_TRUE(done.exited && done.status == 0) << describeRun(done);
    EXPECT_EQ(readFileBytes(file_),
              "# our office\r\nlimits = 0.8,4\r\nsheet = 3\r\ndimensions-anywhere = yes\r\n");
}

class SettingsOnASmallScreen : public Settings {
  protected:
    // A small laptop's screen, less a taskbar 40 pixels high at its bottom.
    SettingsOnASmallScreen() {
        screen_ = "1366x768x24";
        workArea_ = {0, 0, 1366, 728};
    }

    // The control with the focus in the settings window, and whether it is shown whole.
    std::string focused() {
        RunResult read =
            wine_->run(windowsTool("message_box_text"), {"column-summary settings", "--focus"});
        EXPECT_TRUE(read.exited && read.status == 0) << describeRun(read);
        return withLinuxLineEnds(read.standardOutput);
    }
};

// On a small laptop's screen, 1366 x 768 less its taskbar, the whole window is in the work
// area, its OK button (the bottom row) included, with a line no option reads listed too: the
// rows scroll between the file's line and OK, and Tab brings each into view, from the first
// to the last (the line's Remove button), on to OK and round to the first again. Return saves.
TEST_F(SettingsOnASmallScreen, TheWindowFitsWithItsOkButtonAndTabBringsEachRowIntoView) {
    writeSettings("future = 1\r\n");
    auto run = startWindow();
    const std::string window = windowOf(*run, "column-summary settings");
    if (!window.empty()) {
        settle();
        const XSession::Geometry at = x_->geometryOf(window);
        EXPECT_GE(at.x, 0) << at.reported;
        EXPECT_GE(at.y, 0) << at.reported;
        EXPECT_LE(at.x + at.width, 1366) << at.reported;
        EXPECT_LE(at.y + at.height, 728) << at.reported;
        EXPECT_EQ(focused(), "focus: Edit , in view\n");  // the sheet, empty
        // A row for each option and one for the line: the last is its Remove button.
        std::vector<std::string> tabs(optionTable().size(), "Tab");
        sendKeys(window, tabs);
        EXPECT_EQ(focused(), "focus: Button &Remove, in view\n");
        sendKeys(window, {"Tab"});
        EXPECT_EQ(focused(), "focus: Button &OK, in view\n");
        sendKeys(window, {"Tab", "Tab"});
        EXPECT_EQ(focused(), "focus: Edit , in view\n");
        sendKeys(window, {"Return"});
    }
    RunResult done = run->finish();
    EXPECT_TRUE(done.exited && done.status == 0) << describeRun(done);
    EXPECT_EQ(readFileBytes(file_), "future = 1\r\n");
}

}  // namespace
}  // namespace cs::test
