// column-summary --edit-settings under an X server of the test's own: the settings window,
// worked with the keyboard through xdotool as a person would. Return saves what was changed,
// keeping the file's other lines; Escape leaves the file as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/x_session.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "support/program_run.h"

namespace cs::test {
namespace {

constexpr const char* kTitle = "^column-summary settings$";

class SettingsWindow : public testing::Test {
  protected:
    void SetUp() override {
#ifndef COLUMN_SUMMARY_HAVE_GTK
        GTEST_SKIP() << "built without GTK: the program has no settings window";
#endif
        std::string whyNot;
        x_ = XSession::start(whyNot);
        if (!x_) GTEST_SKIP() << whyNot;
        // The environment's XDG_CONFIG_HOME is the home's .config, under the scratch folder.
        mkdir((scratch_.path() + "/home").c_str(), 0700);
        mkdir((scratch_.path() + "/home/.config").c_str(), 0700);
        folder_ = scratch_.path() + "/home/.config/column-summary";
        file_ = folder_ + "/settings.ini";
    }

    std::unique_ptr<BackgroundRun> startWindow() {
        RunOptions options;
        options.environment = x_->programEnvironment(scratch_.path());
        options.timeLimit = std::chrono::seconds(90);
        return std::make_unique<BackgroundRun>(std::vector<std::string>{"--edit-settings"},
                                               options);
    }

    std::string windowOf(BackgroundRun& run) {
        std::string window = x_->waitForWindow(kTitle, [&] { return run.running(); });
        if (window.empty()) ADD_FAILURE() << "no settings window appeared";
        return window;
    }

    // Keys to the window, focused first (there is no window manager), each after a moment so
    // that a window still taking in its contents loses none.
    void keys(const std::string& window, const std::vector<std::string>& names) {
        xdotool({"windowfocus", "--sync", window});
        settle();
        for (const std::string& name : names) {
            xdotool({"key", name});
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        settle();
    }

    void xdotool(const std::vector<std::string>& arguments) {
        RunResult done = x_->xdotool(arguments);
        EXPECT_TRUE(done.exited && done.status == 0)
            << "xdotool " << arguments.front() << ": " << describeRun(done);
    }

    static void settle() {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }

    TempDir scratch_;
    std::unique_ptr<XSession> x_;
    std::string folder_;
    std::string file_;
};

// The window opens on the first setting, sheet. "3" typed there, Tab to the switch after it
// (dimensions-anywhere) and Space to turn it on, then Return: both saved, every other line of
// the file, the comment and one the program does not know included, as it was.
TEST_F(SettingsWindow, ReturnSavesTheChangesAndKeepsTheOtherLines) {
    mkdir(folder_.c_str(), 0700);
    writeFileBytes(file_, "# our office\nunknown = 1\nlimits = 0.8,4\n");

    auto program = startWindow();
    const std::string window = windowOf(*program);
    if (!window.empty()) keys(window, {"3", "Tab", "space", "Return"});
    RunResult result = program->finish();

    EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(readFileBytes(file_),
              "# our office\nunknown = 1\nlimits = 0.8,4\nsheet = 3\ndimensions-anywhere = yes\n");
}

// A line no option reads is listed with a Remove button: Alt+R presses it, and Return saves
// the file without that line (the other lines as they were); Escape after pressing it keeps it.
TEST_F(SettingsWindow, AltRRemovesALineNoOptionReads) {
    const std::string before = "# our office\nfuture = 1\nlimits = 0.8,4\n";
    for (const char* last : {"Escape", "Return"}) {
        SCOPED_TRACE(last);
        mkdir(folder_.c_str(), 0700);
        writeFileBytes(file_, before);
        auto program = startWindow();
        const std::string window = windowOf(*program);
        if (!window.empty()) {
            // A moment between: GTK shows the button pressed for a while before it acts.
            keys(window, {"alt+r"});
            keys(window, {last});
        }
        RunResult result = program->finish();

        EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
        EXPECT_EQ(readFileBytes(file_),
                  std::string(last) == "Return" ? "# our office\nlimits = 0.8,4\n" : before);
    }
}

// Escape after a change leaves the file as it was, or absent with its folder when there was
// none.
TEST_F(SettingsWindow, EscapeLeavesTheFileAsItWas) {
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "a file" : "no file");
        if (present) {
            mkdir(folder_.c_str(), 0700);
            writeFileBytes(file_, "; as it was\r\nstrict = yes\r\n");
        }
        auto program = startWindow();
        const std::string window = windowOf(*program);
        if (!window.empty()) keys(window, {"2", "Tab", "space", "Escape"});
        RunResult result = program->finish();

        EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
        if (present) {
            EXPECT_EQ(readFileBytes(file_), "; as it was\r\nstrict = yes\r\n");
            remove(file_.c_str());
            rmdir(folder_.c_str());
        } else {
            EXPECT_EQ(folderListing(scratch_.path() + "/home/.config"), std::vector<std::string>{});
        }
    }
}

// Started as the desktop entry starts it (no WORKBOOK), a bad line of the file is shown in the
// error window, since that user has no terminal; the open dialog never comes, and closing the
// window ends the program with status 2.
TEST_F(SettingsWindow, ABadLineIsShownInTheErrorWindowBeforeTheDialog) {
    mkdir(folder_.c_str(), 0700);
    writeFileBytes(file_, "# our office\nlimits 0.8,4\n");
    RunOptions options;
    options.environment = x_->programEnvironment(scratch_.path());
    options.timeLimit = std::chrono::seconds(90);
    BackgroundRun program(std::vector<std::string>{"--no-open"}, options);

    const std::string window =
        x_->waitForWindow("^column-summary$", [&] { return program.running(); });
    EXPECT_FALSE(window.empty()) << "no error window appeared";
    if (!window.empty()) keys(window, {"Escape"});
    RunResult result = program.finish();

    EXPECT_TRUE(result.exited && result.status == 2) << describeRun(result);
    // The sanitizer's leak summary may follow: GTK's libraries keep memory to the end.
    const std::string expected = "column-summary: settings file \"" + file_ +
                                 "\" line 2: \"limits 0.8,4\" is not NAME = VALUE\n";
    EXPECT_EQ(result.standardError.substr(0, expected.size()), expected);
}

// No display: the window cannot be shown, and the program says so rather than do nothing.
TEST(SettingsWindowWithoutDisplay, SaysSoWithStatus1) {
    RunResult result = runColumnSummary({"--edit-settings"});
    EXPECT_TRUE(result.exited && result.status == 1) << describeRun(result);
    EXPECT_NE(result.standardError.find("column-summary: --edit-settings shows the settings "
                                        "window, and there is no display to show it on"),
              std::string::npos)
        << result.standardError;
}

// On a small laptop's screen, 1366 x 768, the whole window is on the screen, its OK button
// included (its rows scroll if they must), and Return there saves.
TEST(SettingsWindowSmallScreen, FitsA1366By768ScreenWithItsOkButton) {
#ifndef COLUMN_SUMMARY_HAVE_GTK
    GTEST_SKIP() << "built without GTK: the program has no settings window";
#endif
    std::string whyNot;
    std::unique_ptr<XSession> x = XSession::start(whyNot, "1366x768x24");
    if (!x) GTEST_SKIP() << whyNot;
    TempDir scratch;
    mkdir((scratch.path() + "/home").c_str(), 0700);
    RunOptions options;
    options.environment = x->programEnvironment(scratch.path());
    options.timeLimit = std::chrono::seconds(90);
    BackgroundRun run(std::vector<std::string>{"--edit-settings"}, options);
    const std::string window = x->waitForWindow(kTitle, [&] { return run.running(); });
    ASSERT_FALSE(window.empty()) << "no settings window appeared";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const XSession::Geometry at = x->geometryOf(window);
    EXPECT_GE(at.x, 0) << at.reported;
    EXPECT_GE(at.y, 0) << at.reported;
    EXPECT_LE(at.x + at.width, 1366) << at.reported;
    // OK is the last row of the window, at its bottom.
    EXPECT_LE(at.y + at.height, 768) << at.reported;
    x->xdotool({"windowfocus", "--sync", window});
    x->xdotool({"key", "Return"});
    RunResult result = run.finish();
    EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
}

}  // namespace
}  // namespace cs::test
