#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cs::test {

// A folder that does not exist: no settings file.
inline constexpr const char* kNoSettingsFolder = "/nonexistent/column-summary-tests";

struct RunOptions {
    // Written to the program's standard input, which is then closed (an empty text is an
    // immediate end of input).
    std::string standardInput;
    // Changes to the inherited environment, applied in order: a value sets the variable, no
    // value removes it. DISPLAY and WAYLAND_DISPLAY are always removed first, so that a test
    // run from a desktop session never opens a window; set them here to ask for one. And
    // XDG_CONFIG_HOME is kNoSettingsFolder, so that the settings file of the user running the
    // tests is never read; set it here to give the program a settings file.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    // Empty: the test's own working folder.
    std::string workingDirectory;
    // The program is killed when it has not ended by then (sanitizer builds are slow, so
    // this is generous; it only stops a hang from stalling the whole test run).
    std::chrono::milliseconds timeLimit{120000};
    // The largest file the program may write (RLIMIT_FSIZE), to make a full disk; a write past
    // it fails with EFBIG (or kills a program that does not ignore SIGXFSZ).
    std::optional<unsigned long long> fileSizeLimit;
};

struct RunResult {
    bool exited = false;  // ended through exit(); `status` is valid
    int status = -1;
    int signal = 0;  // the signal that ended it, when it did not exit
    bool timedOut = false;
    std::string standardOutput;
    std::string standardError;
};

// Runs `executable` with `arguments` (argv[1]...) directly, without a shell, and waits for it.
// Throws std::runtime_error when it cannot be started.
RunResult runExecutable(const std::string& executable, const std::vector<std::string>& arguments,
                        const RunOptions& options = {});

// Runs the built column-summary program.
RunResult runColumnSummary(const std::vector<std::string>& arguments,
                           const RunOptions& options = {});

// A one-line account of a run for assertion messages: status, signal and both outputs.
std::string describeRun(const RunResult& result);

}  // namespace cs::test
