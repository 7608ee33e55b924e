// --drawing: the schedule drawn beside the result, read back by poppler, qpdf and ezdxf; its bad
// uses refused with the accepted values named.

#include <gtest/gtest.h>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

void writeExport(const std::string& path) {
    ExportTable table;
    table.elements = {{"Story2", "C1", "600X600", {3000, 3600, 3100}},
                      {"Story1", "C1", "600X600", {5000, 5200, 0}}};
    writeFixture(path, exportWorkbook(table));
}

// Status 2 and one line naming what is wrong and what is accepted; nothing saved.
TEST(Drawing, BadUsesAreRefusedNamingWhatIsAccepted) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--drawing", "pdf"}, "--bars"},
        {{"--bars", "16,20", "--drawing", "svg"}, "pdf, dxf or pdf,dxf, not \"svg\""},
        {{"--bars", "16,20", "--drawing", "pdf", "--paper", "A0"},
         "A1, A2, A3, A4, letter, tabloid, not \"A0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeExport(input);
        std::vector<std::string> args = c.args;
        args.push_back(input);
        RunResult run = summarise(args);
        EXPECT_TRUE(run.exited && run.status == 2) << describeRun(run);
        EXPECT_NE(run.standardError.find(c.says), std::string::npos) << run.standardError;
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});
    }
}

}  // namespace
}  // namespace cs::test
