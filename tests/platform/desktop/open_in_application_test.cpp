// Showing the result: the built program opens the saved workbook in the default application
// for its type, found through GIO's registry of desktop entries. The registry is a temporary
// one: a stub application's desktop entry in XDG_DATA_HOME and a mimeapps.list in
// XDG_CONFIG_HOME that makes it the default for .xlsx; the system's applications are kept out
// by pointing XDG_DATA_DIRS at a folder that holds only the MIME database.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "support/program_run.h"

namespace cs::test {
namespace {

constexpr const char* kXlsxType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// Only named: the program opens the result only when a desktop is present, and nothing in these
// runs connects to it (the stub application is a script).
constexpr const char* kSomeDisplay = ":99";

std::string oneLine(const std::string& text) {
    if (text.empty() || text.back() != '\n') return "(not one line) " + text;
    std::string line = text.substr(0, text.size() - 1);
    if (line.find('\n') != std::string::npos) return "(more than one line) " + text;
    return line;
}

class OpenInApplication : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* folder :
             {"data/applications", "config", "home", "system", "sysconfig", "work"}) {
            std::filesystem::create_directories(root_.file(folder));
        }
        // Content types come from the system's MIME database, as they do for a user.
        std::filesystem::create_directory_symlink("/usr/share/mime", root_.file("system/mime"));
        input_ = root_.file("work/columns.xlsx");
        ExportTable table;
        table.elements = {{"Story1", "C1", "300X600", {100, 250, 180}}};
        writeFixture(input_, exportWorkbook(table));
    }

    // A stub application that writes the arguments it was started with to `received`, and
    // writes to its standard streams too, which must not reach the program's output.
    void registerStub() {
        const std::string stub = root_.file("stub");
        writeFileBytes(stub,
                       "#!/bin/sh\n"
                       "echo stub output\n"
                       "echo stub error >&2\n"
                       "printf '%s\\n' \"$@\" > '" +
                           root_.file("received.part") +
                           "'\n"
                           "mv '" +
                           root_.file("received.part") + "' '" + received() + "'\n");
        chmod(stub.c_str(), 0755);
        writeFileBytes(root_.file("data/applications/column-summary-test-stub.desktop"),
                       "[Desktop Entry]\nType=Application\nName=Stub spreadsheet\nExec=" + stub +
                           " %f\nMimeType=" + kXlsxType + ";\n");
        writeFileBytes(root_.file("config/mimeapps.list"),
                       std::string("[Default Applications]\n") + kXlsxType +
                           "=column-summary-test-stub.desktop\n");
    }

    RunResult run(std::vector<std::string> arguments, bool withDisplay) {
        RunOptions options;
        options.environment = {{"XDG_DATA_HOME", root_.file("data")},
                               {"XDG_CONFIG_HOME", root_.file("config")},
                               {"XDG_DATA_DIRS", root_.file("system")},
                               {"XDG_CONFIG_DIRS", root_.file("sysconfig")},
                               {"HOME", root_.file("home")},
                               {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                               {"LC_ALL", "C"}};
        if (withDisplay) options.environment.push_back({"DISPLAY", kSomeDisplay});
        return runColumnSummary(arguments, options);
    }

    std::string received() const { return root_.file("received"); }

    // The stub is started in the background and may still be writing when the program ends.
    std::string waitForReceived() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(received())) {
            if (std::chrono::steady_clock::now() > deadline) return "(the stub was not started)";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return readFileBytes(received());
    }

    std::string output() const { return root_.file("work/columns-summary.xlsx"); }

    TempDir root_;
    std::string input_;
};

TEST_F(OpenInApplication, TheDefaultApplicationReceivesTheSavedPath) {
    registerStub();
    RunResult result = run({input_}, true);

    ASSERT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(oneLine(result.standardOutput), output());
    EXPECT_EQ(waitForReceived(), output() + "\n");
    EXPECT_EQ(result.standardError.find("not opened"), std::string::npos) << result.standardError;
    EXPECT_EQ(result.standardError.find("stub"), std::string::npos) << result.standardError;
}

// With nothing to open it, the result is still saved and its path printed; the program says
// why it was not shown in one line and succeeds.
TEST_F(OpenInApplication, WhenNothingCanOpenTheResultTheRunStillSucceeds) {
    struct Case {
        const char* name;
        bool withDisplay;
        const char* reason;
    };
    const Case cases[] = {
        {"no application registered", true, "No application is registered as handling this file"},
        {"no desktop", false, "there is no desktop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(output());
        RunResult result = run({input_}, c.withDisplay);

        EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
        EXPECT_EQ(oneLine(result.standardOutput), output());
        EXPECT_TRUE(std::filesystem::exists(output()));
        std::string line = oneLine(result.standardError);
        EXPECT_EQ(line.rfind("column-summary: ", 0), 0u) << line;
        EXPECT_NE(line.find(output()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

// --no-open does not even ask: with no application registered, asking would have said so.
TEST_F(OpenInApplication, NoOpenSkipsShowingTheResult) {
    RunResult result = run({"--no-open", input_}, true);

    EXPECT_TRUE(result.exited && result.status == 0) << describeRun(result);
    EXPECT_EQ(oneLine(result.standardOutput), output());
    EXPECT_EQ(result.standardError, "");
}

}  // namespace
}  // namespace cs::test
