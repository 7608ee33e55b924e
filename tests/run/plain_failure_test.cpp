#include "run/plain_failure.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

// The failure window's heading and paragraphs in plain words: what happened, where, and each
// remedy's problem with its facts, said once even when two hints name it.
TEST(PlainFailure, SaysWhatHappenedWhereAndEachRemedysProblem) {
    struct Case {
        const char* name;
        Failure failure;
        const char* heading;
        std::vector<std::string> problems;
    };
    const Failure zeroArea(ErrorNumber::DivisionByZero,
                           "group \"C1\": the percentage divides by "
                           "a zero section dimension");
    const Case cases[] = {
        {"a text in a number's cell",
         Failure(ErrorNumber::TypeMismatch, "sheet \"Columns\" cell K5 holds \"abc\""),
         "A cell in tower.xlsx does not hold what the summary reads there",
         {"Sheet \"Columns\" cell K5 holds \"abc\"."}},
        {"no workbook",
         Failure(ErrorNumber::WorkbookCannotBeOpened, "not a zip archive."),
         "tower.xlsx cannot be read as a workbook",
         {"Not a zip archive."}},
        {"sizes in the name, twice hinted",
         zeroArea
             .withHint("section \"C300X600\" ...", Remedy{"dimensions-anywhere", "", {"C300X600"}})
             .withHint("again", Remedy{"dimensions-anywhere", "", {"C300X600"}}),
         "A section in tower.xlsx has no area to work a percentage from",
         {"Group \"C1\": the percentage divides by a zero section dimension.",
          "The sizes of sections such as C300X600 do not stand at the start of the name, so they "
          "are not read from it."}},
        {"a limit",
         Failure(ErrorNumber::SubscriptOutOfRange, "a group holds 250 members")
             .ofLimit()
             .withHint("--wide-limits ...", Remedy{"wide-limits", ""}),
         "tower.xlsx is larger than a summary takes at first",
         {"A group holds 250 members.",
          "The table is larger than a summary takes at first: more storeys, members or values "
          "than the usual limits allow."}},
        {"a hint without a remedy, and no context",
         Failure(ErrorNumber::FileNotFound, "").withHint("try another folder"),
         "tower.xlsx, or a file it needs, cannot be found",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureHeading(c.failure, "tower.xlsx"), c.heading);
        EXPECT_EQ(failureProblems(c.failure), c.problems);
    }
}

}  // namespace
}  // namespace cs
