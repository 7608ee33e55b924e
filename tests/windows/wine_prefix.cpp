#include "windows/wine_prefix.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/x_session.h"
#include "support/paths.h"

extern char** environ;

namespace cs::test {
namespace {

// Debian's wine64 package keeps the loader and the server out of PATH; the wine package adds a
// `wine` wrapper there, which picks the loader itself.
std::string findWineProgram(const char* name) {
    const std::string packaged = std::string("/usr/lib/wine/") + name;
    if (access(packaged.c_str(), X_OK) == 0) return packaged;
    return findOnPath(name);
}

// The environment as runExecutable takes it, turned into the list posix_spawn takes.
std::vector<std::string> environmentWith(const Environment& changes) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
    for (const auto& [name, value] : changes) {
        const std::string prefix = name + "=";
        std::vector<std::string> kept;
        for (std::string& variable : variables) {
            if (variable.compare(0, prefix.size(), prefix) != 0)
                kept.push_back(std::move(variable));
        }
        if (value) kept.push_back(prefix + *value);
        variables = std::move(kept);
    }
    return variables;
}

// Starts `program` with `arguments`, the environment as runExecutable takes it and its
// standard streams as `actions` set them; its pid, or -1 when it cannot start.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments,
            const Environment& environment, const posix_spawn_file_actions_t& actions) {
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environmentWith(environment);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

struct Ended {
    bool exited = false;
    int status = -1;
    int signal = 0;
    bool timedOut = false;
};

// Runs `program` with its standard streams on files and waits for it alone, killing it after
// `limit`. Wine's own processes that a run starts (the server, the services, the desktop
// process) inherit those streams and may outlive the program by seconds: a pipe would keep the
// run going until they end.
Ended runOnFiles(const std::string& program, const std::vector<std::string>& arguments,
                 const Environment& environment, const std::string& input,
                 const std::string& output, const std::string& errors,
                 std::chrono::milliseconds limit) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    if (errors == output) {
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
    }
    const pid_t pid = spawn(program, arguments, environment, actions);
    posix_spawn_file_actions_destroy(&actions);
    Ended ended;
    if (pid < 0) return ended;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ended.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) {
        ended.exited = true;
        ended.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        ended.signal = WTERMSIG(status);
    }
    return ended;
}

// A run that only the log sees; its status, or -1 when it did not end by itself.
int runLogged(const std::string& program, const std::vector<std::string>& arguments,
              const Environment& environment, const std::string& log, std::chrono::seconds limit) {
    const Ended ended = runOnFiles(program, arguments, environment, "/dev/null", log, log, limit);
    return ended.exited ? ended.status : -1;
}

std::string lastLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (std::size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i) {
        out += lines[i] + "\n";
    }
    return out;
}

// The pids of the running processes of the prefix `folder`: those started with it as their
// WINEPREFIX, Wine's own included.
std::vector<int> processesOfPrefix(const std::string& folder) {
    const std::string marker = "WINEPREFIX=" + folder;
    std::vector<int> pids;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "environ", std::ios::binary);
        for (std::string variable; std::getline(in, variable, '\0');) {
            if (variable == marker) {
                pids.push_back(std::stoi(name));
                break;
            }
        }
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

// Waits until the prefix's processes have stayed the same for a second, or `limit` passes.
void waitUntilSettled(const std::string& folder, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<int> seen = processesOfPrefix(folder);
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<int> now = processesOfPrefix(folder);
        if (now != seen) {
            seen = std::move(now);
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since >= std::chrono::seconds(1)) {
            return;
        }
    }
}

}  // namespace

std::string WinePrefix::whyNoWine() {
    for (const char* program : {"wine64", "wineserver"}) {
        if (findWineProgram(program).empty()) {
            return std::string("Wine is not installed (no ") + program +
                   "; scripts/install-deps installs wine and wine64)";
        }
    }
    return "";
}

std::unique_ptr<WinePrefix> WinePrefix::make(const std::string& folder, const std::string& display,
                                             std::string& whyNot) {
    whyNot = whyNoWine();
    if (!whyNot.empty()) return nullptr;
    std::unique_ptr<WinePrefix> prefix(new WinePrefix);
    prefix->folder_ = folder + "/prefix";
    prefix->home_ = folder + "/home";
    prefix->display_ = display;
    prefix->wine_ = findWineProgram("wine64");
    prefix->server_ = findWineProgram("wineserver");
    mkdir(prefix->folder_.c_str(), 0700);
    mkdir(prefix->home_.c_str(), 0700);
    prefix->scratch_ = folder;
    const std::string log = folder + "/wine.log";
    const Environment environment = prefix->withWineEnvironment({}).environment;

    // The server first and for good (-p), then the prefix's first start, which makes drive C:
    // and the registry and starts the services. The display is set from the start: a prefix
    // made without one keeps no window driver.
    if (runLogged(prefix->server_, {"-p"}, environment, log, std::chrono::seconds(60)) != 0) {
        whyNot = "wineserver did not start:\n" + lastLines(log);
        return nullptr;
    }
    prefix->serverStarted_ = true;
    // Its status says nothing: without 32-bit Wine it fails to start syswow64's rundll32, which
    // 64-bit programs never need.
    runLogged(prefix->wine_, {"wineboot", "-i"}, environment, log, std::chrono::seconds(300));
    // (The registry is in the server until it saves it, so only drive C: tells.)
    if (access((prefix->folder_ + "/drive_c/windows/system32/kernel32.dll").c_str(), R_OK) != 0) {
        whyNot = "wineboot could not make a Wine prefix:\n" + lastLines(log);
        return nullptr;
    }
    // A program that waits on its standard input for the prefix's lifetime, so that its
    // session (the desktop process, the driver hosts that the services start for it) starts
    // once, here, and does not end and start again with each run. Every Wine process whose
    // locale differs from the one in HKCU\Control Panel\International rewrites that key's
    // values for its own locale as it starts, and the services' programs have the C.UTF-8 of
    // this first start: a driver host started for a run's new session would put back "." as
    // the decimal separator while that run, in de_DE, is about to read it. With the session
    // held, only the run itself rewrites the key, before its program reads it, as a Windows
    // user's regional setting is there before any program starts.
    int input[2];
    if (pipe2(input, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const pid_t pid = spawn(prefix->wine_, {"cmd", "/q", "/k"}, environment, actions);
        posix_spawn_file_actions_destroy(&actions);
        if (pid > 0) {
            prefix->sessionHolder_ = pid;
            prefix->sessionHolderInput_ = input[1];
        } else {
            close(input[1]);
        }
        close(input[0]);
    }
    // The services that wineboot started go on starting programs after it returns, and the
    // held session starts its own: the runs begin once they all have.
    waitUntilSettled(prefix->folder_, std::chrono::seconds(30));
    return prefix;
}

WinePrefix::~WinePrefix() {
    if (!serverStarted_) return;
    const Environment environment = withWineEnvironment({}).environment;
    const std::string log = scratch_ + "/wine.log";
    // -k ends the prefix's programs and its server; -w returns once the server is gone, so
    // that the prefix's folder can be removed.
    if (sessionHolderInput_ >= 0) close(sessionHolderInput_);
    runLogged(server_, {"-k"}, environment, log, std::chrono::seconds(60));
    runLogged(server_, {"-w"}, environment, log, std::chrono::seconds(60));
    // -k ended the session's holder too; reaped here, and ended for good if it lingers.
    if (sessionHolder_ > 0 && waitpid(sessionHolder_, nullptr, WNOHANG) == 0) {
        kill(sessionHolder_, SIGKILL);
        waitpid(sessionHolder_, nullptr, 0);
    }
}

std::string WinePrefix::windowsPath(const std::string& linuxPath) {
    std::string path = "Z:" + linuxPath;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

RunOptions WinePrefix::withWineEnvironment(RunOptions options) const {
    // Quiet (no debug channels; no offer to install Mono or Gecko; no menu entries or file
    // associations written to the desktop), on our display, with its own home, and in English
    // unless the test asks for another locale. The locale must be one the system has for file
    // names outside ASCII to reach Windows programs intact: Wine takes the character set of
    // names and arguments from it (and falls back to ASCII for one the system lacks), though
    // it takes the Windows locale from the name alone.
    Environment wine = {{"WINEPREFIX", folder_},
                        {"WINEDEBUG", "-all"},
                        {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},
                        {"WINEARCH", std::nullopt},
                        {"WINESERVER", server_},
                        {"DISPLAY", display_},
                        {"WAYLAND_DISPLAY", std::nullopt},
                        {"HOME", home_},
                        {"XDG_CONFIG_HOME", home_ + "/.config"},
                        {"XDG_DATA_HOME", home_ + "/.local/share"},
                        {"XDG_CACHE_HOME", home_ + "/.cache"},
                        {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                        {"LANGUAGE", std::nullopt},
                        {"LANG", "C.UTF-8"},
                        {"LC_ALL", "C.UTF-8"}};
    wine.insert(wine.end(), options.environment.begin(), options.environment.end());
    options.environment = std::move(wine);
    return options;
}

RunResult WinePrefix::runWine(const std::vector<std::string>& arguments, RunOptions options) const {
    options = withWineEnvironment(std::move(options));
    // Files of this run's own: runs may overlap (a dialog's program and the reader of its box).
    std::string streams = scratch_ + "/run-XXXXXX";
    if (mkdtemp(streams.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    writeFileBytes(streams + "/in", options.standardInput);
    const Ended ended = runOnFiles(wine_, arguments, options.environment, streams + "/in",
                                   streams + "/out", streams + "/err", options.timeLimit);
    RunResult result;
    result.exited = ended.exited;
    result.status = ended.status;
    result.signal = ended.signal;
    result.timedOut = ended.timedOut;
    result.standardOutput = readFileBytes(streams + "/out");
    result.standardError = readFileBytes(streams + "/err");
    std::error_code ignored;
    std::filesystem::remove_all(streams, ignored);
    return result;
}

RunResult WinePrefix::run(const std::string& program, const std::vector<std::string>& arguments,
                          RunOptions options) const {
    std::vector<std::string> line = {program};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return runWine(line, std::move(options));
}

RunResult WinePrefix::runWithoutConsole(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        RunOptions options) const {
    // start.exe opens the program through the shell, as Explorer does, so that it inherits
    // neither a console nor standard streams; /wait gives back its status.
    std::vector<std::string> line = {"start", "/wait", "/unix", program};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return runWine(line, std::move(options));
}

std::string WinePrefix::roamingAppDataFolder() const {
    auto firstLine = [](const std::string& text) {
        return text.substr(0, text.find_first_of("\r\n"));
    };
    const std::string windows =
        firstLine(runWine({"cmd", "/c", "echo", "%APPDATA%"}, {}).standardOutput);
    if (windows.empty() || windows[0] == '%') return "";
    return firstLine(runWine({"winepath", "-u", windows}, {}).standardOutput);
}

bool WinePrefix::setRegistryText(const std::string& key, const std::string& name,
                                 const std::string& data, std::string& problem) const {
    std::vector<std::string> line = {"reg", "add", key};
    if (name.empty()) {
        line.push_back("/ve");
    } else {
        line.insert(line.end(), {"/v", name});
    }
    line.insert(line.end(), {"/t", "REG_SZ", "/d", data, "/f"});
    RunResult done = runWine(line, {});
    if (done.exited && done.status == 0) return true;
    problem = describeRun(done);
    return false;
}

}  // namespace cs::test
