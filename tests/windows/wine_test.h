#pragma once

// The setting of every test of the Windows build: the programs that scripts/build-windows made,
// run under Wine in a prefix of the test's own, on an X server of the test's own (Xvfb), where
// xdotool works their windows as a person would.
//
// A test skips, saying why, when Wine, the programs or the X tools are missing; with
// COLUMN_SUMMARY_WINDOWS_TESTS_REQUIRED=1 (scripts/test-windows sets it) it fails instead, so
// that CI cannot pass on tests that did not run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/x_session.h"
#include "support/paths.h"
#include "support/program_run.h"
#include "windows/wine_prefix.h"

namespace cs::test {

// The console program, for cmd, PowerShell and scripts.
inline std::string windowsConsoleProgram() {
    return COLUMN_SUMMARY_WINDOWS_BUILD "/column-summary.exe";
}

// The program without a console, for the Start menu, Send To and drops.
inline std::string windowsDesktopProgram() {
    return COLUMN_SUMMARY_WINDOWS_BUILD "/column-summaryw.exe";
}

// A small Windows program of tests/windows/tools.
inline std::string windowsTool(const std::string& name) {
    return COLUMN_SUMMARY_WINDOWS_TOOLS "/" + name + ".exe";
}

// Windows line ends as Linux ones, so that outputs of both builds compare.
inline std::string withLinuxLineEnds(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// The lines of a Windows program's standard error that the program wrote: Wine's loader adds
// its own lines beginning "wine: " (such as a drive it cannot read the label of).
inline std::string withoutWineNotes(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    const std::string lines = withLinuxLineEnds(text);
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        end = end == std::string::npos ? lines.size() : end + 1;
        if (lines.compare(start, 6, "wine: ") != 0) out += lines.substr(start, end - start);
        start = end;
    }
    return out;
}

class WineTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string whyNot = WinePrefix::whyNoWine();
        for (const std::string& program : {windowsConsoleProgram(), windowsDesktopProgram()}) {
            if (whyNot.empty() && access(program.c_str(), R_OK) != 0) {
                whyNot = "no " + program + ": scripts/build-windows makes it";
            }
        }
        for (const char* tool : {"hold_open", "open_stub", "message_box_text"}) {
            if (whyNot.empty() && access(windowsTool(tool).c_str(), R_OK) != 0) {
                whyNot = "no " + windowsTool(tool) +
                         ": the test tools are built with x86_64-w64-mingw32-g++-posix (scripts/"
                         "install-deps installs it), which CMake did not find";
            }
        }
        if (whyNot.empty()) x_ = XSession::start(whyNot, screen_);
        if (whyNot.empty() && !workArea_.empty() && !x_->setWorkArea(workArea_)) {
            whyNot =
                "the screen's work area cannot be set: xprop is not installed "
                "(scripts/install-deps installs it)";
        }
        if (whyNot.empty() && windowManager_) x_->startWindowManager(whyNot);
        if (whyNot.empty()) wine_ = WinePrefix::make(scratch_.path(), x_->display(), whyNot);
        if (whyNot.empty()) return;
        const char* required = std::getenv("COLUMN_SUMMARY_WINDOWS_TESTS_REQUIRED");
        if (required != nullptr && std::string(required) == "1") {
            FAIL() << whyNot << " (COLUMN_SUMMARY_WINDOWS_TESTS_REQUIRED is set)";
        }
        GTEST_SKIP() << whyNot;
    }

    // The Linux path as the Windows programs see it.
    static std::string onWindows(const std::string& linuxPath) {
        return WinePrefix::windowsPath(linuxPath);
    }

    // Runs column-summary.exe as from cmd, never opening the result.
    RunResult summariseOnWindows(std::vector<std::string> arguments, RunOptions options = {}) {
        arguments.insert(arguments.begin(), "--no-open");
        return wine_->run(windowsConsoleProgram(), arguments, std::move(options));
    }

    // Starts `run` in the background, for a test that works its windows meanwhile.
    static std::unique_ptr<BackgroundRun> inBackground(std::function<RunResult()> run) {
        return std::make_unique<BackgroundRun>(std::move(run));
    }

    // Waits for a shown window titled exactly `title` while `run` goes on; a failure when it
    // ends without showing one.
    std::string windowOf(BackgroundRun& run, const std::string& title) {
        std::string window = x_->waitForWindow("^" + title + "$", [&] { return run.running(); });
        if (window.empty()) ADD_FAILURE() << "no window \"" << title << "\" appeared";
        return window;
    }

    // Sends keys (xdotool's names, such as "Return") to a window, focused first: there is no
    // window manager to focus it. A moment is left for a window that was just mapped to take
    // in its contents, and after the keys for the program to act on them.
    void sendKeys(const std::string& window, const std::vector<std::string>& keys) {
        xdotool({"windowfocus", "--sync", window});
        settle();
        std::vector<std::string> arguments = {"key", "--delay", "50"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        xdotool(arguments);
        settle();
    }

    // Types `text` into the focused control of a window, as a person at the keyboard would.
    void typeText(const std::string& window, const std::string& text) {
        xdotool({"windowfocus", "--sync", window});
        settle();
        xdotool({"type", "--delay", "40", text});
        settle();
    }

    void xdotool(const std::vector<std::string>& arguments) {
        RunResult done = x_->xdotool(arguments);
        EXPECT_TRUE(done.exited && done.status == 0)
            << "xdotool " << arguments.front() << ": " << describeRun(done);
    }

    static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

    // What the message box titled `title` shows, read by message_box_text.exe: "icon: error",
    // a "button: " line per button, "text: " and the message.
    std::string messageBoxContents(const std::string& title) {
        RunResult read = wine_->run(windowsTool("message_box_text"), {title});
        EXPECT_TRUE(read.exited && read.status == 0) << describeRun(read);
        return read.standardOutput;
    }

    // Registers open_stub.exe for .xlsx files, as installing a spreadsheet application does:
    // .xlsx names a program id whose shell\open\command starts the stub with the record file
    // and the file opened ("%1"). In HKEY_CLASSES_ROOT itself: Windows merges a user's own
    // HKCU\Software\Classes into it, Wine 8 does not.
    void registerStubApplication(const std::string& record) {
        const std::string classes = "HKCR\\";
        const std::string command =
            "\"" + onWindows(windowsTool("open_stub")) + "\" \"" + onWindows(record) + "\" \"%1\"";
        std::string problem;
        EXPECT_TRUE(
            wine_->setRegistryText(classes + ".xlsx", "", "ColumnSummaryTest.Workbook", problem) &&
            wine_->setRegistryText(classes + "ColumnSummaryTest.Workbook\\shell\\open\\command", "",
                                   command, problem))
            << problem;
    }

    // The text of the file at `path` once it holds `lines` lines, or what it holds after a
    // minute: a program the shell started runs on its own time.
    static std::string waitForLines(const std::string& path, std::size_t lines) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            std::string text;
            if (access(path.c_str(), R_OK) == 0) text = readFileBytes(path);
            if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines ||
                std::chrono::steady_clock::now() > deadline) {
                return text;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // The X screen the Windows programs are shown on (WIDTHxHEIGHTxDEPTH), for a test's
    // fixture to make smaller in its constructor.
    std::string screen_ = "1280x1024x24";
    // The part of it left to windows (x, y, width, height), as a taskbar leaves it; empty: all.
    std::vector<int> workArea_;
    // Whether a window manager runs on it, started before Wine, as on a desktop.
    bool windowManager_ = false;
    // Declared first so that it goes last: the prefix lives in it.
    TempDir scratch_;
    std::unique_ptr<XSession> x_;
    std::unique_ptr<WinePrefix> wine_;
    TempDir folder_;  // the workbooks
};

}  // namespace cs::test
