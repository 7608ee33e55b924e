#include "run/host/file_host.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "run/table_sheet_hint.h"
#include "support/export_fixture.h"
#include "support/paths.h"
#include "workbook/xls/biff_stream_builder.h"

namespace cs {
namespace {

std::string label(std::uint16_t row, std::uint16_t column, const std::u16string& text) {
    return test::record(0x0204, test::cellHeader(row, column) + test::unicodeString(text));
}

// An Excel 97-2003 workbook of a chart sheet, a beam table and a column table.
std::string writeLegacyTables(const test::TempDir& dir) {
    test::StreamSheet chart;
    chart.name = u"Chart1";
    chart.listType = 0x02;
    chart.bofType = 0x0020;
    chart.records = test::record(0x1002, std::string(16, '\0'));
    const std::string path = dir.file("tables.xls");
    test::writeCompoundFile(
        path,
        {{"Workbook",
          test::workbookStream(
              {chart, test::worksheet(u"Beams", label(0, 0, u"TABLE:  Concrete Beam Summary")),
               test::worksheet(u"Columns", test::numberRecord(1, 1, 5) +
                                               label(0, 0, u"TABLE:  Column Summary"))})}});
    return path;
}

std::string failureOf(FileHost& host, const ChosenSheet& sheet) {
    try {
        host.takeWorksheet(sheet);
    } catch (const Failure& failure) {
        return failure.report();
    }
    return "taken";
}

TEST(FileHost, TakesTheChosenSheetOfALegacyWorkbookAndReadsEachFirstCell) {
    test::TempDir dir;
    const std::string path = writeLegacyTables(dir);
    FileHost host{FileHostOptions()};
    host.openWorkbook(path);

    EXPECT_EQ(failureOf(host, {1, u"1"}),
              "error 13: Type mismatch: file \"" + path +
                  "\": sheet 1 \"Chart1\" is a chart sheet, not a worksheet");
    EXPECT_EQ(failureOf(host, {0, u"chart1"}), failureOf(host, {1, u"1"}));
    EXPECT_EQ(failureOf(host, {4, u"4"}),
              "error 9: Subscript out of range: file \"" + path +
                  "\": there is no sheet 4; the workbook's 3 sheets are 1 \"Chart1\", 2 "
                  "\"Beams\", 3 \"Columns\"");
    EXPECT_EQ(failureOf(host, {0, u"COLUMNS"}), "taken");
    EXPECT_EQ(host.cellPlace(1, 1), "sheet \"Columns\" cell A1");
    EXPECT_EQ(host.readCell(2, 2).number, 5);

    EXPECT_EQ(host.firstCell(1).kind, CellValue::Kind::Empty);
    EXPECT_EQ(host.firstCell(2).text, u"TABLE:  Concrete Beam Summary");
    EXPECT_EQ(host.firstCell(3).text, u"TABLE:  Column Summary");
    EXPECT_EQ(host.firstCell(4).kind, CellValue::Kind::Empty);
    const std::optional<Notice> hint = designTableHint(host);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text, "sheet 3 \"Columns\" holds the column design table: try --sheet 3");
    EXPECT_EQ(hint->remedy, (Remedy{"sheet", "3"}));
}

TEST(FileHost, ASheetNamedByDigitsIsTakenWhenNoSheetStandsAtThatPosition) {
    test::TempDir dir;
    const std::string path = dir.file("years.xlsx");
    test::FixtureWorkbook workbook;
    workbook.sheets = {{"2023", {test::textCell(1, 1, "old")}},
                       {"2024", {test::textCell(1, 1, "new")}}};
    test::writeFixture(path, workbook);
    FileHost host{FileHostOptions()};
    host.openWorkbook(path);
    host.takeWorksheet({2024, u"2024"});
    EXPECT_EQ(host.cellPlace(1, 1), "sheet \"2024\" cell A1");
    host.takeWorksheet({2, u"2"});
    EXPECT_EQ(host.cellPlace(1, 1), "sheet \"2024\" cell A1");
    // The other sheet's first cell is read from its part, this one's from what was taken.
    EXPECT_EQ(host.firstCell(1).text, u"old");
    EXPECT_EQ(host.firstCell(2).text, u"new");
}

// The cells a visit passes on, as "row,column=value" in the order they came.
std::string visited(const Host& host, std::int32_t number, std::int32_t headingRows,
                    const std::vector<std::int32_t>& columns) {
    std::string out;
    host.visitSheetCells(number, headingRows, columns,
                         [&](std::int32_t row, std::int32_t column, const CellValue& value) {
                             out += std::to_string(row) + "," + std::to_string(column) + "=";
                             out += value.kind == CellValue::Kind::Number
                                        ? std::to_string(static_cast<int>(value.number))
                                        : textToUtf8(value.text);
                             out += " ";
                         });
    return out;
}

// Another sheet's heading rows whole and a few columns below them, from each format.
TEST(FileHost, VisitsTheHeadingRowsAndTheChosenColumnsOfAnotherSheet) {
    test::TempDir dir;
    const std::string path = dir.file("sections.xlsx");
    test::FixtureWorkbook workbook;
    workbook.sheets = {
        {"Columns", {test::textCell(1, 1, "TABLE:  Concrete Column Summary")}},
        {"Rect",
         {test::textCell(1, 1, "TABLE"), test::textCell(2, 1, "Name"), test::textCell(2, 2, "Mat"),
          test::textCell(2, 3, "Depth"), test::textCell(3, 3, "mm"), test::textCell(4, 1, "R1"),
          test::textCell(4, 2, "C30"), test::numberCell(4, 3, 600), test::numberCell(5, 3, 300),
          test::numberCell(5, 26, 9)}},
        {"Chart", {}, true},
    };
    test::writeFixture(path, workbook);
    FileHost host{FileHostOptions()};
    host.openWorkbook(path);
    host.takeFirstWorksheet();
    EXPECT_EQ(visited(host, 2, 3, {}), "1,1=TABLE 2,1=Name 2,2=Mat 2,3=Depth 3,3=mm ");
    EXPECT_EQ(visited(host, 2, 0, {1, 3}),
              "1,1=TABLE 2,1=Name 2,3=Depth 3,3=mm 4,1=R1 4,3=600 5,3=300 ");
    EXPECT_EQ(visited(host, 2, 1, {26}), "1,1=TABLE 5,26=9 ");
    EXPECT_EQ(visited(host, 3, 3, {1}), "");  // a chart sheet
    EXPECT_EQ(visited(host, 4, 3, {1}), "");
    EXPECT_EQ(visited(host, 0, 3, {1}), "");
    // The input worksheet stays taken.
    EXPECT_EQ(host.readCell(1, 1).text, u"TABLE:  Concrete Column Summary");

    FileHost legacy{FileHostOptions()};
    legacy.openWorkbook(writeLegacyTables(dir));
    EXPECT_EQ(visited(legacy, 3, 0, {2}), "2,2=5 ");
    EXPECT_EQ(visited(legacy, 3, 1, {}), "1,1=TABLE:  Column Summary ");
    EXPECT_EQ(visited(legacy, 1, 3, {1}), "");  // a chart sheet
}

}  // namespace
}  // namespace cs
