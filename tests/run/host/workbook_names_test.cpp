#include "run/host/workbook_names.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

// Reports name a workbook by its file name, unless another of the call has the same one.
TEST(WorkbookNames, TheFileNameOrThePathWhenTwoNamesAreTheSame) {
    EXPECT_EQ(
        workbookNames({"a/tower.xlsx", "b/tower.xlsx", "b/podium.xls", "plain.xlsx"}),
        (std::vector<std::string>{"a/tower.xlsx", "b/tower.xlsx", "podium.xls", "plain.xlsx"}));
    EXPECT_EQ(fileNameOf("/home/eng/Tower A/cols.xlsx"), "cols.xlsx");
    EXPECT_EQ(fileNameOf("folder/"), "folder/");
}

}  // namespace
}  // namespace cs
