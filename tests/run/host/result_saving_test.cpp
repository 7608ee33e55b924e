#include "run/host/result_saving.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs {
namespace {

using test::folderListing;
using test::readFileBytes;
using test::TempDir;
using test::writeFileBytes;

ResultWorkbook withDrawings(const std::string& tag) {
    ResultWorkbook result;
    result.bytes = "workbook " + tag;
    result.companions = {{"-schedule.pdf", "pdf " + tag}, {"-schedule.dxf", "dxf " + tag}};
    return result;
}

// Each drawing is named after the name the result got, and a name already taken is never
// replaced: not the result's, not a drawing's.
TEST(SaveResult, DrawingsBesideTheResultNamedAfterItNeverReplacingAFile) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeFileBytes(input, "input");
    SavedResult first = saveResult(withDrawings("1"), input, std::nullopt);
    EXPECT_EQ(first.workbook, dir.file("x-summary.xlsx"));
    EXPECT_EQ(first.companions, (std::vector<std::string>{dir.file("x-summary-schedule.pdf"),
                                                          dir.file("x-summary-schedule.dxf")}));
    EXPECT_EQ(readFileBytes(first.companions[0]), "pdf 1");
    EXPECT_EQ(readFileBytes(first.companions[1]), "dxf 1");

    SavedResult second = saveResult(withDrawings("2"), input, std::nullopt);
    EXPECT_EQ(second.workbook, dir.file("x-summary-2.xlsx"));
    EXPECT_EQ(second.companions[0], dir.file("x-summary-2-schedule.pdf"));

    // Someone else's file where the third result's drawing would go.
    writeFileBytes(dir.file("x-summary-3-schedule.pdf"), "theirs");
    SavedResult third = saveResult(withDrawings("3"), input, std::nullopt);
    EXPECT_EQ(third.workbook, dir.file("x-summary-3.xlsx"));
    EXPECT_EQ(third.companions[0], dir.file("x-summary-3-schedule-2.pdf"));
    EXPECT_EQ(third.companions[1], dir.file("x-summary-3-schedule.dxf"));
    EXPECT_EQ(readFileBytes(dir.file("x-summary-3-schedule.pdf")), "theirs");
    EXPECT_EQ(readFileBytes(dir.file("x-summary-schedule.pdf")), "pdf 1");
    EXPECT_EQ(folderListing(dir.path()).size(), 1u + 3 * 3 + 1);
}

// With -o the result and its drawings replace what stands at their names, as the result does.
TEST(SaveResult, DrawingsBesideAChosenOutputReplaceTheirOwnEarlierOnes) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeFileBytes(input, "input");
    const std::string output = dir.file("chosen.xlsx");
    saveResult(withDrawings("1"), input, output);
    SavedResult again = saveResult(withDrawings("2"), input, output);
    EXPECT_EQ(again.workbook, output);
    EXPECT_EQ(again.companions[0], dir.file("chosen-schedule.pdf"));
    EXPECT_EQ(readFileBytes(again.companions[0]), "pdf 2");
    EXPECT_EQ(readFileBytes(output), "workbook 2");
    EXPECT_EQ(folderListing(dir.path()),
              (std::vector<std::string>{"chosen-schedule.dxf", "chosen-schedule.pdf", "chosen.xlsx",
                                        "x.xlsx"}));
}

// An input whose name a drawing beside -o would take is refused before anything is written.
TEST(SaveResult, NoDrawingReplacesTheInput) {
    TempDir dir;
    const std::string input = dir.file("out-schedule.pdf");  // a workbook, whatever its name
    writeFileBytes(input, "input");
    EXPECT_THROW(saveResult(withDrawings("1"), input, dir.file("out.xlsx")), Failure);
    EXPECT_EQ(readFileBytes(input), "input");
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"out-schedule.pdf"});
}

}  // namespace
}  // namespace cs
