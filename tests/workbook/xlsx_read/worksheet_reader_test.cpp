/*
 * Tests the reading of a whole xlsx worksheet into cells, from workbooks made by a fixture writer
 * and from hand-written XML packed into a zip. The fixture class writes each archive to its own
 * temporary folder, opens it and reads the first sheet, keeping a given number of columns. Good
 * sheets go through expectCells, which compares the used range and then single cells as short
 * texts. Bad ones go through readingFailure, which turns the exception into its report so that a
 * test can look for a phrase in it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/failure.h"
#include "support/export_fixture.h"
#include "support/package_parts.h"
#include "support/paths.h"
#include "support/zip_builder.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs {
namespace {

using test::ZipEntry;

// What a test expects at one cell: "" for no value, "n:12.5", "t:text", "b:1", "e:#N/A".
struct ExpectedCell {
    const char* cell;
    std::string value;
};

std::string describeValue(const CellValue* value) {
    // A null pointer means the sheet stores nothing at that cell. It gives a different text from a
    // stored value of kind Empty, so a test can tell the two apart.
    if (value == nullptr) return "";
    switch (value->kind) {
        case CellValue::Kind::Empty:
            return "empty";
        case CellValue::Kind::Number: {
            char buffer[64];
            // Seventeen significant digits tell any two doubles apart, so the comparison is exact:
            // 12.5 prints as "12.5", but -0.1 as "-0.10000000000000001".
            std::snprintf(buffer, sizeof buffer, "n:%.17g", value->number);
            return buffer;
        }
        case CellValue::Kind::Text:
            return "t:" + textToUtf8(value->text);
        case CellValue::Kind::Boolean:
            return value->boolean ? "b:1" : "b:0";
        case CellValue::Kind::Error:
            return "e:" + textToUtf8(value->text);
    }
    return "?";
}

// Bounds are 1-based and inclusive, rows before columns: {3, 6, 3, 6} is C3:F6 and {1, 2, 2, 26}
// is B1:Z2.
struct Range {
    std::int32_t firstRow, lastRow, firstColumn, lastColumn;
};

// Compares the used range first, then only the cells listed, so a cell that must be absent has to
// be listed with "". The sheet must hold at least one value; an empty one ends this helper at
// once, but not the test that called it.
void expectCells(const SheetCells& cells, const Range& range,
                 const std::vector<ExpectedCell>& expected) {
    ASSERT_FALSE(cells.empty);
    // Both ranges are compared as names, so a mismatch prints as "C3:F6" against "C3:D6" and not
    // as four bare numbers.
    EXPECT_EQ(cellName(cells.firstRow, cells.firstColumn) + ":" +
                  cellName(cells.lastRow, cells.lastColumn),
              cellName(range.firstRow, range.firstColumn) + ":" +
                  cellName(range.lastRow, range.lastColumn));
    for (const ExpectedCell& e : expected) {
        SCOPED_TRACE(e.cell);
        // The parsed reference is used directly, so the names in the expected lists must be valid
        // cell references.
        CellReference at = *parseCellReference(e.cell);
        EXPECT_EQ(describeValue(cells.find(at.row, at.column)), e.value);
    }
}

class WorksheetReaderTest : public ::testing::Test {
  protected:
    // keptColumns limits which values are stored, counted from the first used column, and not how
    // far the used range reaches.
    SheetCells read(const std::string& path, std::int32_t keptColumns) {
        XlsxWorkbook book = openXlsxWorkbook(path);
        return readXlsxWorksheet(book, book.sheets.at(0), keptColumns);
    }
    SheetCells read(const std::vector<ZipEntry>& entries, std::int32_t keptColumns) {
        return read(write(test::buildZip(entries)), keptColumns);
    }
    std::string write(const std::string& zipBytes) {
        // The counter gives each archive of a test its own name, so a later case does not
        // overwrite the file of an earlier one.
        std::string path = folder_.file("book" + std::to_string(++count_) + ".xlsx");
        test::writeFileBytes(path, zipBytes);
        return path;
    }
    // The report of the failure that reading gives; empty when it reads.
    std::string readingFailure(const std::string& zipBytes) {
        // Opening the workbook is inside the try as well, so a fault found there is reported in
        // the same way as one found in the sheet. Exceptions of other types pass through and fail
        // the test.
        try {
            read(write(zipBytes), 4);
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
            return failure.report();
        }
        return {};
    }

    test::TempDir folder_;
    int count_ = 0;
};

// The same table through the shared-string table and, in constant-memory mode, through
// inline strings; it starts at C3, so that is where the used range starts. Formatted blanks
// beside and far below it carry no value and leave the range alone.
TEST_F(WorksheetReaderTest, ReadsWhatAWriterWritesInEitherStringMode) {
    using namespace test;
    // Arguments are row, column, value, both 1-based. A formula carries its stored result, which
    // is what the reader must return: E4 is "=D4*2" with D4 at 12.5, and 25 is expected.
    std::vector<FixtureCell> cells = {
        textCell(3, 3, "Story"),     textCell(3, 4, "Label"),
        textCell(3, 5, "Area"),      textCell(3, 6, "Flag"),
        formattedBlankCell(4, 1),    textCell(4, 3, "Story 1 \xC3\xA9"),
        numberCell(4, 4, 12.5),      formulaCell(4, 5, "=D4*2", 25),
        booleanCell(4, 6, true),     formulaTextCell(5, 3, "=\"a\"&\"b\"", "ab"),
        numberCell(5, 4, -0.1),      textCell(5, 5, "  "),
        booleanCell(5, 6, false),    textCell(6, 6, "ctl\x01z"),
        formattedBlankCell(5000, 4),
    };
    const std::vector<ExpectedCell> all = {
        {"C3", "t:Story"},
        {"F3", "t:Flag"},
        {"A4", ""},
        {"C4", "t:Story 1 \xC3\xA9"},
        {"D4", "n:12.5"},
        {"E4", "n:25"},
        {"F4", "b:1"},
        {"C5", "t:ab"},
        {"D5", "n:-0.10000000000000001"},
        {"E5", "t:  "},
        {"F5", "b:0"},
        {"F6", "t:ctl\x01z"},
        {"D5000", ""},
    };
    // Both modes are held to the one expected list, so how the strings are stored must not show in
    // the result.
    for (bool constantMemory : {false, true}) {
        SCOPED_TRACE(constantMemory ? "inline strings" : "shared strings");
        FixtureWorkbook fixture;
        fixture.constantMemory = constantMemory;
        fixture.sheets = {{"Columns", cells}, {"Other", {numberCell(1, 1, 9)}}};
        std::string path = folder_.file(constantMemory ? "inline.xlsx" : "shared.xlsx");
        writeFixture(path, fixture);

        expectCells(read(path, 4), {3, 6, 3, 6}, all);
        // Keeping two columns stores C and D only; the range still reaches F.
        SheetCells narrow = read(path, 2);
        expectCells(narrow, {3, 6, 3, 6}, {{"D4", "n:12.5"}, {"E4", ""}, {"F5", ""}});
        // The six are C and D in rows 3 to 5. Row 6 has its only value in F, outside the two kept
        // columns, so it stores nothing.
        EXPECT_EQ(narrow.values.size(), 6u);
    }
}

// A sheet larger than one inflated chunk, so cells straddle the chunk boundaries.
TEST_F(WorksheetReaderTest, ReadsASheetLargerThanOneChunk) {
    using namespace test;
    FixtureWorkbook fixture;
    fixture.sheets.push_back({"Big", {}});
    // That makes 48000 cells, with text in columns 3, 6, 9 and 12 and numbers in the rest, so both
    // kinds get cut by chunk boundaries.
    constexpr int kRows = 4000, kColumns = 12;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            if (column % 3 == 0) {
                fixture.sheets[0].cells.push_back(textCell(
                    row, column, "r" + std::to_string(row) + "c" + std::to_string(column)));
            } else {
                // As columns stay below 100, no two number cells hold the same value: row 12,
                // column 5 gives 1205. A value that lands in the wrong cell is therefore noticed.
                fixture.sheets[0].cells.push_back(numberCell(row, column, row * 100.0 + column));
            }
        }
    }
    std::string path = folder_.file("big.xlsx");
    writeFixture(path, fixture);
    SheetCells cells = read(path, kColumns);
    ASSERT_EQ(cells.values.size(), static_cast<std::size_t>(kRows * kColumns));
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const CellValue* value = cells.find(row, column);
            // Fatal assertions are used in this loop because the pointer is used next, and because
            // one slip could otherwise print thousands of failures.
            ASSERT_NE(value, nullptr) << cellName(row, column);
            if (column % 3 == 0) {
                ASSERT_EQ(value->text,
                          asciiText("r" + std::to_string(row) + "c" + std::to_string(column)));
            } else {
                ASSERT_EQ(value->number, row * 100.0 + column);
            }
        }
    }
}

TEST_F(WorksheetReaderTest, ReadsHandMadeSheets) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    struct Case {
        const char* what;
        // Where namespaces matter, only elements of the spreadsheet namespace count, and their
        // parents must belong to it too: row 7 is ignored because the sheetData around it is
        // foreign. The strict case also declares a dimension of A1:Z99, yet B2:B2 is expected, so
        // the range comes from the cells themselves.
        std::string sheet;
        std::string sharedStrings;
        // In the last case two columns are kept from B on, so Z1 with "not a number" and Y2 with
        // string index 99 are not decoded and raise no failure. They still stretch the range to
        // B1:Z2.
        std::int32_t keptColumns;
        // Only cells with a value count here. In the second case A1 is a formula without a result
        // and M1 a shared string without an index, so neither counts, and the formatted A9999 adds
        // no rows. B1 and L1 hold empty texts, which do count, so the range is B1:L1.
        Range range;
        // Escapes are decoded once, from left to right. In K1, "_x005F_" becomes an underscore,
        // and the "x0041_" after it stays as it is, giving "x_x0041_" and not "xA".
        std::vector<ExpectedCell> cells;
    };
    // A cell or row without a reference follows the one before it in the file. In the first case
    // row 5 fills A5 and B5, and the next row is taken as 6, where C6 is named and the cell after
    // it becomes D6. Then row 2 is named, which holds B2, so the last row is 3 and its cell A3.
    // The range is A2:D6, though the rows come out of order.
    const Case cases[] = {
        {"cells and rows without references, rows out of order",
         test::worksheetXml(
             "<row r=\"5\"><c><v>1</v></c><c t=\"inlineStr\"><is><t>x</t></is></c>"
             "</row><row><c r=\"C6\"><v>2</v></c><c><v>3</v></c></row>"
             "<row r=\"2\"><c r=\"B2\"><v>4</v></c></row><row><c><v>5</v></c></row>"),
         "",
         8,
         {2, 6, 1, 4},
         {{"A5", "n:1"},
          {"B5", "t:x"},
          {"C6", "n:2"},
          {"D6", "n:3"},
          {"B2", "n:4"},
          {"A3", "n:5"}}},
        {"what holds a value and what does not",
         test::worksheetXml(
             "<row r=\"1\"><c r=\"A1\"><f>1+1</f></c>"
             "<c r=\"B1\" t=\"str\"><f>\"\"</f><v></v></c><c r=\"C1\"><v/></c><c r=\"D1\" s=\"3\"/>"
             "<c r=\"E1\" t=\"d\"><v>2024-01-31T00:00:00</v></c>"
             "<c r=\"F1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"G1\" t=\"b\"><v>1</v></c>"
             "<c r=\"H1\"><v> +1.5E+3 </v></c>"
             "<c r=\"I1\" t=\"inlineStr\"><is><r><t>ri</t></r><r><rPr><b/></rPr><t>ch</t></r>"
             "<rPh sb=\"0\" eb=\"1\"><t>ph</t></rPh></is></c>"
             "<c r=\"J1\" t=\"inlineStr\"><is><t>a_x000D_b</t></is></c>"
             "<c r=\"K1\" t=\"str\"><f>A1</f><v>x_x005F_x0041_</v></c>"
             "<c r=\"L1\" t=\"inlineStr\"><is/></c><c r=\"M1\" t=\"s\"/></row>"
             "<row r=\"9999\"><c r=\"A9999\" s=\"1\"/></row>"),
         "",
         16,
         {1, 1, 2, 12},
         {{"A1", ""},
          {"B1", "t:"},
          {"C1", ""},
          {"D1", ""},
          {"E1", "t:2024-01-31T00:00:00"},
          {"F1", "e:#DIV/0!"},
          {"G1", "b:1"},
          {"H1", "n:1500"},
          {"I1", "t:rich"},
          {"J1", "t:a\rb"},
          {"K1", "t:x_x0041_"},
          {"L1", "t:"},
          {"M1", ""}}},
        {"shared strings: runs joined, phonetics skipped, empty entries counted, escapes decoded",
         test::worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\">"
                            "<v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\">"
                            "<v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c></row>"),
         test::sharedStringsXml(
             "<si><r><t>Col</t></r><r><rPr><i/></rPr><t xml:space=\"preserve\">umn </t></r>"
             "<r><t>A</t></r></si><si><t>\xE6\x9F\xB1</t><rPh sb=\"0\" eb=\"1\"><t>hashira</t>"
             "</rPh><phoneticPr fontId=\"1\"/></si><si/><si><t>line_x000D_\nnext</t></si>"
             "<si><t xml:space=\"preserve\"> \t </t></si>"),
         8,
         {1, 1, 1, 5},
         {{"A1", "t:Column A"},
          {"B1", "t:\xE6\x9F\xB1"},
          {"C1", "t:"},
          {"D1", "t:line\r\nnext"},
          {"E1", "t: \t "}}},
        {"namespace prefixes, and elements of other namespaces ignored",
         "<x:worksheet xmlns:x=\"" + main +
             "\" xmlns:o=\"urn:other\"><x:sheetData>"
             "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c>"
             "<o:c r=\"B1\"><o:v>9</o:v></o:c><x:c r=\"C1\"><o:v>8</o:v></x:c></x:row>"
             "</x:sheetData><o:sheetData><x:row r=\"7\"><x:c r=\"A7\"><x:v>7</x:v></x:c></x:row>"
             "</o:sheetData></x:worksheet>",
         test::sharedStringsXml("<si><t>s</t></si>"),
         8,
         {1, 1, 1, 1},
         {{"A1", "t:s"}, {"B1", ""}, {"C1", ""}, {"A7", ""}}},
        {"strict namespace",
         "<worksheet xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><dimension "
         "ref=\"A1:Z99\"/>"
         "<sheetData><row r=\"2\"><c r=\"B2\"><v>2</v></c></row></sheetData></worksheet>",
         "",
         8,
         {2, 2, 2, 2},
         {{"B2", "n:2"}}},
        {"cells right of the kept columns are counted but not decoded",
         test::worksheetXml("<row r=\"1\"><c r=\"B1\"><v>1</v></c><c r=\"Z1\"><v>not a number</v>"
                            "</c><c r=\"Y2\" t=\"s\"><v>99</v></c></row>"),
         "",
         2,
         {1, 2, 2, 26},
         {{"B1", "n:1"}, {"Z1", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectCells(read(test::workbookEntries(c.sheet, c.sharedStrings), c.keptColumns), c.range,
                    c.cells);
    }
}

// A row whose one cell has a format but no value leaves the sheet empty. The flag is checked
// directly, since expectCells demands a sheet that is not empty.
TEST_F(WorksheetReaderTest, AnEmptySheetHoldsNoCells) {
    SheetCells cells = read(
        test::workbookEntries(test::worksheetXml("<row r=\"3\"><c r=\"A3\" s=\"1\"/></row>")), 4);
    EXPECT_TRUE(cells.empty);
    EXPECT_TRUE(cells.values.empty());
}

TEST_F(WorksheetReaderTest, RefusesDamagedAndHostileSheets) {
    const std::string sheetPart = "part \"xl/worksheets/sheet1.xml\"";
    const std::string stringsPart = "part \"xl/sharedStrings.xml\"";
    // Here lol2 would expand to five copies of lol. The refusal does not depend on expansion: the
    // mere presence of a DTD is enough, as the case with a bare DOCTYPE shows.
    const std::string bomb =
        "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;\">]>";
    std::string deep;
    // Three hundred nested elements exceed the limit of 256 by themselves, whatever surrounds
    // them. They are properly closed, so depth is the only fault.
    for (int i = 0; i < 300; ++i) deep += "<x>";
    for (int i = 0; i < 300; ++i) deep += "</x>";
    struct Case {
        const char* what;
        std::string sheet;
        std::string sharedStrings;
        // A fragment that must occur somewhere in the report; cases give the part name only where
        // it is to be checked too.
        std::string message;
    };
    // Wraps the cells in row 7, which is why the expected messages name cells such as K7 and B7.
    auto row = [](const std::string& cells) {
        return test::worksheetXml("<row r=\"7\">" + cells + "</row>");
    };
    // The grid ends at column XFD and row 1048576, and each edge is crossed in two ways: by a
    // reference that names a place outside, and by an unnumbered item after the last valid one.
    // XFD7 is accepted, but the cell after it has no column left. The two bad byte sequences
    // differ as well: C3 must be followed by a continuation byte, which 28 is not, while ED A0 80
    // would encode a surrogate, which UTF-8 forbids.
    const Case cases[] = {
        {"malformed number", row("<c r=\"K7\"><v>1.2.3</v></c>"), "",
         sheetPart + " cell K7 holds \"1.2.3\", which is not a number"},
        {"number that is not finite", row("<c r=\"K7\"><v>INF</v></c>"), "",
         "cell K7 holds \"INF\", which is not a number"},
        {"hexadecimal number", row("<c r=\"K7\"><v>0x10</v></c>"), "", "which is not a number"},
        {"truth value", row("<c r=\"A7\" t=\"b\"><v>2</v></c>"), "",
         "cell A7 holds \"2\", which is not a truth value"},
        {"unknown type", row("<c r=\"A7\" t=\"zz\"><v>2</v></c>"), "",
         "cell A7 has an unknown cell type \"zz\""},
        {"reference past column XFD", row("<c r=\"XFE7\"><v>1</v></c>"), "",
         sheetPart + " has a cell reference \"XFE7\" outside the grid"},
        {"row past 1048576", test::worksheetXml("<row r=\"1048577\"/>"), "",
         "has a row numbered \"1048577\""},
        {"row without a reference past 1048576", test::worksheetXml("<row r=\"1048576\"/><row/>"),
         "", "has a row past row 1048576"},
        {"cell without a reference past XFD", row("<c r=\"XFD7\"><v>1</v></c><c><v>2</v></c>"), "",
         "row 7 has a cell past column XFD"},
        {"shared index past the table", row("<c r=\"B7\" t=\"s\"><v>1</v></c>"),
         test::sharedStringsXml("<si><t>only</t></si>"),
         sheetPart + " cell B7 refers to shared string 1, past the end of the table of 1"},
        {"shared index without a table", row("<c r=\"B7\" t=\"s\"><v>0</v></c>"), "",
         "cell B7 refers to shared string 0, past the end of the table of 0"},
        {"shared index that is no number", row("<c r=\"B7\" t=\"s\"><v>-1</v></c>"), "",
         "cell B7 holds \"-1\", which is not a shared-string index"},
        {"invalid UTF-8", row("<c r=\"A7\" t=\"inlineStr\"><is><t>\xC3\x28</t></is></c>"), "",
         sheetPart + " is not well-formed XML"},
        {"mismatched tags", row("<c r=\"A7\"><v>1</c>"), "",
         sheetPart + " is not well-formed XML (mismatched tag"},
        {"truncated", "<worksheet><sheetData>", "", sheetPart + " is not well-formed XML"},
        {"entity bomb in the sheet", bomb + row("<c r=\"A7\"><v>&lol2;</v></c>"), "",
         sheetPart + " has a DTD, which workbooks never have"},
        {"DTD without declarations", "<!DOCTYPE worksheet>" + row(""), "",
         sheetPart + " has a DTD, which workbooks never have"},
        {"undeclared entity", row("<c r=\"A7\"><v>&lol;</v></c>"), "",
         sheetPart + " is not well-formed XML (undefined entity"},
        {"external entity", "<!DOCTYPE w SYSTEM \"file:///etc/passwd\">" + row(""), "",
         "has a DTD, which workbooks never have"},
        {"nesting too deep", test::worksheetXml("<row r=\"1\"><c r=\"A1\">" + deep + "</c></row>"),
         "", sheetPart + " nests deeper than 256 elements"},
        {"entity bomb in the shared strings", row(""),
         bomb + test::sharedStringsXml("<si><t>&lol2;</t></si>"),
         stringsPart + " has a DTD, which workbooks never have"},
        {"invalid UTF-8 in the shared strings", row(""),
         test::sharedStringsXml("<si><t>\xED\xA0\x80</t></si>"),
         stringsPart + " is not well-formed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string report =
            readingFailure(test::buildZip(test::workbookEntries(c.sheet, c.sharedStrings)));
        // A sheet that reads without a failure gives an empty report, in which no message is
        // found, so wrongly accepting a bad sheet fails here too.
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
}

// The archive's declared sizes are what the limits are checked against, and the inflated
// bytes are held to them.
TEST_F(WorksheetReaderTest, HoldsASheetPartToItsDeclaredSizeAndTheLimit) {
    // Each row takes at least 39 bytes, so the sheet inflates to several thousand bytes, far past
    // the 100 declared in the first case.
    std::string rows;
    for (int r = 1; r <= 200; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
                "\"><v>1</v></c></row>";
    }
    const std::string sheet = "xl/worksheets/sheet1.xml";
    struct Case {
        const char* what;
        // The second value, about 4.03 billion, still fits the 32-bit size field but exceeds the
        // limit of 1 GiB. The real data stays small, so it is the declared figure that gets
        // refused.
        std::uint32_t declared;
        const char* message;
    };
    const Case cases[] = {
        {"inflates past its declared size", 100,
         "part \"xl/worksheets/sheet1.xml\" inflates past the 100 bytes the archive declares"},
        {"declares more than the limit", 0xF0000000u, "more than the limit of 1073741824"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The archive is built anew for each case, because the declared size is then changed in
        // its bytes.
        std::string zip = test::buildZip(test::workbookEntries(test::worksheetXml(rows)));
        test::setDeclaredSize(zip, sheet, c.declared);
        std::string report = readingFailure(zip);
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
}

// A sheet of a megabyte or more is inflated on a second thread while it is read; what fails
// must fail as it does for a small sheet read on one thread: the first fault in the order of the
// bytes, once. A wrong CRC shows only after the last byte, so a bad cell anywhere comes first.
TEST_F(WorksheetReaderTest, ALargeSheetFailsAsASmallOneDoes) {
    const std::string sheet = "xl/worksheets/sheet1.xml";
    const std::string badCell = "cell A5 holds \"x\", which is not a number";
    struct Case {
        const char* what;
        // A value of -1 stands for the last row, whose number depends on the size under test.
        int badRow;  // 0 for none
        bool wrongCrc;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"intact", 0, false, ""},
        {"a bad cell near the start", 5, false, badCell},
        {"a bad cell near the start and a wrong CRC", 5, true, badCell},
        {"a wrong CRC", 0, true, "part \"" + sheet + "\" is damaged: CRC error"},
        {"a bad cell in the last row and a wrong CRC", -1, true, "which is not a number"},
    };
    // At 300 rows the XML is around 20 KB, and at 30000 rows over 2 MB, so the two sizes fall on
    // either side of the megabyte at which the second thread comes in. Every case must give the
    // same outcome for both.
    for (int rows : {300, 30000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(rows) + " rows");
            const int badRow = c.badRow < 0 ? rows : c.badRow;
            std::string xml;
            for (int r = 1; r <= rows; ++r) {
                const std::string row = std::to_string(r);
                // The bad cell holds "x" where the others in column A hold their row number, so
                // the XML stays well formed and only the number fails. With badRow at 0 no row
                // matches and the sheet is intact.
                xml += "<row r=\"" + row + "\"><c r=\"A" + row + "\"><v>" +
                       (r == badRow ? "x" : row) + "</v></c><c r=\"B" + row +
                       "\"><v>1.5</v></c></row>";
            }
            std::string zip = test::buildZip(test::workbookEntries(test::worksheetXml(xml)));
            // Only the recorded checksum changes; the compressed data stays good, so the mismatch
            // cannot show before all of it has been inflated.
            if (c.wrongCrc) test::setDeclaredCrc(zip, sheet, 0x01020304);
            const std::string report = readingFailure(zip);
            if (c.message.empty()) {
                // An intact sheet needs an exact comparison, since searching any report for an
                // empty message would succeed.
                EXPECT_EQ(report, "");
            } else {
                EXPECT_NE(report.find(c.message), std::string::npos) << report;
                // The search starts at the second character, so a report may open with "error
                // 1004", but a second one further on fails the test. This catches a fault reported
                // twice, for instance both the bad cell and the CRC.
                EXPECT_EQ(report.find("error 1004", 1), std::string::npos) << report;
            }
        }
    }
}

}  // namespace
}  // namespace cs
