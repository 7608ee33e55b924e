// The decimal separator of the user's regional setting (Wine takes it from LANG and LC_ALL):
// the percentage is written as the spreadsheet application shows numbers to that user. Wine
// takes the Windows locale from the name even where the system lacks that locale (Debian has
// only C.UTF-8 unless more are generated), so these paths keep to ASCII.

#include <gtest/gtest.h>

#include <string>

#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/paths.h"
#include "windows/wine_test.h"

namespace cs::test {
namespace {

class UserLocale : public WineTest {};

TEST_F(UserLocale, ThePercentageUsesTheUsersDecimalSeparator) {
    // 450 of a 300 by 600 section: 0.25 %.
    ExportTable table;
    table.elements = {{"Story1", "C1", "300X600", {450, 0, 0}}};
    const struct {
        const char* locale;
        const char* percentage;
    } cases[] = {{"de_DE.UTF-8", "0,25 %"},
                 {"fr_FR.UTF-8", "0,25 %"},
                 {"en_GB.UTF-8", "0.25 %"},
                 {"C.UTF-8", "0.25 %"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        TempDir folder;
        const std::string input = folder.file("columns.xlsx");
        writeFixture(input, exportWorkbook(table));
        RunOptions options;
        options.environment = {{"LANG", c.locale}, {"LC_ALL", c.locale}};

        RunResult run = summariseOnWindows({onWindows(input)}, options);

        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        IndependentWorkbook result = readWithOpenpyxl(folder.file("columns-summary.xlsx"));
        const IndependentSheet* summary = result.sheet("Summary");
        ASSERT_NE(summary, nullptr);
        const IndependentCell* percentage = summary->find("G2");
        ASSERT_NE(percentage, nullptr);
        EXPECT_EQ(percentage->text, c.percentage);
    }
}

}  // namespace
}  // namespace cs::test
