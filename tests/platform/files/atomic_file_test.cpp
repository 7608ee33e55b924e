#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "base/failure.h"
#include "support/paths.h"

namespace cs {
namespace {

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, WritesTheBytesWithTheModeOfANormalNewFile) {
    test::TempDir folder;
    std::string path = folder.file("out.xlsx");
    mode_t previous = ::umask(027);
    bool written = writeFileAtomically(path, std::string("PK\0\x03", 4), ExistingFile::Keep);
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(test::readFileBytes(path), std::string("PK\0\x03", 4));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.xlsx"});
}

TEST(AtomicFile, KeepNeverReplacesAndReplaceDoes) {
    test::TempDir folder;
    std::string path = folder.file("out.xlsx");
    test::writeFileBytes(path, "existing");
    EXPECT_FALSE(writeFileAtomically(path, "new", ExistingFile::Keep));
    EXPECT_EQ(test::readFileBytes(path), "existing");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.xlsx"});

    // A folder of that name is taken too.
    std::filesystem::create_directory(folder.file("dir.xlsx"));
    EXPECT_FALSE(writeFileAtomically(folder.file("dir.xlsx"), "new", ExistingFile::Keep));

    EXPECT_TRUE(writeFileAtomically(path, "new", ExistingFile::Replace));
    EXPECT_EQ(test::readFileBytes(path), "new");
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"dir.xlsx", "out.xlsx"}));
}

TEST(AtomicFile, PlaceThatCannotBeWrittenIsError70NamingIt) {
    test::TempDir folder;
    test::writeFileBytes(folder.file("plain"), "a file, not a folder");
    std::filesystem::create_directory(folder.file("dir.xlsx"));
    struct Case {
        std::string path;
        ExistingFile existing;
        std::string named;
    };
    const Case cases[] = {
        {folder.file("missing/out.xlsx"), ExistingFile::Keep,
         "folder \"" + folder.file("missing") + "\""},
        {folder.file("plain/out.xlsx"), ExistingFile::Keep,
         "folder \"" + folder.file("plain") + "\""},
        {folder.file("dir.xlsx"), ExistingFile::Replace,
         "file \"" + folder.file("dir.xlsx") + "\""},
        {folder.path() + "/", ExistingFile::Replace, "file \"" + folder.path() + "/\""},
        {"/proc/out.xlsx", ExistingFile::Keep, "folder \"/proc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            writeFileAtomically(c.path, "bytes", c.existing);
            FAIL() << "written";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::PermissionDenied);
            EXPECT_NE(failure.context().find(c.named), std::string::npos) << failure.context();
        }
    }
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"dir.xlsx", "plain"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("dir.xlsx")));
}

// Staged once, the file goes to the first name that is free: a taken name, whether a file, a
// folder or a link to nothing, is left as it was, and the temporary file goes with the move.
TEST(AtomicFile, AStagedFileGoesToTheFirstFreeNameAndReplacesNone) {
    test::TempDir folder;
    test::writeFileBytes(folder.file("a.xlsx"), "existing");
    std::filesystem::create_directory(folder.file("b.xlsx"));
    std::filesystem::create_symlink(folder.file("nowhere"), folder.file("c.xlsx"));
    {
        StagedFile staged(folder.file("a.xlsx"), "new");
        for (const char* taken : {"a.xlsx", "b.xlsx", "c.xlsx"}) {
            EXPECT_FALSE(staged.moveTo(folder.file(taken), ExistingFile::Keep)) << taken;
        }
        EXPECT_TRUE(staged.moveTo(folder.file("d.xlsx"), ExistingFile::Keep));
    }
    EXPECT_EQ(namesIn(folder.path()),
              (std::vector<std::string>{"a.xlsx", "b.xlsx", "c.xlsx", "d.xlsx"}));
    EXPECT_EQ(test::readFileBytes(folder.file("a.xlsx")), "existing");
    EXPECT_EQ(test::readFileBytes(folder.file("d.xlsx")), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("c.xlsx")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere")));

    // One that is never moved leaves nothing behind.
    { StagedFile abandoned(folder.file("e.xlsx"), "unwanted"); }
    EXPECT_EQ(namesIn(folder.path()),
              (std::vector<std::string>{"a.xlsx", "b.xlsx", "c.xlsx", "d.xlsx"}));
}

// A full disk, simulated by a file size limit in a child process: the write fails with
// EFBIG (SIGXFSZ ignored, as the program does) and nothing is left behind.
TEST(AtomicFile, WriteThatCannotFinishIsError1004AndLeavesNothing) {
    test::TempDir folder;
    std::string path = folder.file("out.xlsx");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int status = 0;
        try {
            writeFileAtomically(path, std::string(1 << 20, 'x'), ExistingFile::Keep);
            status = 11;
        } catch (const Failure& failure) {
            bool named = failure.context().find("\"" + path + "\"") != std::string::npos &&
                         failure.context().find(std::strerror(EFBIG)) != std::string::npos;
            status = failure.number() == ErrorNumber::WorkbookCannotBeOpened && named ? 0 : 12;
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11: no failure, 12: another failure";
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

}  // namespace
}  // namespace cs
