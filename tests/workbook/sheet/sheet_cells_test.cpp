#include "workbook/sheet/sheet_cells.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "support/cell_text.h"
#include "workbook/sheet/cell_reference.h"

namespace cs {
namespace {

// The range, then every kept cell in order: "B2:E3 | B2 n:1 | E3 t:x".
std::string render(const SheetCells& cells) {
    if (cells.empty) return "empty";
    std::string out = cellName(cells.firstRow, cells.firstColumn) + ":" +
                      cellName(cells.lastRow, cells.lastColumn);
    for (const auto& [key, value] : cells.values) {
        out += " | " +
               cellName(static_cast<std::int32_t>(key >> 32),
                        static_cast<std::int32_t>(key & 0xFFFFFFFFu)) +
               " " + test::describeCell(value);
    }
    return out;
}

// What a reader does with one value cell.
struct Meeting {
    std::int32_t row, column;
    CellValue value;
};

SheetCells collect(SheetCellsBuilder builder, const std::vector<Meeting>& cells) {
    for (const Meeting& cell : cells) {
        if (builder.wouldKeep(cell.column)) {
            builder.add(cell.row, cell.column, cell.value);
        } else {
            builder.extend(cell.row, cell.column);
        }
    }
    EXPECT_FALSE(builder.missedCells());
    return std::move(builder).finish();
}

TEST(SheetCellsBuilderTest, KeepsTheLastValueOfEachPlaceInOrderWhateverTheOrderMet) {
    const std::vector<Meeting> cells = {
        {3, 2, CellValue::makeText(u"late")},  {1, 4, CellValue::makeNumber(2)},
        {1, 2, CellValue::makeBoolean(true)},  {3, 2, CellValue::makeText(u"later")},
        {2, 3, CellValue::makeError(u"#N/A")}, {1, 2, CellValue::makeNumber(-0.5)},
        {2, 9, CellValue::makeNumber(9)},
    };
    SheetCells sheet = collect(SheetCellsBuilder(3), cells);
    // B to D are kept; I only bounds the range.
    EXPECT_EQ(render(sheet), "B1:I3 | B1 n:-0.5 | D1 n:2 | C2 e:#N/A | B3 t:later");
    EXPECT_EQ(sheet.values.size(), 4u);
    ASSERT_TRUE(sheet.cell(3, 2).has_value());
    EXPECT_EQ(sheet.cell(3, 2)->text, u"later");
    EXPECT_FALSE(sheet.cell(2, 9).has_value());
    ASSERT_NE(sheet.find(1, 4), nullptr);
    EXPECT_EQ(sheet.find(1, 4)->number, 2);
    EXPECT_EQ(sheet.find(9, 9), nullptr);
}

TEST(SheetCellsBuilderTest, KeepsOnlyTheChosenColumnsOfTheFinalRange) {
    // The range starts at B: B, C and E are columns 1, 2 and 4; F is 5.
    std::vector<Meeting> cells;
    for (std::int32_t column = 2; column <= 7; ++column) {
        cells.push_back({1, column, CellValue::makeNumber(column)});
    }
    EXPECT_EQ(render(collect(SheetCellsBuilder(KeptColumns::only({1, 2, 4})), cells)),
              "B1:G1 | B1 n:2 | C1 n:3 | E1 n:5");
    EXPECT_EQ(render(collect(SheetCellsBuilder(KeptColumns::leftmost(0)), cells)), "B1:G1");
}

// A value left of every earlier one moves the first column, and with it which columns are
// kept. A cell dropped before the move that the moved count now keeps is missed: the builder
// says so, and a second read that starts from the first column finds it.
TEST(SheetCellsBuilderTest, SaysWhenAMovedFirstColumnNeedsASecondRead) {
    const KeptColumns run = KeptColumns::only({1, 2, 4, 11});
    struct Case {
        const char* what;
        std::vector<Meeting> cells;
        bool missed;
        const char* expected;
    };
    auto n = [](double v) { return CellValue::makeNumber(v); };
    const Case cases[] = {
        {"E1 dropped as column 3 of C; from B it is column 4",
         {{1, 3, n(1)}, {1, 4, n(2)}, {1, 5, n(3)}, {2, 2, n(4)}},
         true,
         "B1:E2 | C1 n:1 | E1 n:3 | B2 n:4"},
        {"a move that brings no dropped cell into a kept column",
         {{1, 3, n(1)}, {1, 4, n(2)}, {2, 1, n(3)}},
         false,
         "A1:D2 | D1 n:2 | A2 n:3"},
        {"a move further than any kept column",
         {{1, 80, n(1)}, {1, 82, n(2)}, {2, 2, n(3)}},
         false,
         "B1:CD2 | B2 n:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetCellsBuilder first(run);
        for (const Meeting& cell : c.cells) {
            if (first.wouldKeep(cell.column)) {
                first.add(cell.row, cell.column, cell.value);
            } else {
                first.extend(cell.row, cell.column);
            }
        }
        EXPECT_EQ(first.missedCells(), c.missed);
        SheetCellsBuilder second(run, first.firstColumn());
        EXPECT_EQ(render(collect(std::move(second), c.cells)), c.expected);
    }
}

// Against the plain rule on many random sheets: keep the leftmost 11 columns (which never
// needs a second read), then drop all but 1, 2, 4 and 11.
TEST(SheetCellsBuilderTest, ChosenColumnsAgreeWithLeftmostColumnsFiltered) {
    std::mt19937 random(20240101);
    for (int sheet = 0; sheet < 300; ++sheet) {
        std::vector<Meeting> cells;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            cells.push_back({1 + static_cast<std::int32_t>(random() % 6),
                             1 + static_cast<std::int32_t>(random() % 16),
                             CellValue::makeNumber(i)});
        }
        SCOPED_TRACE("sheet " + std::to_string(sheet));
        const KeptColumns run = KeptColumns::only({1, 2, 4, 11});
        SheetCellsBuilder chosen(run);
        for (const Meeting& cell : cells) {
            if (chosen.wouldKeep(cell.column)) {
                chosen.add(cell.row, cell.column, cell.value);
            } else {
                chosen.extend(cell.row, cell.column);
            }
        }
        SheetCells result = chosen.missedCells()
                                ? collect(SheetCellsBuilder(run, chosen.firstColumn()), cells)
                                : std::move(chosen).finish();

        SheetCells wide = collect(SheetCellsBuilder(11), cells);
        std::string expected = render(wide).substr(0, render(wide).find(" |"));
        for (const auto& [key, value] : wide.values) {
            const auto column = static_cast<std::int32_t>(key & 0xFFFFFFFFu);
            if (!run.has(column - wide.firstColumn + 1)) continue;
            expected += " | " + cellName(static_cast<std::int32_t>(key >> 32), column) + " " +
                        test::describeCell(value);
        }
        EXPECT_EQ(render(result), expected);
    }
}

// The heading rows are kept whole, whatever order the cells come in and wherever the range
// starts: against the leftmost columns filtered by the plain rule, on many random sheets.
TEST(SheetCellsBuilderTest, HeadingRowsAreKeptWholeWithTheChosenColumnsBelow) {
    std::mt19937 random(20261219);
    const KeptColumns run = KeptColumns::only({1, 2, 4, 11}).withHeadingRows(3);
    auto read = [](SheetCellsBuilder builder, const std::vector<Meeting>& cells) {
        for (const Meeting& cell : cells) {
            if (builder.wouldKeep(cell.row, cell.column)) {
                builder.add(cell.row, cell.column, cell.value);
            } else {
                builder.extend(cell.row, cell.column);
            }
        }
        return builder;
    };
    for (int sheet = 0; sheet < 300; ++sheet) {
        std::vector<Meeting> cells;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            cells.push_back({1 + static_cast<std::int32_t>(random() % 8),
                             1 + static_cast<std::int32_t>(random() % 16),
                             CellValue::makeNumber(i)});
        }
        SCOPED_TRACE("sheet " + std::to_string(sheet));
        SheetCellsBuilder chosen = read(SheetCellsBuilder(run), cells);
        SheetCells result =
            chosen.missedCells()
                ? [&] {
                      SheetCellsBuilder again = read(SheetCellsBuilder(run, chosen.firstColumn()), cells);
                      EXPECT_FALSE(again.missedCells());
                      return std::move(again).finish();
                  }()
                : std::move(chosen).finish();

        SheetCells wide = collect(SheetCellsBuilder(16), cells);
        std::string expected = render(wide).substr(0, render(wide).find(" |"));
        for (const auto& [key, value] : wide.values) {
            const auto row = static_cast<std::int32_t>(key >> 32);
            const auto column = static_cast<std::int32_t>(key & 0xFFFFFFFFu);
            if (row - wide.firstRow >= 3 && !run.has(column - wide.firstColumn + 1)) continue;
            expected += " | " + cellName(row, column) + " " + test::describeCell(value);
        }
        EXPECT_EQ(render(result), expected);
    }
}

// Columns kept for the names their heading row gives them, counted from the range's first
// column: found on the first read where the first column stands from the start, and on a second
// read, counted from the first column, where a later cell moves it left.
TEST(SheetCellsBuilderTest, KeepsTheColumnsItsHeadingRowNames) {
    const KeptColumns run = KeptColumns::only({1}).withHeadingRows(2).withNamedColumns(
        2, [](std::u16string_view name) { return name == u"Station"; });
    auto n = [](double v) { return CellValue::makeNumber(v); };
    auto t = [](const char16_t* v) { return CellValue::makeText(v); };
    struct Case {
        const char* what;
        std::vector<Meeting> cells;
        bool missed;
        const char* expected;
    };
    const Case cases[] = {
        {"Station in D2: D kept below, C not",
         {{1, 1, t(u"TABLE")},
          {2, 1, t(u"Story")},
          {2, 3, t(u"As")},
          {2, 4, t(u"Station")},
          {3, 1, t(u"S1")},
          {3, 3, n(5)},
          {3, 4, n(3000)}},
         false,
         "A1:D3 | A1 t:TABLE | A2 t:Story | C2 t:As | D2 t:Station | A3 t:S1 | D3 n:3000"},
        {"no such name: only the chosen column below the headings",
         {{1, 1, t(u"TABLE")}, {2, 4, t(u"Stations")}, {3, 1, t(u"S1")}, {3, 4, n(3000)}},
         false,
         "A1:D3 | A1 t:TABLE | D2 t:Stations | A3 t:S1"},
        {"a cell left of the headings moves the first column: read again from it",
         {{1, 2, t(u"TABLE")},
          {2, 2, t(u"Story")},
          {2, 5, t(u"Station")},
          {3, 2, t(u"S1")},
          {3, 5, n(3000)},
          {4, 1, n(7)},
          {4, 5, n(6000)}},
         true,
         "A1:E4 | B1 t:TABLE | B2 t:Story | E2 t:Station | E3 n:3000 | A4 n:7 | E4 n:6000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetCellsBuilder first(run);
        for (const Meeting& cell : c.cells) {
            if (first.wouldKeep(cell.row, cell.column)) {
                first.add(cell.row, cell.column, cell.value);
            } else {
                first.extend(cell.row, cell.column);
            }
        }
        EXPECT_EQ(first.missedCells(), c.missed);
        SheetCellsBuilder again =
            c.missed ? SheetCellsBuilder(run, first.firstColumn()) : SheetCellsBuilder(run);
        for (const Meeting& cell : c.cells) {
            if (again.wouldKeep(cell.row, cell.column)) {
                again.add(cell.row, cell.column, cell.value);
            } else {
                again.extend(cell.row, cell.column);
            }
        }
        EXPECT_FALSE(again.missedCells());
        EXPECT_EQ(render(std::move(again).finish()), c.expected);
    }
}

}  // namespace
}  // namespace cs
