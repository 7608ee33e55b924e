// Faults on the output side, with the built program: a place that cannot be written, a disk
// that fills while saving, a name that is taken, even while the program saves. Each ends with
// one report or a result under another name, never a replaced file or one left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

void writeExport(const std::string& path) {
    ExportTable table;
    table.elements = {{"Story2", "C1", "300X600", {1200, 1350, 1100}},
                      {"Story1", "C1", "300X600", {1500, 1620, 1480}},
                      {"Story1", "C2", "400X400", {900, 950, 1000}}};
    writeFixture(path, exportWorkbook(table));
}

// A run that must fail: status 1, one report starting as `start`, nothing printed as saved.
void expectOneReport(const RunResult& run, const std::string& start) {
    ASSERT_TRUE(run.exited) << describeRun(run);
    EXPECT_EQ(run.status, 1) << describeRun(run);
    EXPECT_EQ(run.standardOutput, "");
    const std::string line = singleLine(run.standardError);
    EXPECT_EQ(line.rfind("column-summary: " + start, 0), 0u) << line;
}

TEST(OutputFaults, APlaceThatCannotBeWrittenIsError70) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeExport(input);
    writeFileBytes(dir.file("plain.txt"), "not a folder");
    std::filesystem::create_directory(dir.file("folder"));
    const std::vector<std::string> before = folderListing(dir.path());
    const std::string bytes = readFileBytes(input);

    struct Case {
        const char* what;
        std::string output;
    };
    std::vector<Case> cases = {
        {"a folder that does not exist", dir.file("missing/out.xlsx")},
        {"a folder that is a regular file", dir.file("plain.txt/out.xlsx")},
        {"a name that is a folder", dir.file("folder")},
    };
    // Even root may not create files in /sys.
    if (std::filesystem::is_directory("/sys")) {
        cases.push_back({"a folder nobody may write to", "/sys/column-summary-out.xlsx"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult run = summarise({"-o", c.output, input});
        expectOneReport(run, "error 70: Permission denied: ");
        EXPECT_EQ(folderListing(dir.path()), before);
        EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder")));
        EXPECT_EQ(readFileBytes(input), bytes);
    }
    EXPECT_FALSE(std::filesystem::exists("/sys/column-summary-out.xlsx"));
}

// A full disk, made with a file-size limit: the write fails part-way (EFBIG, since the program
// ignores SIGXFSZ), the report gives the reason, and the partial temporary file is removed.
TEST(OutputFaults, ADiskThatFillsWhileSavingLeavesNothing) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeExport(input);
    const std::string bytes = readFileBytes(input);
    RunResult whole = summarise({"-o", dir.file("whole.xlsx"), input});
    ASSERT_TRUE(whole.exited && whole.status == 0) << describeRun(whole);
    const auto size = std::filesystem::file_size(dir.file("whole.xlsx"));
    std::filesystem::remove(dir.file("whole.xlsx"));

    for (unsigned long long limit : {0ull, 1ull, static_cast<unsigned long long>(size / 2),
                                     static_cast<unsigned long long>(size - 1)}) {
        for (bool defaultName : {true, false}) {
            SCOPED_TRACE("limit " + std::to_string(limit) +
                         (defaultName ? ", default name" : ", -o"));
            RunOptions options;
            options.fileSizeLimit = limit;
            std::vector<std::string> arguments = {input};
            if (!defaultName) arguments = {"-o", dir.file("out.xlsx"), input};
            RunResult run = summarise(arguments, options);
            ASSERT_TRUE(run.exited) << describeRun(run);
            EXPECT_EQ(run.status, 1) << describeRun(run);
            const std::string line = singleLine(run.standardError);
            EXPECT_TRUE(line.rfind("column-summary: error 1004: ", 0) == 0 ||
                        line.rfind("column-summary: error 70: ", 0) == 0)
                << line;
            EXPECT_NE(line.find("File too large"), std::string::npos) << line;
            EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});
            EXPECT_EQ(readFileBytes(input), bytes);
        }
    }
}

// Whatever holds the default name stays as it is, even a symbolic link that leads nowhere
// (following it would create a file where the link points); the result takes the next name.
TEST(OutputFaults, ADefaultNameNeverReplacesWhatHoldsIt) {
    struct Case {
        const char* what;
        std::function<void(const TempDir&, const std::string&)> occupy;
    };
    const std::vector<Case> cases = {
        {"a file", [](const TempDir&, const std::string& name) { writeFileBytes(name, "mine"); }},
        {"a dangling symbolic link",
         [](const TempDir& dir, const std::string& name) {
             std::filesystem::create_symlink(dir.file("nowhere.xlsx"), name);
         }},
        {"a link to a file",
         [](const TempDir& dir, const std::string& name) {
             writeFileBytes(dir.file("target.bin"), "target");
             std::filesystem::create_symlink(dir.file("target.bin"), name);
         }},
        {"a hard link to a file",
         [](const TempDir& dir, const std::string& name) {
             writeFileBytes(dir.file("target.bin"), "target");
             std::filesystem::create_hard_link(dir.file("target.bin"), name);
         }},
        {"a folder",
         [](const TempDir&, const std::string& name) { std::filesystem::create_directory(name); }},
        {"a named pipe",
         [](const TempDir&, const std::string& name) { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeExport(input);
        const std::string taken = dir.file("x-summary.xlsx");
        c.occupy(dir, taken);
        const auto status = std::filesystem::symlink_status(taken);
        const std::string link = std::filesystem::is_symlink(status)
                                     ? std::filesystem::read_symlink(taken).string()
                                     : "";
        const std::vector<std::string> before = folderListing(dir.path());

        RunResult run = summarise({input});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(singleLine(run.standardOutput), dir.file("x-summary-2.xlsx"));
        EXPECT_EQ(readWithOpenpyxl(dir.file("x-summary-2.xlsx")).sheetTitles(),
                  (std::vector<std::string>{"Columns", "Summary"}));

        EXPECT_EQ(std::filesystem::symlink_status(taken).type(), status.type());
        if (!link.empty()) {
            EXPECT_EQ(std::filesystem::read_symlink(taken).string(), link);
        }
        if (std::filesystem::is_regular_file(taken)) {
            EXPECT_NE(readFileBytes(taken).rfind("PK", 0), 0u) << "the occupant was written";
        }
        std::vector<std::string> after = before;
        after.push_back("x-summary-2.xlsx");
        std::sort(after.begin(), after.end());
        EXPECT_EQ(folderListing(dir.path()), after);
    }
}

// Takes the name `taken` the moment the program creates its temporary file beside it, as
// another program saving there at the same time would.
class NameTaker {
  public:
    NameTaker(const std::string& folder, std::string taken)
        : taken_(std::move(taken)), watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (watch_ < 0 || inotify_add_watch(watch_, folder.c_str(), IN_CREATE) < 0) {
            throw std::runtime_error("inotify is not available");
        }
        thread_ = std::thread([this] { run(); });
    }
    ~NameTaker() {
        stop_ = true;
        thread_.join();
        ::close(watch_);
    }
    // Whether the name was taken before the program could save under it.
    bool tookTheName() const { return took_; }

  private:
    void run() {
        alignas(inotify_event) char buffer[4096];
        while (!stop_ && !took_) {
            pollfd ready{watch_, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            ssize_t got = ::read(watch_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->len == 0 || event->name[0] != '.') continue;
                int fd = ::open(taken_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                if (fd >= 0) {
                    took_ = ::write(fd, "theirs", 6) == 6;
                    ::close(fd);
                }
                return;
            }
        }
    }

    std::string taken_;
    int watch_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> took_{false};
    std::thread thread_;
};

TEST(OutputFaults, ANameTakenWhileSavingIsNeverReplaced) {
    // The program may still win the race now and then; then nothing is shown, so try again.
    int taken = 0;
    for (int attempt = 0; attempt < 5 && taken == 0; ++attempt) {
        SCOPED_TRACE(attempt);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeExport(input);
        RunResult run;
        bool took = false;
        {
            NameTaker taker(dir.path(), dir.file("x-summary.xlsx"));
            run = summarise({input});
            took = taker.tookTheName();
        }
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        const std::string saved = singleLine(run.standardOutput);
        EXPECT_EQ(readWithOpenpyxl(saved).sheetTitles(),
                  (std::vector<std::string>{"Columns", "Summary"}));
        if (!took) {
            EXPECT_EQ(saved, dir.file("x-summary.xlsx"));
            continue;
        }
        ++taken;
        EXPECT_EQ(saved, dir.file("x-summary-2.xlsx"));
        EXPECT_EQ(readFileBytes(dir.file("x-summary.xlsx")), "theirs");
        EXPECT_EQ(folderListing(dir.path()),
                  (std::vector<std::string>{"x-summary-2.xlsx", "x-summary.xlsx", "x.xlsx"}));
    }
    EXPECT_EQ(taken, 1) << "the name was never taken in time to show the race";
}

}  // namespace
}  // namespace cs::test
