// The built program with no WORKBOOK argument under an X server of the test's own: the desktop
// open-file dialog and the error window, worked with the keyboard, the mouse and the clipboard
// through xdotool and xclip.
//
// With no window manager the windows have no frames and keyboard focus is set by xdotool.
// Three places are reached by the mouse, measured from a window's bottom-right corner in GTK
// 3.24's default theme: the dialog's filter list and Cancel button, and the error window's
// Close button, which spans the window's width.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/x_session.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "support/program_run.h"

namespace cs::test {
namespace {

constexpr int kFilterListFromRight = 106;
constexpr int kFilterListFromBottom = 70;
constexpr int kCancelFromRight = 140;
constexpr int kCancelFromBottom = 24;
constexpr int kCloseFromRight = 40;
constexpr int kCloseFromBottom = 16;

// Put on the clipboard before a copy, to tell a copy that did not happen from one that did.
constexpr const char* kNothingCopied = "(nothing was copied)";

ExportTable smallTable() {
    ExportTable table;
    table.elements = {
        {"Story2", "C1", "300X600", {100, 250, 180}},
        {"Story1", "C1", "300X600", {900, 450, 0}},
    };
    return table;
}

void writeExport(const std::string& path) {
    writeFixture(path, exportWorkbook(smallTable()));
}

// The program's standard output without its line end, or a note that it is not one line.
std::string oneLine(const std::string& text) {
    if (text.empty() || text.back() != '\n') return "(not one line) " + text;
    std::string line = text.substr(0, text.size() - 1);
    if (line.find('\n') != std::string::npos) return "(more than one line) " + text;
    return line;
}

class DesktopDialog : public testing::Test {
  protected:
    void SetUp() override {
#ifndef COLUMN_SUMMARY_HAVE_GTK
        GTEST_SKIP() << "built without GTK: the program has no desktop dialog";
#endif
        std::string whyNot;
        x_ = XSession::start(whyNot);
        if (!x_) GTEST_SKIP() << whyNot;
    }

    // Starts the program as a user at a terminal does with no WORKBOOK, so it asks in the
    // dialog; or with other arguments. --no-open keeps a spreadsheet application from starting
    // on the result.
    std::unique_ptr<BackgroundRun> startProgram(std::vector<std::string> arguments = {}) {
        RunOptions options;
        options.environment = x_->programEnvironment(scratch_.path());
        options.timeLimit = std::chrono::seconds(90);
        arguments.insert(arguments.begin(), "--no-open");
        return std::make_unique<BackgroundRun>(arguments, options);
    }

    // Waits for a window of the running program; a failure when it ends without showing one.
    std::string windowOf(BackgroundRun& run, const std::string& titlePattern) {
        std::string window = x_->waitForWindow(titlePattern, [&] { return run.running(); });
        if (window.empty()) ADD_FAILURE() << "no window \"" << titlePattern << "\" appeared";
        return window;
    }

    void xdotool(const std::vector<std::string>& arguments) {
        RunResult done = x_->xdotool(arguments);
        EXPECT_TRUE(done.exited && done.status == 0)
            << "xdotool " << arguments.front() << ": " << describeRun(done);
    }

    // Focuses the window (there is no window manager to do it on a click), and lets a window
    // that was just mapped take in its contents before it is sent keys.
    void focus(const std::string& window) {
        xdotool({"windowfocus", "--sync", window});
        settle();
    }

    // Pastes `text` into the dialog: Ctrl+V on the file list opens the location field holding
    // the clipboard's text, and on the field replaces what it holds. Pasted rather than typed:
    // GTK 3.24 loses keys that come while it is still building the field, and leaks the
    // completions of folders that a fast typist passes through while they are still being
    // read. The field is copied back to check that it holds the text, and pasted again if not.
    bool enterLocation(const std::string& window, const std::string& text) {
        focus(window);
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!x_->setClipboardText(text)) return false;
            xdotool({"key", "ctrl+a"});  // on the field, so that the paste replaces its text
            xdotool({"key", "ctrl+v"});
            settle();  // the field's completion
            if (copyFrom({"ctrl+a", "ctrl+c"}) == text) return true;
        }
        return false;
    }

    // Puts a path into the location field and confirms it, as a user who has the path would.
    void enterAndConfirm(const std::string& window, const std::string& text) {
        EXPECT_TRUE(enterLocation(window, text)) << "the location field never held " << text;
        xdotool({"key", "Return"});
    }

    // Gives the program time to act on what it was sent before the next step: a window that
    // has not yet taken in a click or a new folder would take the next keys wrongly.
    static void settle() {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }

    // Clicks at a point measured from the window's bottom-right corner.
    void clickFromBottomRight(const std::string& window, int fromRight, int fromBottom) {
        RunResult geometry = x_->xdotool({"getwindowgeometry", "--shell", window});
        int width = 0, height = 0;
        for (const char* line = geometry.standardOutput.c_str(); *line != '\0';) {
            std::sscanf(line, "WIDTH=%d", &width);
            std::sscanf(line, "HEIGHT=%d", &height);
            const char* next = std::strchr(line, '\n');
            if (next == nullptr) break;
            line = next + 1;
        }
        ASSERT_GT(width, fromRight) << geometry.standardOutput;
        ASSERT_GT(height, fromBottom) << geometry.standardOutput;
        xdotool({"mousemove", "--window", window, std::to_string(width - fromRight),
                 std::to_string(height - fromBottom), "click", "1"});
    }

    // Copies the error window's report the way a user would to paste it elsewhere: Shift+Tab
    // moves the focus between the Close button and the report, which selects it when focused,
    // and Ctrl+C copies. Tried again while nothing was copied, for keys lost as above.
    std::string copyReport(const std::string& window) {
        focus(window);
        for (int attempt = 0; attempt < 6; ++attempt) {
            xdotool({"key", "shift+Tab"});
            settle();
            std::string copied = copyFrom({"ctrl+c"});
            if (!copied.empty()) return copied;
        }
        return "";
    }

    // What the keys copy to the clipboard; empty when they copied nothing.
    std::string copyFrom(const std::vector<std::string>& keys) {
        if (!x_->setClipboardText(kNothingCopied)) return "";
        std::vector<std::string> arguments = {"key"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        xdotool(arguments);
        settle();
        std::string copied = x_->clipboardText();
        return copied == kNothingCopied ? "" : copied;
    }

    TempDir scratch_;
    TempDir folder_;
    std::unique_ptr<XSession> x_;
};

TEST_F(DesktopDialog, AChosenPathGivesTheResultBesideTheWorkbook) {
    const std::string input = folder_.file("columns.xlsx");
    writeExport(input);

    auto run = startProgram();
    std::string dialog = windowOf(*run, "^Open$");
    if (!dialog.empty()) enterAndConfirm(dialog, input);
    RunResult result = run->finish();

    ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(oneLine(result.standardOutput), folder_.file("columns-summary.xlsx"));
    EXPECT_EQ(folderListing(folder_.path()),
              (std::vector<std::string>{"columns-summary.xlsx", "columns.xlsx"}));
    IndependentWorkbook saved = readWithOpenpyxl(folder_.file("columns-summary.xlsx"));
    EXPECT_EQ(saved.sheetTitles(), (std::vector<std::string>{"Columns", "Summary"}));
}

// Escape and the Cancel button are the two ways a user dismisses the dialog; either is the
// empty choice: status 0, nothing on standard output, nothing written, no report.
TEST_F(DesktopDialog, EscapeOrCancelEndsQuietlyWithNothingWritten) {
    const std::string input = folder_.file("columns.xlsx");
    writeExport(input);

    for (const char* way : {"Escape", "Cancel button"}) {
        SCOPED_TRACE(way);
        auto run = startProgram();
        std::string dialog = windowOf(*run, "^Open$");
        if (!dialog.empty()) {
            focus(dialog);
            if (std::string(way) == "Escape") {
                xdotool({"key", "Escape"});
            } else {
                clickFromBottomRight(dialog, kCancelFromRight, kCancelFromBottom);
            }
        }
        RunResult result = run->finish();

        EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError.find("column-summary:"), std::string::npos)
            << result.standardError;
        EXPECT_EQ(folderListing(folder_.path()), (std::vector<std::string>{"columns.xlsx"}));
    }
}

struct FailingChoice {
    const char* name;
    const char* file;                        // in a fresh folder; its path is entered
    void (*write)(const std::string& path);  // makes the file; nullptr for none
    const char* expected;                    // "error N: Description"
    const char* place;                       // what the report must name
    bool closeWithButton;                    // click Close rather than press Escape
};

void writeTypeMismatch(const std::string& path) {
    ExportTable table = smallTable();
    FixtureWorkbook workbook = exportWorkbook(table);
    workbook.sheets[0].cells.push_back(textCell(exportRow(table, 0, 1), kExportValueColumn, "abc"));
    writeFixture(path, workbook);
}

void writeNotAWorkbook(const std::string& path) {
    writeFileBytes(path, "Story,Label,Section\n");
}

// A failure after a choice in the dialog is shown in a window holding the same report as
// standard error; closing the window ends the program with status 1 and nothing saved.
TEST_F(DesktopDialog, AFailureIsShownInAWindowAndClosingItEndsWithStatus1) {
    const FailingChoice cases[] = {
        {"type mismatch", "columns.xlsx", writeTypeMismatch, "error 13: Type mismatch", "K5",
         false},
        {"not a workbook", "notes.xlsx", writeNotAWorkbook, "error 1004: Workbook cannot be opened",
         "notes.xlsx", true},
        {"path of no file", "missing.xlsx", nullptr, "error 53: File not found", "missing.xlsx",
         false},
    };
    for (const FailingChoice& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::string path = folder.file(c.file);
        if (c.write != nullptr) c.write(path);

        auto run = startProgram();
        std::string dialog = windowOf(*run, "^Open$");
        if (dialog.empty()) continue;
        enterAndConfirm(dialog, path);
        std::string window = windowOf(*run, "^column-summary$");
        std::string shown;
        if (!window.empty()) {
            shown = copyReport(window);
            // Still running: the window holds the program until it is closed.
            EXPECT_TRUE(run->running());
            if (c.closeWithButton) {
                clickFromBottomRight(window, kCloseFromRight, kCloseFromBottom);
            } else {
                focus(window);
                xdotool({"key", "Escape"});
            }
        }
        RunResult result = run->finish();

        EXPECT_TRUE(result.exited && result.status == 1) << describeRun(result);
        EXPECT_NE(shown.find(c.expected), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.place), std::string::npos) << shown;
        EXPECT_FALSE(shown.empty());
        EXPECT_NE(result.standardError.find(shown + "\n"), std::string::npos)
            << "window: " << shown << "\nstandard error: " << result.standardError;
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(folderListing(folder.path()), c.write != nullptr
                                                    ? std::vector<std::string>{c.file}
                                                    : std::vector<std::string>{});
    }
}

// The error window belongs to the desktop dialog: a workbook named on the command line fails
// with the report on standard error alone, even with a desktop present, so a script is never
// held by a window. A window would hold the program until the time limit.
TEST_F(DesktopDialog, AFailureOfAWorkbookNamedOnTheCommandLineShowsNoWindow) {
    const std::string input = folder_.file("notes.xlsx");
    writeNotAWorkbook(input);
    RunOptions options;
    options.environment = x_->programEnvironment(scratch_.path());
    options.timeLimit = std::chrono::seconds(60);

    RunResult result = runColumnSummary({"--no-open", input}, options);

    EXPECT_FALSE(result.timedOut) << "a window held the program";
    EXPECT_TRUE(result.exited && result.status == 1) << describeRun(result);
    EXPECT_NE(result.standardError.find("column-summary: error 1004: Workbook cannot be opened"),
              std::string::npos)
        << result.standardError;
}

// A folder where the two filters show different first files: under the first filter, which is
// selected at the start, the upper-case B.XLSX comes first and A-notes.txt is hidden; under
// the second, every file shows and A-notes.txt comes first. Picking the first file of the
// list tells which filter is in force. C.xls makes the location field's completion ambiguous,
// so that entering the folder opens it instead of completing a file name.
TEST_F(DesktopDialog, TheFirstFilterIsSelectedAndTheSecondShowsEveryFile) {
    writeExport(folder_.file("B.XLSX"));
    writeExport(folder_.file("C.xls"));
    writeNotAWorkbook(folder_.file("A-notes.txt"));

    for (bool allFiles : {false, true}) {
        SCOPED_TRACE(allFiles ? "second filter" : "first filter");
        auto run = startProgram();
        std::string dialog = windowOf(*run, "^Open$");
        if (dialog.empty()) continue;
        enterAndConfirm(dialog, folder_.path() + "/");
        settle();  // the folder is read in the background
        if (allFiles) {
            clickFromBottomRight(dialog, kFilterListFromRight, kFilterListFromBottom);
            settle();  // the list of filters pops up
            xdotool({"key", "Down", "Return"});
            settle();
        }
        // Into the file list, on its empty part, to give it the keyboard; then its first file.
        clickFromBottomRight(dialog, 500, 400);
        settle();
        xdotool({"key", "Home", "Return"});
        if (allFiles) {
            std::string window = windowOf(*run, "^column-summary$");
            if (!window.empty()) {
                std::string shown = copyReport(window);
                EXPECT_NE(shown.find("error 1004: Workbook cannot be opened"), std::string::npos);
                EXPECT_NE(shown.find("A-notes.txt"), std::string::npos) << shown;
                focus(window);
                xdotool({"key", "Escape"});
            }
        }
        RunResult result = run->finish();

        if (allFiles) {
            EXPECT_TRUE(result.exited && result.status == 1) << describeRun(result);
        } else {
            EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
            EXPECT_EQ(oneLine(result.standardOutput), folder_.file("B-summary.xlsx"));
        }
    }
}

// An export of a newer version, with As in column L: a desktop run shows its warning in a
// window before anything is saved, whether the workbook was chosen in the dialog or given with
// --desktop as the desktop entry does. Return takes the remedy the warning names, and the
// summary is the one of --fields auto; Escape saves nothing and ends with status 0.
TEST_F(DesktopDialog, AWarningIsShownBeforeAnythingIsSavedAndReturnTakesItsRemedy) {
    const std::string input = folder_.file("tower.xlsx");
    writeFixture(input, withFieldBeforeTheAreas(smallTable()));
    const std::string byName = commandLineSummary(input, {"--fields", "auto"});
    struct Case {
        const char* name;
        bool dialog;      // chosen in the dialog; else given with --desktop
        const char* key;  // pressed in the warnings window
    };
    const Case cases[] = {{"dialog, Return", true, "Return"},
                          {"--desktop, Return", false, "Return"},
                          {"dialog, Escape", true, "Escape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder_.file("tower-summary.xlsx"));
        auto run = c.dialog ? startProgram() : startProgram({"--desktop", input});
        if (c.dialog) {
            std::string dialog = windowOf(*run, "^Open$");
            if (dialog.empty()) continue;
            enterAndConfirm(dialog, input);
        }
        std::string window = windowOf(*run, "^column-summary$");
        std::string shown;
        if (!window.empty()) {
            EXPECT_EQ(folderListing(folder_.path()), std::vector<std::string>{"tower.xlsx"})
                << "saved before the window was answered";
            shown = copyReport(window);
            focus(window);
            xdotool({"key", c.key});
        }
        RunResult result = run->finish();

        ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
        // The exact line, from under Details, as standard error has it.
        EXPECT_EQ(shown.rfind("warning: sheet \"Columns\" cell K2 holds \"AsMin\"", 0), 0u)
            << shown;
        if (std::string(c.key) == "Return") {
            EXPECT_EQ(oneLine(result.standardOutput), folder_.file("tower-summary.xlsx"));
            EXPECT_EQ(summarySheetCells(folder_.file("tower-summary.xlsx")), byName);
        } else {
            EXPECT_EQ(result.standardOutput, "");
            EXPECT_EQ(folderListing(folder_.path()), std::vector<std::string>{"tower.xlsx"});
        }
    }
}

// Two problems, As in column L and values in cm²: each warning's remedy is a button of its
// own, the second taken by its access key (Alt+T); the window then asks about the one left,
// whose Return gives the summary with both options.
TEST_F(DesktopDialog, EachWarningOffersItsRemedyAndTheyAreTakenInTurn) {
    const std::string input = folder_.file("tower.xlsx");
    ExportTable table = smallTable();
    table.areaUnit = "cm2";
    // Areas a column can have in cm², so that the summary with both remedies warns of nothing.
    for (ExportElement& element : table.elements) {
        for (double& value : element.values) value /= 100;
    }
    writeFixture(input, withFieldBeforeTheAreas(table));
    const std::string both = commandLineSummary(input, {"--units", "--fields", "auto"});

    auto run = startProgram({"--desktop", input});
    std::string window = windowOf(*run, "^column-summary$");
    if (!window.empty()) {
        focus(window);
        xdotool({"key", "alt+t"});
        // The first window goes before the second round's comes.
        for (int attempt = 0; attempt < 20; ++attempt) {
            settle();
            std::string next =
                x_->waitForWindow("^column-summary$", [&] { return run->running(); });
            if (next != window) {
                window = next;
                break;
            }
        }
        if (!window.empty()) {
            focus(window);
            xdotool({"key", "Return"});
        }
    }
    RunResult result = run->finish();

    ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(oneLine(result.standardOutput), folder_.file("tower-summary.xlsx"));
    EXPECT_EQ(summarySheetCells(folder_.file("tower-summary.xlsx")), both);
}

// Sections named "C300X600" fail with a hint naming --dimensions-anywhere: the error window
// offers it, and Return gives the summary with the dimensions read where they stand. With
// "Always do this" ticked the option goes into the settings file, and a later run from the
// command line has it.
TEST_F(DesktopDialog, AFailureOffersTheRemedyItsHintNamesAndReturnTakesIt) {
    const std::string input = folder_.file("tower.xlsx");
    ExportTable table = smallTable();
    for (ExportElement& element : table.elements) element.section = "C300X600";
    writeFixture(input, exportWorkbook(table));
    const std::string anywhere = commandLineSummary(input, {"--dimensions-anywhere"});
    const std::string settings = scratch_.path() + "/home/.config/column-summary/settings.ini";

    for (bool always : {false, true}) {
        SCOPED_TRACE(always ? "always" : "this time");
        std::filesystem::remove(folder_.file("tower-summary.xlsx"));
        auto run = startProgram();
        std::string dialog = windowOf(*run, "^Open$");
        if (dialog.empty()) return;
        enterAndConfirm(dialog, input);
        std::string window = windowOf(*run, "^column-summary$");
        std::string shown;
        if (!window.empty()) {
            EXPECT_EQ(folderListing(folder_.path()), std::vector<std::string>{"tower.xlsx"});
            // Leaves the focus on the report, from which Tab comes to the check box, then to
            // Close and the remedy's button.
            shown = copyReport(window);
            focus(window);
            if (always) {
                xdotool({"key", "Tab", "space", "Tab", "Tab", "Return"});
            } else {
                xdotool({"key", "Return"});
            }
        }
        RunResult result = run->finish();

        ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
        EXPECT_NE(shown.find("error 11: Division by zero"), std::string::npos) << shown;
        EXPECT_NE(shown.find("hint: section \"C300X600\" does not begin with its dimensions: "
                             "--dimensions-anywhere"),
                  std::string::npos)
            << shown;
        EXPECT_NE(result.standardError.find(shown + "\n"), std::string::npos)
            << result.standardError;
        EXPECT_EQ(oneLine(result.standardOutput), folder_.file("tower-summary.xlsx"));
        EXPECT_EQ(summarySheetCells(folder_.file("tower-summary.xlsx")), anywhere);
        EXPECT_EQ(std::filesystem::exists(settings), always);
    }
    EXPECT_NE(readFileBytes(settings).find("dimensions-anywhere = yes"), std::string::npos);
    RunOptions options;
    options.environment = x_->programEnvironment(scratch_.path());
    RunResult later = runColumnSummary({"--no-open", input}, options);
    EXPECT_TRUE(later.exited && later.status == 0) << describeRun(later);
    EXPECT_EQ(summarySheetCells(folder_.file("tower-summary-2.xlsx")), anywhere);
}

// A settings line that stops every run, in a desktop run given its workbook: a window names
// the line; "Ignore it this time" summarises without it, "Fix in settings" (Return) shows the
// settings window, whose OK writes the switch as shown, and Escape stops with status 2.
TEST_F(DesktopDialog, ABadSettingsLineIsAskedAboutAndCanBeIgnoredOrFixed) {
    const std::string input = folder_.file("tower.xlsx");
    writeExport(input);
    const std::string settings = scratch_.path() + "/home/.config/column-summary/settings.ini";
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool fix;  // the settings window comes up, and is answered with Return
        int status;
        const char* settingsAfter;
    };
    const Case cases[] = {
        {"ignored this time", {"alt+i"}, false, 0, "open = nein\n"},
        {"Escape", {"Escape"}, false, 2, "open = nein\n"},
        {"fixed in the settings window", {"Return"}, true, 0, "open = yes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
        writeFileBytes(settings, "open = nein\n");
        std::filesystem::remove(folder_.file("tower-summary.xlsx"));
        auto run = startProgram({"--desktop", input});
        std::string window = windowOf(*run, "^column-summary$");
        if (window.empty()) continue;
        focus(window);
        std::vector<std::string> keys = {"key"};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        xdotool(keys);
        if (c.fix) {
            std::string form = windowOf(*run, "^column-summary settings$");
            if (!form.empty()) {
                focus(form);
                xdotool({"key", "Return"});
            }
        }
        RunResult result = run->finish();

        ASSERT_TRUE(result.exited) << describeRun(result);
        EXPECT_EQ(result.status, c.status) << describeRun(result);
        EXPECT_NE(result.standardError.find("line 1: \"open = nein\": option open takes yes or no"),
                  std::string::npos)
            << result.standardError;
        EXPECT_EQ(std::filesystem::exists(folder_.file("tower-summary.xlsx")), c.status == 0);
        EXPECT_EQ(readFileBytes(settings), c.settingsAfter);
    }
}

// A display that is named but cannot be opened leaves the terminal prompt to ask, as no display
// at all does. Needs no X server.
TEST(DesktopChoice, ADisplayThatCannotBeOpenedLeavesTheTerminalPromptToAsk) {
    TempDir folder;
    const std::string input = folder.file("columns.xlsx");
    writeExport(input);
    RunOptions options;
    options.environment = {{"DISPLAY", ":2147483647"}, {"LC_ALL", "C"}};
    options.standardInput = input + "\n";

    RunResult result = runColumnSummary({"--no-open"}, options);

    EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(oneLine(result.standardOutput), folder.file("columns-summary.xlsx"));
}

}  // namespace
}  // namespace cs::test
