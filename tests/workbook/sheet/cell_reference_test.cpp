/*
 * Checks the conversion between cell names and 1-based row and column numbers in both directions,
 * including the last cell of the grid and the first ones past it.
 */
#include "workbook/sheet/cell_reference.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

TEST(CellReference, ParsesReferencesInsideTheGridOnly) {
    struct Case {
        const char* text;
        bool valid;
        std::int32_t row, column;
    };
    const Case cases[] = {
        {"A1", true, 1, 1},        {"K7", true, 7, 11},
        {"AA10", true, 10, 27},    {"xfd1048576", true, 1048576, 16384},
        {"XFE1", false, 0, 0},      // column 16385
        {"A1048577", false, 0, 0},  // row past the grid
        {"AAAA1", false, 0, 0},     // four letters
        {"A0", false, 0, 0},       {"A01", false, 0, 0},
        {"A", false, 0, 0},        {"7", false, 0, 0},
        {"", false, 0, 0},         {"A1B", false, 0, 0},
        {"$A$1", false, 0, 0},     {"A99999999999", false, 0, 0},  // must not overflow on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<CellReference> reference = parseCellReference(c.text);
        ASSERT_EQ(reference.has_value(), c.valid);
        // Rejected texts have 0 as row and column in the table, and there is no result to compare
        // them with.
        if (!c.valid) continue;
        EXPECT_EQ(reference->row, c.row);
        EXPECT_EQ(reference->column, c.column);
    }
}

TEST(CellReference, NamesColumnsAndCells) {
    // Column letters count in base 26 without a zero digit, so Z is followed by AA. XFD is 24 *
    // 676 + 6 * 26 + 4 = 16384, and AAA is 676 + 26 + 1 = 703.
    const std::pair<std::int32_t, const char*> columns[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [column, name] : columns) {
        SCOPED_TRACE(name);
        EXPECT_EQ(columnName(column), name);
        // Parsing the name with row 1 added must lead back to the same number.
        EXPECT_EQ(parseCellReference(std::string(name) + "1")->column, column);
    }
    EXPECT_EQ(cellName(7, 11), "K7");
}

}  // namespace
}  // namespace cs
