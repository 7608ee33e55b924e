#pragma once

// Real windows for the desktop tests: an X server of the test's own (Xvfb, on a display it
// picks itself), xdotool to work the program's windows as a person would, and xclip to hand
// the program a path to paste and to read what it copied.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/program_run.h"

extern char** environ;

namespace cs::test {

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The full path of the program `name` in PATH, or the empty text.
inline std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// The program running in the background while the test works its windows. Its own time limit
// (RunOptions) bounds every wait on it.
class BackgroundRun {
  public:
    BackgroundRun(std::vector<std::string> arguments, RunOptions options)
        : BackgroundRun([arguments, options] { return runColumnSummary(arguments, options); }) {}
    // Any run, such as a Windows program's under Wine.
    explicit BackgroundRun(std::function<RunResult()> run)
        : result_(std::async(std::launch::async, std::move(run))) {}

    bool running() const {
        return result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }
    RunResult finish() { return result_.get(); }

  private:
    std::future<RunResult> result_;
};

class XSession {
  public:
    // Starts Xvfb with a screen of `screen` (WIDTHxHEIGHTxDEPTH), or says in `whyNot` why
    // there can be no X server here.
    static std::unique_ptr<XSession> start(std::string& whyNot,
                                           const std::string& screen = "1280x1024x24") {
        std::unique_ptr<XSession> session(new XSession);
        const std::string server = findOnPath("Xvfb");
        session->xdotool_ = findOnPath("xdotool");
        session->xclip_ = findOnPath("xclip");
        for (const auto& [tool, found] :
             {std::pair<const char*, const std::string&>{"Xvfb", server},
              {"xdotool", session->xdotool_},
              {"xclip", session->xclip_}}) {
            if (found.empty()) {
                whyNot = std::string("no X server for the window tests: ") + tool +
                         " is not installed (scripts/install-deps installs it)";
                return nullptr;
            }
        }
        if (!session->startServer(server, screen)) {
            whyNot = "no X server for the window tests: Xvfb did not start";
            return nullptr;
        }
        return session;
    }

    ~XSession() {
        end(windowManager_);
        end(server_);
    }

    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display() const { return display_; }

    // What a GTK program needs to show its windows on this display and nowhere else: the X11
    // backend, no accessibility bus, portal or session bus (GTK needs none), settings kept in
    // memory, a home and runtime folder under `scratch`, messages in English, and the leak
    // suppressions for the libraries GTK brings.
    Environment programEnvironment(const std::string& scratch) const {
        const std::string home = scratch + "/home";
        const std::string runtime = scratch + "/runtime";
        mkdir(home.c_str(), 0700);
        mkdir(runtime.c_str(), 0700);
        Environment environment = {{"DISPLAY", display_},
                                   {"GDK_BACKEND", "x11"},
                                   {"NO_AT_BRIDGE", "1"},
                                   {"GTK_USE_PORTAL", "0"},
                                   {"GSETTINGS_BACKEND", "memory"},
                                   {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                                   {"HOME", home},
                                   {"XDG_RUNTIME_DIR", runtime},
                                   {"XDG_CONFIG_HOME", home + "/.config"},
                                   {"XDG_DATA_HOME", home + "/.local/share"},
                                   {"XDG_CACHE_HOME", home + "/.cache"},
                                   {"LANGUAGE", std::nullopt},
                                   {"LC_ALL", "C.UTF-8"}};
        // ctest sets this; the test binary run by hand needs it too.
        if (std::getenv("LSAN_OPTIONS") == nullptr) {
            environment.push_back(
                {"LSAN_OPTIONS", "suppressions=" COLUMN_SUMMARY_SOURCE_DIR "/tests/lsan.supp"});
        }
        return environment;
    }

    // Leaves `area` (x, y, width, height in pixels) of the screen to windows, as a desktop's
    // taskbar does: _NET_WORKAREA on the root window, set with xprop, which the programs started
    // after it read (Wine for the work area of Windows programs). False when it cannot be set.
    bool setWorkArea(const std::vector<int>& area) const {
        const std::string xprop = findOnPath("xprop");
        if (xprop.empty() || area.size() != 4) return false;
        std::string value;
        for (int number : area) value += (value.empty() ? "" : ", ") + std::to_string(number);
        RunResult set = runExecutable(
            xprop, {"-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", value},
            toolOptions());
        return set.exited && set.status == 0;
    }

    // Starts a window manager on this display (openbox, with its defaults), as a desktop has
    // one: it decides which window is active and keeps a window that maps later from taking
    // the focus unless it asks as the standards say. Returns once it manages the screen; false,
    // with why in `whyNot`, when it cannot be had.
    bool startWindowManager(std::string& whyNot) {
        const std::string openbox = findOnPath("openbox");
        const std::string xprop = findOnPath("xprop");
        if (openbox.empty() || xprop.empty()) {
            whyNot = std::string("no window manager for the test: ") +
                     (openbox.empty() ? "openbox" : "xprop") +
                     " is not installed (scripts/install-deps installs it)";
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {openbox, "--sm-disable"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string displayVariable = "DISPLAY=" + display_;
        std::vector<char*> envp = {const_cast<char*>(displayVariable.c_str()), nullptr};
        const int spawned = posix_spawn(&windowManager_, openbox.c_str(), &actions, nullptr,
                                        argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            windowManager_ = -1;
            whyNot = "openbox did not start";
            return false;
        }
        // A window manager that follows the standards names itself on the root window.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            RunResult check =
                runExecutable(xprop, {"-root", "_NET_SUPPORTING_WM_CHECK"}, toolOptions());
            if (check.exited && check.status == 0 &&
                check.standardOutput.find("window id") != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        whyNot = "openbox did not take the screen";
        return false;
    }

    // The id of the window the window manager holds active, in xdotool's decimal form, or the
    // empty text when none is.
    std::string activeWindow() const {
        RunResult active = xdotool({"getactivewindow"});
        if (!active.exited || active.status != 0) return "";
        return active.standardOutput.substr(0, active.standardOutput.find('\n'));
    }

    // Runs xdotool on this display.
    RunResult xdotool(const std::vector<std::string>& arguments) const {
        return runExecutable(xdotool_, arguments, toolOptions());
    }

    // Where a window is on the screen and its size, in pixels, as xdotool reports them; a
    // position of -1 when it reports none.
    struct Geometry {
        int x = -1, y = -1, width = 0, height = 0;
        std::string reported;  // xdotool's own lines, for a failure's message
    };
    Geometry geometryOf(const std::string& window) const {
        Geometry geometry;
        geometry.reported = xdotool({"getwindowgeometry", "--shell", window}).standardOutput;
        for (const char* line = geometry.reported.c_str(); *line != '\0';) {
            std::sscanf(line, "X=%d", &geometry.x);
            std::sscanf(line, "Y=%d", &geometry.y);
            std::sscanf(line, "WIDTH=%d", &geometry.width);
            std::sscanf(line, "HEIGHT=%d", &geometry.height);
            const char* next = std::strchr(line, '\n');
            if (next == nullptr) break;
            line = next + 1;
        }
        return geometry;
    }

    // The id of a visible window whose title matches `titlePattern` (a regular expression), once
    // it is shown; the empty text when `stillWaiting` says to give up first (the program ended).
    std::string waitForWindow(const std::string& titlePattern,
                              const std::function<bool()>& stillWaiting) const {
        for (;;) {
            RunResult found = xdotool({"search", "--onlyvisible", "--name", titlePattern});
            if (found.exited && found.status == 0 && !found.standardOutput.empty()) {
                return found.standardOutput.substr(0, found.standardOutput.find('\n'));
            }
            if (!stillWaiting()) return "";
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // Puts `text` on the clipboard, as copying it in another program would. xclip keeps
    // serving it in the background until another program takes the clipboard or the server
    // ends; its output goes to /dev/null, since a pipe it held open would never end.
    bool setClipboardText(const std::string& text) const {
        int input[2];
        if (pipe2(input, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {xclip_, "-i", "-selection", "clipboard"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string displayVariable = "DISPLAY=" + display_;
        std::vector<char*> envp = {const_cast<char*>(displayVariable.c_str()), nullptr};
        pid_t pid = -1;
        int spawned =
            posix_spawn(&pid, xclip_.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        bool written = spawned == 0 && write(input[1], text.data(), text.size()) ==
                                           static_cast<ssize_t>(text.size());
        close(input[1]);
        int status = 0;
        // xclip returns once it has taken the clipboard, leaving a child to serve it.
        if (spawned == 0) waitpid(pid, &status, 0);
        return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The text on the clipboard, as a paste into another program would get it.
    std::string clipboardText() const {
        return runExecutable(xclip_, {"-o", "-selection", "clipboard"}, toolOptions())
            .standardOutput;
    }

  private:
    XSession() = default;

    RunOptions toolOptions() const {
        RunOptions options;
        options.environment = {{"DISPLAY", display_}};
        options.timeLimit = std::chrono::seconds(60);
        return options;
    }

    // Xvfb writes the display number it took to descriptor 3 (-displayfd) once it accepts
    // connections, so no display number is guessed and none is waited for by trial.
    bool startServer(const std::string& server, const std::string& screen) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return false;
        // Kept above 3, so that the dup2 onto 3 below always clears close-on-exec.
        int writeEnd = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
        close(ends[1]);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, writeEnd, 3);
        std::vector<std::string> args = {server, "-displayfd", "3",   "-screen", "0",
                                         screen, "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int spawned =
            posix_spawn(&server_, server.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(writeEnd);
        if (spawned != 0) {
            server_ = -1;
            close(ends[0]);
            return false;
        }

        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (number.find('\n') == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable = {ends[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char buffer[32];
            ssize_t n = read(ends[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<std::size_t>(n));
        }
        close(ends[0]);
        if (number.empty() || number.find('\n') == std::string::npos) return false;
        display_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }

    // Ends a process this session started, at once if asked to end and it does not.
    static void end(pid_t& process) {
        if (process <= 0) return;
        kill(process, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (waitpid(process, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(process, SIGKILL);
                waitpid(process, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        process = -1;
    }

    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
    std::string xdotool_;
    std::string xclip_;
};

}  // namespace cs::test
