#include "run/run_sequence.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/terminal_prompt.h"
#include "support/memory_host.h"

namespace cs {
namespace {

TEST(RunSequence, ACancelStartsNoHost) {
    bool started = false;
    RunOutcome outcome = runSequence([] { return std::string(); },
                                     [&] {
                                         started = true;
                                         return std::unique_ptr<Host>(new test::MemoryHost);
                                     },
                                     NumberLocale{});
    EXPECT_EQ(outcome, RunOutcome::Cancelled);
    EXPECT_FALSE(started);
}

TEST(RunSequence, AShortSheetGivesOnlyTheHeadingRowAndIsShown) {
    test::MemoryHost* seen = nullptr;
    RunOutcome outcome = runSequence([] { return std::string("in.xlsx"); },
                                     [&] {
                                         auto host = std::make_unique<test::MemoryHost>();
                                         host->set(3, 11, test::num(5));
                                         seen = host.get();
                                         return std::unique_ptr<Host>(std::move(host));
                                     },
                                     NumberLocale{});
    EXPECT_EQ(outcome, RunOutcome::Summarised);
    ASSERT_NE(seen, nullptr);
}

TEST(TerminalPrompt, ReadsOneLineAndTreatsEmptyOrEndAsCancel) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {{"book.xlsx\nmore\n", "book.xlsx"},
                          {"with space.xlsx\r\n", "with space.xlsx"},
                          {"\n", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        EXPECT_EQ(promptForWorkbook(in, out), c.expected);
        EXPECT_FALSE(out.str().empty());
    }
}

}  // namespace
}  // namespace cs
