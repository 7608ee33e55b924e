#include "run/command_line.h"

#include <gtest/gtest.h>

#include "run/output_name.h"

namespace cs {
namespace {

TEST(ParseCommandLine, AcceptsTheDocumentedForms) {
    std::string problem;
    auto line = parseCommandLine({"--no-open", "-o", "out.xlsx", "in.xlsx"}, problem);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->openResult);
    EXPECT_EQ(line->outputPath, "out.xlsx");
    EXPECT_EQ(line->workbook, "in.xlsx");

    line = parseCommandLine({}, problem);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->openResult);
    EXPECT_FALSE(line->workbook);

    line = parseCommandLine({"--", "-dash.xlsx"}, problem);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->workbook, "-dash.xlsx");
}

TEST(ParseCommandLine, RejectsBadCommandLines) {
    const std::vector<std::vector<std::string>> cases = {
        {"-o"}, {"--bogus"}, {"a.xlsx", "b.xlsx"}, {"-o", "x", "-o", "y"}, {""},
    };
    for (const auto& args : cases) {
        std::string problem;
        EXPECT_FALSE(parseCommandLine(args, problem)) << args.front();
        EXPECT_FALSE(problem.empty());
    }
}

TEST(DefaultOutputPath, SitsBesideTheInputWithANumberWhenTaken) {
    struct Case {
        const char* input;
        int attempt;
        bool macro;
        const char* expected;
    };
    const Case cases[] = {
        {"dir/export.xlsx", 1, false, "dir/export-summary.xlsx"},
        {"dir/export.xlsx", 2, false, "dir/export-summary-2.xlsx"},
        {"export.XLS", 1, false, "export-summary.xlsx"},
        {"a.b/export", 1, false, "a.b/export-summary.xlsx"},
        {"dir/.hidden", 3, false, "dir/.hidden-summary-3.xlsx"},
        {"m.xlsm", 1, true, "m-summary.xlsm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultOutputPath(c.input, c.attempt, c.macro), c.expected);
    }
}

}  // namespace
}  // namespace cs
