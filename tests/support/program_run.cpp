/*
 * Runs a program as a child process, feeds its standard input and collects both of its outputs.
 * Three pipes are joined to the child at spawn; one poll loop then writes and reads whichever of
 * them is ready until all are finished or the deadline passes, and the child is reaped last to
 * learn how it ended. The single loop matters: writing all input before reading could leave parent
 * and child each waiting on a full pipe.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

extern char** environ;

namespace cs::test {
namespace {

// Closes the descriptors it holds when it goes, so that every way out of a run leaves none open.
class Pipe {
  public:
    // Close-on-exec keeps these descriptors out of the child, which gets only the dup2 copies.
    // Otherwise it would inherit the write end of its own input and never see the end of it.
    Pipe() {
        if (pipe2(ends_, O_CLOEXEC) != 0) {
            throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
        }
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int read() const { return ends_[0]; }
    int write() const { return ends_[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

  private:
    // The -1 marks an end as closed, so the destructor does not close a number that the system may
    // have given to another file since.
    void closeEnd(int which) {
        if (ends_[which] >= 0) ::close(ends_[which]);
        ends_[which] = -1;
    }
    int ends_[2] = {-1, -1};
};

std::vector<std::string> childEnvironment(const RunOptions& options) {
    // The caller's changes come after these three, so for the same name the caller wins: DISPLAY
    // is first removed, then set again if the options give it a value.
    std::vector<std::pair<std::string, std::optional<std::string>>> changes = {
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"XDG_CONFIG_HOME", kNoSettingsFolder}};
    changes.insert(changes.end(), options.environment.begin(), options.environment.end());

    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
    for (const auto& change : changes) {
        // The equals sign is part of the prefix, so a change to DISPLAY leaves a variable such as
        // DISPLAY_MODE alone.
        const std::string prefix = change.first + "=";
        std::vector<std::string> kept;
        for (std::string& variable : variables) {
            if (variable.compare(0, prefix.size(), prefix) != 0)
                kept.push_back(std::move(variable));
        }
        if (change.second) kept.push_back(prefix + *change.second);
        variables = std::move(kept);
    }
    return variables;
}

// The result points into the given strings, which must stay alive and unchanged while it is used.
// The closing null is how the spawn call finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Writes what the pipe takes now. SIGPIPE is blocked around the write and a pending one taken
// back, so a program that ends without reading its input cannot kill the test process.
bool writeSome(int fd, const std::string& data, std::size_t& written) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    // Saved at once, because the signal calls below may change errno.
    int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec zero{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (n > 0) written += static_cast<std::size_t>(n);
    if (n < 0 && error != EAGAIN && error != EINTR) return false;  // the reader is gone
    // False means either that all is written or that nobody reads any more; the caller closes the
    // pipe in both cases.
    return written < data.size();
}

// Appends what can be read now; false at end of file.
bool readSome(int fd, std::string& out) {
    char buffer[65536];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        out.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    // A read of zero bytes is end of file. Errors other than a retry are treated the same way.
    return n < 0 && (errno == EAGAIN || errno == EINTR);
}

}  // namespace

RunResult runExecutable(const std::string& executable, const std::vector<std::string>& arguments,
                        const RunOptions& options) {
    Pipe input, output, errors;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.write(), STDERR_FILENO);
    if (!options.workingDirectory.empty()) {
        // The folder changes before the program is loaded, so a relative executable path is looked
        // up from there.
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
    }

    // The child starts with default signal handling and no blocked signals, whatever the test
    // process has set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> argvStrings{executable};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers(argvStrings);
    std::vector<std::string> envStrings = childEnvironment(options);
    std::vector<char*> envp = pointers(envStrings);

    // posix_spawn has no resource limits of its own; the child inherits the test process's,
    // so the soft file-size limit is lowered only across the spawn (nothing is written in that
    // time) and the hard one, which could not be raised again, is left alone.
    rlimit previousLimit{};
    if (options.fileSizeLimit) {
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        rlimit lowered = previousLimit;
        // A soft limit above the hard one would be refused, so the request is capped at the hard
        // limit.
        lowered.rlim_cur = std::min<rlim_t>(*options.fileSizeLimit, previousLimit.rlim_max);
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    pid_t pid = 0;
    int spawned =
        posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv.data(), envp.data());
    if (options.fileSizeLimit) setrlimit(RLIMIT_FSIZE, &previousLimit);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number itself instead of setting errno.
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + executable + ": " + std::strerror(spawned));
    }
    // The parent must drop its copies of the child's ends. While it held a write end of an output
    // pipe, reading that pipe would never reach end of file.
    input.closeRead();
    output.closeWrite();
    errors.closeWrite();
    setNonBlocking(input.write());
    setNonBlocking(output.read());
    setNonBlocking(errors.read());

    RunResult result;
    std::size_t written = 0;
    bool inputOpen = true, outputOpen = true, errorsOpen = true;
    if (options.standardInput.empty()) {
        input.closeWrite();
        inputOpen = false;
    }
    const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
    while (inputOpen || outputOpen || errorsOpen) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // The output gathered so far is kept, and the wait below still reaps the killed child.
            kill(pid, SIGKILL);
            result.timedOut = true;
            break;
        }
        pollfd fds[3];
        nfds_t count = 0;
        // Only open pipes are polled, so their places shift; -1 means not polled this round. With
        // the input closed, output takes slot 0 and errors slot 1.
        int inputSlot = -1, outputSlot = -1, errorsSlot = -1;
        if (inputOpen) fds[inputSlot = static_cast<int>(count++)] = {input.write(), POLLOUT, 0};
        if (outputOpen) fds[outputSlot = static_cast<int>(count++)] = {output.read(), POLLIN, 0};
        if (errorsOpen) fds[errorsSlot = static_cast<int>(count++)] = {errors.read(), POLLIN, 0};
        // Sleeps for the time left but at most a second: 120000 ms left waits 1000, 300 left waits
        // 300.
        int ready = poll(fds, count, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
        // A timeout or an interrupted poll goes back to the deadline check.
        if (ready <= 0) continue;
        if (inputSlot >= 0 && fds[inputSlot].revents != 0) {
            if (!(fds[inputSlot].revents & POLLOUT) ||
                !writeSome(input.write(), options.standardInput, written)) {
                input.closeWrite();
                inputOpen = false;
            }
        }
        // Any event leads to a read, not just POLLIN: a hangup may come alone, and only the read
        // shows the end of file.
        if (outputSlot >= 0 && fds[outputSlot].revents != 0 &&
            !readSome(output.read(), result.standardOutput)) {
            outputOpen = false;
        }
        if (errorsSlot >= 0 && fds[errorsSlot].revents != 0 &&
            !readSome(errors.read(), result.standardError)) {
            errorsOpen = false;
        }
    }

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // A run killed at the deadline normally lands here, with SIGKILL as its signal and exited
        // still false.
        result.signal = WTERMSIG(status);
    }
    return result;
}

RunResult runColumnSummary(const std::vector<std::string>& arguments, const RunOptions& options) {
    return runExecutable(COLUMN_SUMMARY_BINARY, arguments, options);
}

std::string describeRun(const RunResult& result) {
    std::string out;
    if (result.timedOut) out += "killed after the time limit; ";
    if (result.exited) {
        out += "status " + std::to_string(result.status);
    } else {
        out += "ended by signal " + std::to_string(result.signal);
    }
    out += "\n--- stdout ---\n" + result.standardOutput;
    out += "\n--- stderr ---\n" + result.standardError;
    return out;
}

}  // namespace cs::test
