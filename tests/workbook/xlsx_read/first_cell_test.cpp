/*
 * Checks that A1 can be read alone, without going past the sheet's first row. Each case zips a
 * small workbook into a temporary directory, opens it, loads its shared strings, and compares the
 * cell, rendered as a short text by show, with the expected text. A last test puts the fault
 * inside the first row itself and expects an exception that carries the workbook error number and
 * names the sheet's part.
 */
#include "workbook/xlsx_read/first_cell.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/package_parts.h"
#include "support/paths.h"
#include "support/zip_builder.h"

namespace cs {
namespace {

// "s TABLE: x", "n 3", "empty": a cell value for comparing.
std::string show(const CellValue& value) {
    switch (value.kind) {
        case CellValue::Kind::Empty:
            return "empty";
        case CellValue::Kind::Number:
            // The cast drops any fraction, so 3.7 would show as "n 3"; the numbers in these cases
            // are whole.
            return "n " + std::to_string(static_cast<int>(value.number));
        case CellValue::Kind::Text:
            return "s " + textToUtf8(value.text);
        case CellValue::Kind::Boolean:
            return value.boolean ? "b TRUE" : "b FALSE";
        case CellValue::Kind::Error:
            return "e " + textToUtf8(value.text);
    }
    return "?";
}

TEST(FirstCell, ReadsA1FromTheFirstRowOnly) {
    // Row 2 names a shared string past the table: reading it would fail, and reading the whole
    // sheet does, so a first cell read without a failure has stopped before it.
    const std::string badRow = "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>99</v></c></row>";
    struct Case {
        const char* what;
        std::string rows;
        const char* a1;
    };
    // A1 is looked for by reference, not by position: C1 stands before A1 in the third case, and
    // still 3 is expected, not 7. A first row that is numbered 3 cannot hold A1, so the result is
    // empty.
    const Case cases[] = {
        {"a shared string",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>" +
             badRow,
         "s TABLE:  Concrete Column Summary"},
        {"an inline string",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Title</t></is></c></row>" + badRow,
         "s Title"},
        {"a number after a cell further right",
         "<row r=\"1\"><c r=\"C1\"><v>7</v></c><c r=\"A1\"><v>3</v></c></row>" + badRow, "n 3"},
        {"rows without numbers", "<row><c><v>5</v></c></row><row><c t=\"s\"><v>99</v></c></row>",
         "n 5"},
        {"a first row that holds only B1", "<row r=\"1\"><c r=\"B1\"><v>1</v></c></row>" + badRow,
         "empty"},
        {"a first row that is row 3", "<row r=\"3\"><c r=\"A3\"><v>1</v></c></row>", "empty"},
        {"a format without a value", "<row r=\"1\"><c r=\"A1\" s=\"1\"/></row>" + badRow, "empty"},
        {"no rows", "", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.file("book.xlsx");
        // The table has two entries, so index 99 in the second row lies past its end.
        test::writeZip(path, test::workbookEntries(
                                 test::worksheetXml(c.rows),
                                 test::sharedStringsXml("<si><t>TABLE:  Concrete Column Summary"
                                                        "</t></si><si><t>x</t></si>")));
        XlsxWorkbook book = openXlsxWorkbook(path);
        SharedStrings strings = readSharedStrings(book.package, book.sharedStringsPart);
        EXPECT_EQ(show(readXlsxCellA1(book, book.sheets.at(0), strings)), c.a1);
    }
}

TEST(FirstCell, AFaultInTheFirstRowIsTheSheetReadersFailure) {
    test::TempDir dir;
    const std::string path = dir.file("book.xlsx");
    test::writeZip(path, test::workbookEntries(test::worksheetXml(
                             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row>")));
    XlsxWorkbook book = openXlsxWorkbook(path);
    try {
        // The table passed here has no entries, so index 9 in A1 cannot be resolved.
        readXlsxCellA1(book, book.sheets.at(0), SharedStrings());
        // Reached only when nothing was thrown; it records a fatal failure and leaves the test.
        FAIL() << "read";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
        EXPECT_NE(failure.context().find("xl/worksheets/sheet1.xml"), std::string::npos);
    }
}

}  // namespace
}  // namespace cs
