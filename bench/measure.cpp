// Runs commands several times and reports, for each, the medians of its wall time and of its
// peak resident memory, each run measured as a whole process (start-up, libraries, exit), with
// the kernel's accounting of the same runs to tell a slow run's cause.
//
//   bench-measure [-n RUNS] [-w WARMUPS] [-u PATH] -- PROGRAM [ARGUMENTS...] [-- PROGRAM ...]
//
// -n  timed runs of each command (default 7); -w  untimed runs first, to warm the file cache
// (default 1); -u  a file to remove before every run, so that each run writes a fresh output.
// With several commands the runs are paired: each round runs every command once, in an order
// that turns from round to round, so that a slow spell of a shared machine falls on all of
// them alike.
// The commands' standard output is discarded; their standard error passes through.
// Prints one line per command: for each figure its median, smallest and largest over the runs,
//   wall-s peak-KiB cpu-s sys-s faults waits preempted
// (21 numbers). cpu-s is user and system time of all its threads, faults the minor page faults,
// waits the times a thread gave up the processor (for another thread or the disk), preempted
// the times the kernel took it away (a sign of a loaded machine). For each command after the
// first, six more: the same three of its wall time and of its peak memory divided by the first
// command's in the same round.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double seconds;
    long peak_kib;  // ru_maxrss is in KiB on Linux
    double cpu_seconds;
    double sys_seconds;
    long faults;
    long waits;
    long preempted;
};

double seconds_of(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: bench-measure [-n RUNS] [-w WARMUPS] [-u PATH] -- PROGRAM [ARGS...] "
                 "[-- PROGRAM [ARGS...]]...\n");
    std::exit(2);
}

int count_argument(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000) usage();
    return static_cast<int>(value);
}

Sample run_once(char** command, const std::string& remove_first) {
    if (!remove_first.empty() && unlink(remove_first.c_str()) != 0 && errno != ENOENT) {
        std::fprintf(stderr, "bench-measure: cannot remove %s: %s\n", remove_first.c_str(),
                     std::strerror(errno));
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int error = posix_spawnp(&child, command[0], &actions, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "bench-measure: cannot run %s: %s\n", command[0],
                     std::strerror(error));
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("bench-measure: wait4");
            std::exit(1);
        }
    }
    const auto stop = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench-measure: %s failed (%s %d)\n", command[0],
                     WIFEXITED(status) ? "exit status" : "signal",
                     WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        std::exit(1);
    }
    const double sys = seconds_of(usage.ru_stime);
    return {std::chrono::duration<double>(stop - start).count(),
            usage.ru_maxrss,
            seconds_of(usage.ru_utime) + sys,
            sys,
            usage.ru_minflt,
            usage.ru_nvcsw,
            usage.ru_nivcsw};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// " median smallest largest", with four decimals.
void printSpread(const std::vector<double>& values) {
    std::printf(" %.4f %.4f %.4f", median(values), *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    int warmups = 1;
    std::string remove_first;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) usage();
        if (std::strcmp(argv[i], "-n") == 0) {
            runs = count_argument(argv[++i]);
        } else if (std::strcmp(argv[i], "-w") == 0) {
            warmups = count_argument(argv[++i]);
        } else if (std::strcmp(argv[i], "-u") == 0) {
            remove_first = argv[++i];
        } else {
            usage();
        }
    }
    if (i + 1 >= argc || runs < 1) usage();
    // Each "--" ends the command before it; argv[argc] is the null that ends the last.
    std::vector<char**> commands;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") != 0) continue;
        argv[i] = nullptr;
        if (i + 1 >= argc || std::strcmp(argv[i + 1], "--") == 0) usage();
        commands.push_back(argv + i + 1);
    }
    const std::size_t n = commands.size();

    for (int w = 0; w < warmups; ++w) {
        for (char** command : commands) run_once(command, remove_first);
    }
    std::vector<std::vector<Sample>> samples(n);
    for (int r = 0; r < runs; ++r) {
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t c = (k + static_cast<std::size_t>(r)) % n;
            samples[c].push_back(run_once(commands[c], remove_first));
        }
    }
    for (std::size_t c = 0; c < n; ++c) {
        std::vector<double> seconds, peaks, cpu, sys, faults, waits, preempted, time_ratios,
            peak_ratios;
        for (int r = 0; r < runs; ++r) {
            const Sample& s = samples[c][static_cast<std::size_t>(r)];
            const Sample& first = samples[0][static_cast<std::size_t>(r)];
            seconds.push_back(s.seconds);
            peaks.push_back(static_cast<double>(s.peak_kib));
            cpu.push_back(s.cpu_seconds);
            sys.push_back(s.sys_seconds);
            faults.push_back(static_cast<double>(s.faults));
            waits.push_back(static_cast<double>(s.waits));
            preempted.push_back(static_cast<double>(s.preempted));
            time_ratios.push_back(s.seconds / first.seconds);
            peak_ratios.push_back(static_cast<double>(s.peak_kib) /
                                  static_cast<double>(first.peak_kib));
        }
        for (std::vector<double>* figure :
             {&seconds, &peaks, &cpu, &sys, &faults, &waits, &preempted}) {
            printSpread(*figure);
        }
        if (c > 0) {
            printSpread(time_ratios);
            printSpread(peak_ratios);
        }
        std::printf("\n");
    }
    return 0;
}
