/*
 * Checks the BIFF8 reader from single records up to whole files. Small helpers assemble records,
 * which `workbookStream` joins into a stream with globals and sheets; `parse` reads that from
 * memory, and `biffSheetCells` turns a sheet of the result into `SheetCells`, whose values are
 * compared as short texts. Damaged streams go through `failureOf`, which returns the report. The
 * fixture and corpus tests start from real files instead, with `readBiff8Workbook` taking the
 * stream out of its compound file first.
 */
#include "workbook/xls/biff8_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "base/failure.h"
#include "support/corpus.h"
#include "support/paths.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/workbook_format.h"
#include "workbook/xls/biff8_records.h"
#include "workbook/xls/biff_stream_builder.h"
#include "workbook/xls/compound_file.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs {
namespace {

using test::corpusFile;

using test::cellHeader;
using test::labelSstRecord;
using test::le16s;
using test::le32s;
using test::leDoubles;
using test::numberRecord;
using test::record;
using test::sstHeader;
using test::unicodeString;
using test::worksheet;

// A name for the reports; the stream is passed in memory and no such file is opened.
const std::string kPath = "book.xls";

std::string fixture(const std::string& name) {
    return COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/" + name;
}

BiffWorkbook parse(const std::string& stream) {
    return parseBiff8Stream(stream, kPath);
}

// The report of the failure that reading `stream` gives (error 1004 expected), or "" if it reads.
std::string failureOf(const std::string& stream) {
    try {
        parse(stream);
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened) << failure.report();
        return failure.report();
    }
    return {};
}

// A cell value as one short line, so that a table of expectations reads as text.
std::string show(const CellValue* value) {
    if (value == nullptr) return "none";
    char number[64];
    switch (value->kind) {
        case CellValue::Kind::Empty:
            return "empty";
        case CellValue::Kind::Number:
            // Seventeen digits are enough to tell any two doubles apart, so a result that is off
            // by one bit shows. Numbers such as 12.34 still print short, because %g drops trailing
            // zeros.
            std::snprintf(number, sizeof number, "%.17g", value->number);
            return std::string("n ") + number;
        case CellValue::Kind::Text:
            return "s " + textToUtf8(value->text);
        case CellValue::Kind::Boolean:
            return value->boolean ? "b TRUE" : "b FALSE";
        case CellValue::Kind::Error:
            return "e " + textToUtf8(value->text);
    }
    // Reached only if the kind is none of those above.
    return "?";
}

// Walks the used range and compares names, so a cell inside the range without a value ("none") is
// told from one beyond it ("outside the used range"). The range must be small, as a name is built
// for each cell passed.
std::string cellAt(const SheetCells& cells, const std::string& ref) {
    for (std::int32_t row = cells.firstRow; row <= cells.lastRow; ++row) {
        for (std::int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            if (cellName(row, column) == ref) return show(cells.find(row, column));
        }
    }
    return "outside the used range";
}

std::string usedRange(const SheetCells& cells) {
    if (cells.empty) return "empty";
    return cellName(cells.firstRow, cells.firstColumn) + ":" +
           cellName(cells.lastRow, cells.firstColumn + (cells.lastColumn - cells.firstColumn));
}

// RK values: a 30-bit integer, or the high 30 bits of a double; either perhaps times 100.
std::uint32_t rkInteger(std::int32_t value, bool times100) {
    // Bit 1 marks an integer and bit 0 a value stored a hundred times too large. So 12 gives 48 +
    // 2 = 50, and 12.34 is written as 1234 with both bits: 4936 + 3 = 4939. The cast to unsigned
    // comes before the shift so that negative values keep their two's complement bits: -5 gives
    // 0xFFFFFFEE. Values must fit in 30 signed bits.
    return (static_cast<std::uint32_t>(value) << 2) | 0x02 | (times100 ? 0x01 : 0);
}
std::uint32_t rkDouble(double value, bool times100) {
    // The bytes are in little-endian order, so 4 to 7 are the high half of the double.
    std::string bytes = leDoubles(value);
    // Without the casts to unsigned char a byte from 0x80 up would be extended with ones and spoil
    // the higher bits.
    std::uint32_t high = static_cast<unsigned char>(bytes[4]) |
                         static_cast<unsigned char>(bytes[5]) << 8 |
                         static_cast<unsigned char>(bytes[6]) << 16 |
                         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[7])) << 24;
    // The two lowest bits make room for the flags, so only doubles whose lower 34 bits are zero
    // survive unchanged. 1.5 is 0x3FF80000, and 125.0 with the flag is 0x405F4001, which reads as
    // 1.25.
    return (high & ~3u) | (times100 ? 0x01 : 0);
}
// Rows and columns in records count from 0, while cell names and `SheetCells` count from 1: row 1,
// column 0 is A2.
std::string rkRecord(std::uint16_t row, std::uint16_t column, std::uint32_t rk) {
    return record(0x027E, cellHeader(row, column) + le32s(rk));
}
// The value byte comes first, then a flag that says whether it is an error code (1) or a truth
// value (0).
std::string boolErrRecord(std::uint16_t row, std::uint16_t column, std::uint8_t value, bool error) {
    return record(0x0205, cellHeader(row, column) + std::string(1, static_cast<char>(value)) +
                              std::string(1, error ? 1 : 0));
}
// A FORMULA record whose cached result is given by its 8 bytes; the formula itself, 1+1.
std::string formulaRecord(std::uint16_t row, std::uint16_t column, const std::string& result) {
    return record(
        0x0006, cellHeader(row, column) + result + le16s(0) + le32s(0) + le16s(3) + "\x1E\x01\x00");
}
// The eight result bytes of a formula whose result is not a number. The final 0xFFFF tells them
// from a double: as one they would be a NaN. The first byte gives the type: 0 for text in a STRING
// record that follows, 1 for a truth value, 2 for an error and 3 for an empty text. The third byte
// is the truth value or error code.
std::string formulaResult(std::uint8_t type, std::uint8_t value) {
    return std::string(1, static_cast<char>(type)) + '\0' +
           std::string(1, static_cast<char>(value)) + std::string(3, '\0') + "\xFF\xFF";
}
std::string labelRecord(std::uint16_t row, std::uint16_t column, const std::u16string& text,
                        bool sixteenBit) {
    return record(0x0204, cellHeader(row, column) + unicodeString(text, sixteenBit));
}
// The number of strings goes into the header, and the position in the list is the index that
// LABELSST records refer to.
std::string sst(const std::vector<std::u16string>& strings) {
    std::string body = sstHeader(static_cast<std::uint32_t>(strings.size()));
    for (const auto& s : strings) body += unicodeString(s);
    return record(0x00FC, body);
}

TEST(Biff8Values, EachValueRecordGivesItsCellValue) {
    // One record of each kind, at places that the table below names. The 0x00BD record is a MULRK:
    // row 6, first column 1, three pairs of a format index and an RK value, then last column 3,
    // which makes B7 to D7. The LABELSST record asks for string 1, the second of the table. The
    // 0x0207 record is the STRING that gives the text formula before it, B13, its result.
    std::string records =
        numberRecord(0, 0, 1.5) + rkRecord(1, 0, rkInteger(12, false)) +
        rkRecord(2, 0, rkInteger(1234, true)) + rkRecord(3, 0, rkDouble(1.5, false)) +
        rkRecord(4, 0, rkDouble(125.0, true)) + rkRecord(5, 0, rkInteger(-5, false)) +
        record(0x00BD, le16s(6) + le16s(1) + le16s(15) + le32s(rkInteger(1, false)) + le16s(15) +
                           le32s(rkInteger(2, false)) + le16s(15) + le32s(rkDouble(0.5, false)) +
                           le16s(3)) +
        labelSstRecord(7, 0, 1) + labelRecord(8, 0, u"Latin \u00e9", false) +
        labelRecord(9, 0, u"\u03a3\u4e2d", true) + boolErrRecord(10, 0, 1, false) +
        boolErrRecord(10, 1, 0, false) + boolErrRecord(11, 0, 0x00, true) +
        boolErrRecord(11, 1, 0x07, true) + boolErrRecord(11, 2, 0x0F, true) +
        boolErrRecord(11, 3, 0x17, true) + boolErrRecord(11, 4, 0x1D, true) +
        boolErrRecord(11, 5, 0x24, true) + boolErrRecord(11, 6, 0x2A, true) +
        formulaRecord(12, 0, leDoubles(42)) + formulaRecord(12, 1, formulaResult(0, 0)) +
        record(0x0207, unicodeString(u"abcd")) + formulaRecord(12, 2, formulaResult(1, 1)) +
        formulaRecord(12, 3, formulaResult(2, 0x2A)) + formulaRecord(12, 4, formulaResult(3, 0)) +
        // A text result whose STRING record never comes: the text is not known, so empty.
        formulaRecord(12, 5, formulaResult(0, 0)) + numberRecord(12, 6, 7);
    // The shared strings go into the globals, before any sheet, so they are known by the time a
    // cell refers to them.
    BiffWorkbook book =
        parse(test::workbookStream({worksheet(u"Values", records)}, sst({u"zero", u"one"})));
    SheetCells cells = biffSheetCells(book, book.sheets.at(0), 20);
    struct Case {
        const char* ref;
        const char* value;
    };
    const Case cases[] = {
        {"A1", "n 1.5"},
        {"A2", "n 12"},
        {"A3", "n 12.34"},
        {"A4", "n 1.5"},
        {"A5", "n 1.25"},
        {"A6", "n -5"},
        {"B7", "n 1"},
        {"C7", "n 2"},
        {"D7", "n 0.5"},
        {"A8", "s one"},
        {"A9", "s Latin \xC3\xA9"},
        {"A10", "s \xCE\xA3\xE4\xB8\xAD"},
        {"A11", "b TRUE"},
        {"B11", "b FALSE"},
        {"A12", "e #NULL!"},
        {"B12", "e #DIV/0!"},
        {"C12", "e #VALUE!"},
        {"D12", "e #REF!"},
        {"E12", "e #NAME?"},
        {"F12", "e #NUM!"},
        {"G12", "e #N/A"},
        {"A13", "n 42"},
        {"B13", "s abcd"},
        {"C13", "b TRUE"},
        {"D13", "e #N/A"},
        {"E13", "s "},
        {"F13", "s "},
        {"G13", "n 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        EXPECT_EQ(cellAt(cells, c.ref), c.value);
    }
    EXPECT_EQ(usedRange(cells), "A1:G13");
}

TEST(Biff8Values, FormatOnlyCellsAndTheWritersDimensionsDoNotMakeTheUsedRange) {
    // The DIMENSIONS record claims 5000 rows and 200 columns, far more than the cells fill.
    std::string dimensions =
        record(0x0200, le32s(0) + le32s(5000) + le16s(0) + le16s(200) + le16s(0));
    std::string blank = record(0x0201, cellHeader(900, 30));
    // A MULBLANK covers columns 2 to 4 of row 700 with three format indexes and no values.
    std::string mulBlank =
        record(0x00BE, le16s(700) + le16s(2) + le16s(15) + le16s(15) + le16s(15) + le16s(4));
    BiffWorkbook book = parse(
        test::workbookStream({worksheet(u"Sheet1", dimensions + numberRecord(3, 1, 1) + blank +
                                                       mulBlank + numberRecord(5, 2, 2))}));
    SheetCells cells = biffSheetCells(book, book.sheets.at(0), 20);
    // The range comes from the two numbers alone: (3, 1) is B4 and (5, 2) is C6. Counting the
    // blanks would stretch it to row 901.
    EXPECT_EQ(usedRange(cells), "B4:C6");
    EXPECT_EQ(cellAt(cells, "B4"), "n 1");
    EXPECT_EQ(cellAt(cells, "C6"), "n 2");
}

TEST(Biff8Values, ALaterCellAtTheSamePlaceWinsAndOnlyTheKeptColumnsAreStored) {
    BiffWorkbook book = parse(test::workbookStream({worksheet(
        u"Sheet1", numberRecord(0, 0, 1) + numberRecord(0, 0, 2) + numberRecord(0, 30, 3))}));
    SheetCells cells = biffSheetCells(book, book.sheets.at(0), 11);
    // Column 30 counted from 0 is number 31, 26 + 5, which is AE. It lies beyond the 11 kept
    // columns and still ends the range.
    EXPECT_EQ(usedRange(cells), "A1:AE1");
    EXPECT_EQ(show(cells.find(1, 1)), "n 2");
    EXPECT_EQ(cells.find(1, 31), nullptr);  // right of the kept columns: counted, not stored
}

// The shared-string table split over CONTINUE records, in each way a writer may split it.
TEST(Biff8SharedStrings, StringsSplitAcrossContinueRecordsReadWhole) {
    // The option byte in front of characters: bit 0 says whether they take 16 bits each or 8. When
    // a CONTINUE record begins in the middle of a string's characters it starts with such a byte
    // again, and the width may change there. The zero byte is built with a count, since a literal
    // would end at it.
    const std::string sixteen = "\x01", eight = std::string(1, '\0');
    auto cont = [](const std::string& body) { return record(0x003C, body); };
    auto sstRecord = [](const std::string& body) { return record(0x00FC, body); };
    struct Case {
        const char* name;
        std::string records;
        std::vector<std::u16string> strings;
    };
    // In the first case the string states 6 characters: three come as bytes, then three as 16-bit
    // units after the new option byte. Bit 0x08 announces formatting runs of 4 bytes each and 0x04
    // phonetic data, both stored after the characters. Where the split falls in those, or between
    // two strings, the next record goes straight on with data, and taking its first byte as an
    // option would shift everything after it. The reader has to skip them exactly to find the next
    // string.
    const Case cases[] = {
        {"8-bit characters continued in 16 bits",
         sstRecord(sstHeader(2) + le16s(6) + eight + "abc") +
             cont(sixteen + test::characters(u"d\u03a3f", true) + unicodeString(u"next")),
         {u"abcd\u03a3f", u"next"}},
        {"16-bit characters continued in 8 bits",
         sstRecord(sstHeader(1) + le16s(4) + sixteen + test::characters(u"\u03a3\u03a3", true)) +
             cont(eight + "ab"),
         {u"\u03a3\u03a3ab"}},
        {"several continuations inside one string",
         sstRecord(sstHeader(1) + le16s(6) + eight + "ab") + cont(eight + "cd") +
             cont(sixteen + test::characters(u"ef", true)),
         {u"abcdef"}},
        {"a split between strings carries no option byte",
         sstRecord(sstHeader(2) + unicodeString(u"one")) + cont(unicodeString(u"two")),
         {u"one", u"two"}},
        {"rich-text runs across the boundary",
         sstRecord(sstHeader(2) + le16s(3) + "\x08" + le16s(2) + "abc" + le32s(0x00010000)) +
             cont(le32s(0x00020002) + unicodeString(u"next")),
         {u"abc", u"next"}},
        {"phonetic data across the boundary",
         sstRecord(sstHeader(2) + le16s(2) + "\x04" + le32s(10) + "xy" + std::string(5, 'p')) +
             cont(std::string(5, 'p') + unicodeString(u"next")),
         {u"xy", u"next"}},
        {"runs and phonetic data after split characters",
         sstRecord(sstHeader(2) + le16s(4) + "\x0C" + le16s(1) + le32s(3) + "ab") +
             cont(eight + "cd" + le32s(0) + "ppp" + unicodeString(u"next")),
         {u"abcd", u"next"}},
        {"more strings stated than written",
         sstRecord(sstHeader(5) + unicodeString(u"a") + unicodeString(u"b")),
         {u"a", u"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BiffWorkbook book = parse(test::workbookStream({worksheet(u"S")}, c.records));
        // The loop below indexes the expected strings by the same number, so a differing count has
        // to stop the test here.
        ASSERT_EQ(book.strings.count(), c.strings.size());
        for (std::uint32_t i = 0; i < book.strings.count(); ++i) {
            EXPECT_EQ(std::u16string(book.strings.at(i)), c.strings[i]) << "string " << i;
        }
    }
}

TEST(Biff8SharedStrings, AFormulasTextResultContinuedReadsWhole) {
    // The STRING record states 5 characters and holds two as bytes; the CONTINUE record brings the
    // other three in 16 bits, as it would for the shared strings.
    std::string records = formulaRecord(0, 0, formulaResult(0, 0)) +
                          record(0x0207, le16s(5) + std::string(1, '\0') + "ab") +
                          record(0x003C, "\x01" + test::characters(u"\u03a3de", true));
    BiffWorkbook book = parse(test::workbookStream({worksheet(u"S", records)}));
    // The literal is in two parts because "d" and "e" are hex digits and would be taken into the
    // escape before them.
    EXPECT_EQ(show(biffSheetCells(book, book.sheets.at(0), 5).find(1, 1)),
              "s ab\xCE\xA3"
              "de");
}

TEST(Biff8Sheets, TheSheetListGivesNamesKindsAndOffsetsInTabOrder) {
    // A sheet's kind appears twice, in the sheet list (`listType`) and in the BOF record of its
    // own records (`bofType`). Both are set to agree here.
    test::StreamSheet chart;
    chart.name = u"Chart1";
    chart.listType = 0x02;
    chart.bofType = 0x0020;
    chart.records = record(0x1002, std::string(16, '\0'));  // a chart's own records
    test::StreamSheet macro;
    macro.name = u"Macro1";
    macro.listType = 0x01;
    macro.bofType = 0x0040;
    macro.records = numberRecord(0, 0, 9);
    test::StreamSheet module;
    module.name = u"Module1";
    module.listType = 0x06;
    module.bofType = 0x0006;
    // A worksheet with an embedded chart: a substream nested in its own, whose records are not
    // cells of the sheet.
    test::StreamSheet data = worksheet(u"Data", numberRecord(0, 0, 1) + test::bofRecord(0x0020) +
                                                    numberRecord(50, 50, 99) + test::eofRecord() +
                                                    numberRecord(1, 0, 2));
    // This one is built as a worksheet, and the bit 0x0010 in its 0x0081 record makes it a dialog
    // sheet. So its kind is not known until its own records are read.
    test::StreamSheet dialog = worksheet(u"Dialog1", record(0x0081, le16s(0x0010)));
    std::string stream = test::workbookStream({chart, data, macro, module, dialog});
    BiffWorkbook book = parse(stream);

    struct Expected {
        const char16_t* name;
        SheetEntry::Kind kind;
        std::size_t cells;
    };
    // Macro1 holds a number and still counts 0 cells, since cells are taken from worksheets only.
    // Data counts 2: the number inside the embedded chart is passed over and reading resumes after
    // the chart's EOF.
    const Expected expected[] = {
        {u"Chart1", SheetEntry::Kind::Chartsheet, 0},   {u"Data", SheetEntry::Kind::Worksheet, 2},
        {u"Macro1", SheetEntry::Kind::Macrosheet, 0},   {u"Module1", SheetEntry::Kind::Other, 0},
        {u"Dialog1", SheetEntry::Kind::Dialogsheet, 0},
    };
    // Both lists are indexed together below, so their lengths must match first.
    ASSERT_EQ(book.sheets.size(), std::size(expected));
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        SCOPED_TRACE(i);
        const BiffSheet& sheet = book.sheets[i];
        EXPECT_EQ(sheet.name, expected[i].name);
        EXPECT_EQ(sheet.kind, expected[i].kind);
        EXPECT_EQ(sheet.cells.size(), expected[i].cells);
        // The offset has to point at the sheet's own BOF record, so that its records can be found
        // again in the same stream.
        EXPECT_EQ(le16(reinterpret_cast<const unsigned char*>(stream.data()) + sheet.streamOffset),
                  biff::kBof);
    }
    SheetCells cells = biffSheetCells(book, book.sheets[1], 11);
    EXPECT_EQ(usedRange(cells), "A1:A2");
    // Of the five sheets one is a worksheet, and the others must be left out of this list.
    std::vector<CopiedWorksheet> worksheets = biffWorksheets(book).sheets;
    ASSERT_EQ(worksheets.size(), 1u);
    EXPECT_EQ(worksheets[0].name, u"Data");
    EXPECT_EQ(worksheets[0].cells.size(), 2u);
}

TEST(Biff8Sheets, SheetNamesIn16BitsAndSheetsWithWrongOffsetsStillRead) {
    std::string stream = test::workbookStream(
        {worksheet(u"First", numberRecord(0, 0, 1)), worksheet(u"Second", numberRecord(0, 0, 2))});
    // A new sheet list for the same substreams: a 16-bit name, and offsets where no
    // substream starts.
    auto listEntry = [](std::uint32_t offset, const std::u16string& name) {
        // After the offset come two zero bytes, for a visible sheet of the worksheet kind, then
        // the length of the name in one byte and the option byte for 16-bit characters.
        return record(0x0085, le32s(offset) + std::string(2, '\0') +
                                  std::string(1, static_cast<char>(name.size())) + "\x01" +
                                  test::characters(name, true));
    };
    // Everything from the first worksheet BOF on, which leaves out the old globals with their
    // sheet list.
    std::string substreams = stream.substr(stream.find(test::bofRecord(0x0010)));
    // Offsets 7 and 9 both fall inside the new globals. The sheets are then matched with the
    // substreams in their order: the first gets the one holding 1, the second the one holding 2.
    BiffWorkbook book = parse(test::bofRecord(0x0005) + listEntry(7, u"\u03a3\u03c6\u03b1") +
                              listEntry(9, u"Zwei") + test::eofRecord() + substreams);
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, u"\u03a3\u03c6\u03b1");
    EXPECT_EQ(show(biffSheetCells(book, book.sheets[0], 1).find(1, 1)), "n 1");
    EXPECT_EQ(show(biffSheetCells(book, book.sheets[1], 1).find(1, 1)), "n 2");
}

TEST(Biff8Damaged, GarbledOrHostileStreamsAreError1004NamingFileAndStream) {
    // Puts the records into one sheet "S", or the given ones into the globals, so that each case
    // has a single fault in an otherwise complete stream.
    auto book = [](const std::string& records, const std::string& globals = "") {
        return test::workbookStream({worksheet(u"S", records)}, globals);
    };
    std::string withoutSheetEof = book("");
    // An EOF record has no body, so its header of 4 bytes is all there is to remove.
    withoutSheetEof.resize(withoutSheetEof.size() - 4);
    std::string globalsOnly = test::bofRecord(0x0005) + test::eofRecord();
    struct Case {
        const char* name;
        std::string stream;
        const char* says;
    };
    // The faults run from the stream's opening through its records to single values. A table of 2
    // strings has the indexes 0 and 1, so index 2 is the first one past it. The MULRK has one
    // value but claims columns 0 to 5, which would need six. The lost sheet's offset of 5000 lies
    // beyond the stream, and no substream is left to match it with.
    const Case cases[] = {
        {"an empty stream", "", "does not begin with a BOF record"},
        {"a sheet's BOF first", test::bofRecord(0x0010) + test::eofRecord(),
         "does not begin with the workbook globals"},
        {"another BIFF version", test::bofRecord(0x0005, 0x0400) + test::eofRecord(),
         "names BIFF version"},
        {"globals without EOF", test::bofRecord(0x0005), "without an EOF record"},
        {"a record longer than the stream", test::bofRecord(0x0005) + le16s(0x0085) + le16s(200),
         "runs past the end of the stream"},
        {"half a record header", test::bofRecord(0x0005) + "\x85", "header is cut short"},
        {"a sheet cut short", withoutSheetEof, "end without an EOF record"},
        {"no sheets", globalsOnly, "the workbook lists no sheets"},
        {"a sheet whose records are missing",
         globalsOnly.substr(0, globalsOnly.size() - 4) +
             test::boundSheetRecord(5000, worksheet(u"Lost")) + test::eofRecord(),
         "the records of sheet \"Lost\" are missing"},
        {"a shared string past the table", book(labelSstRecord(0, 0, 2), sst({u"a", u"b"})),
         "cell A1 refers to shared string 2 of a table of 2"},
        {"a shared string without a table", book(labelSstRecord(0, 0, 0)),
         "refers to shared string 0 of a table of 0"},
        {"a MULRK whose columns do not match",
         book(record(0x00BD, le16s(0) + le16s(0) + le16s(15) + le32s(2) + le16s(5))),
         "MULRK record's columns"},
        {"an unknown error code", book(boolErrRecord(2, 3, 0x99, true)), "cell D3"},
        {"an unknown truth value", book(boolErrRecord(0, 0, 7, false)), "unknown value code 7"},
        {"an unknown formula result", book(formulaRecord(0, 0, formulaResult(9, 0))),
         "unknown type 9"},
        {"a cell outside the grid", book(numberRecord(0, 20000, 1)), "outside the grid"},
        {"a number that is not finite", book(numberRecord(0, 0, std::nan(""))), "not finite"},
        {"a NUMBER cut short", book(record(0x0203, cellHeader(0, 0) + "1234")),
         "NUMBER record is cut short"},
        {"a shared string cut short",
         book("", record(0x00FC, sstHeader(1) + le16s(10) + std::string(1, '\0') + "abc")),
         "cut short"},
        {"a 16-bit character split across records",
         book("", record(0x00FC, sstHeader(1) + le16s(2) + "\x01" + "a") +
                      record(0x003C, "\x01" + std::string("\0b\0", 3))),
         "16-bit character is split"},
        {"a sheet name past its record",
         test::bofRecord(0x0005) + record(0x0085, le32s(0) + std::string(2, '\0') + "\x09\x00ab") +
             test::eofRecord(),
         "name is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string report = failureOf(c.stream);
        // Besides its own message, each case must name both the file and the stream.
        EXPECT_NE(report.find("file \"book.xls\": stream \"Workbook\" is damaged"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find(c.says), std::string::npos) << report;
    }
}

TEST(Biff8Damaged, TooManySheetsIsOverTheLimit) {
    std::string list;
    // The loop includes the limit itself, so the list is one sheet too long. The offsets are all 0
    // and there are no sheet records: the count must be refused before anything is looked up.
    for (std::size_t i = 0; i <= kMaxWorkbookSheets; ++i) {
        list += test::boundSheetRecord(0, worksheet(u"S"));
    }
    EXPECT_NE(failureOf(test::bofRecord(0x0005) + list + test::eofRecord())
                  .find("stream \"Workbook\" lists more than 32767 sheets, over the safety limit"),
              std::string::npos);
}

TEST(Biff8Damaged, EncryptedAndExcel95StreamsSaySo) {
    struct Case {
        const char* name;
        std::string stream;
        const char* says;
    };
    const Case cases[] = {
        {"FILEPASS",
         test::bofRecord(0x0005) + record(0x002F, le16s(1) + std::string(52, 'k')) +
             test::eofRecord(),
         kEncryptedWorkbook},
        {"BIFF5 in a Workbook stream", test::bofRecord(0x0005, 0x0500) + test::eofRecord(),
         kExcel95Workbook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole report is compared, not a part of it: these streams are intact and must not be
        // called damaged.
        EXPECT_EQ(
            failureOf(c.stream),
            "error 1004: Workbook cannot be opened: file \"book.xls\": " + std::string(c.says));
    }
}

TEST(Biff8Damaged, AStreamCutAtAnyOffsetIsError1004) {
    std::string stream = CompoundFile::open(fixture("values.xls")).read(kWorkbookStream, 1 << 20);
    // The full length is left out, since that stream is the one that reads. Length 0 is the empty
    // stream.
    for (std::size_t size = 0; size < stream.size(); ++size) {
        std::string report = failureOf(stream.substr(0, size));
        if (report.empty()) {
            ADD_FAILURE() << "the stream cut at " << size << " of " << stream.size() << " reads";
            // One failure is enough; without this a fault could repeat for thousands of lengths.
            break;
        }
    }
}

// The .xls fixtures were made by LibreOffice from .xlsx files (tests/fixtures/xls).
class Biff8Fixtures : public ::testing::Test {
  protected:
    test::TempDir folder_;
};

TEST_F(Biff8Fixtures, TheExportGivesTheSameCellsAsItsXlsxTwin) {
    BiffWorkbook book = readBiff8Workbook(fixture("export.xls"));
    // The .xlsx reader serves as the reference, so the expected cells need not be listed here.
    XlsxWorkbook twin = openXlsxWorkbook(fixture("export.xlsx"));
    ASSERT_EQ(book.sheets.size(), twin.sheets.size());
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        SCOPED_TRACE(textToUtf8(book.sheets[i].name));
        EXPECT_EQ(book.sheets[i].name, twin.sheets[i].name);
        EXPECT_EQ(book.sheets[i].kind, SheetEntry::Kind::Worksheet);
        // The sheets are read once with fewer columns kept than the export's first sheet uses,
        // which goes to O, the 15th, and once with all of those.
        for (std::int32_t kept : {11, 15}) {
            SheetCells ours = biffSheetCells(book, book.sheets[i], kept);
            SheetCells theirs = readXlsxWorksheet(twin, twin.sheets[i], kept);
            EXPECT_EQ(usedRange(ours), usedRange(theirs));
            EXPECT_EQ(ours.values.size(), theirs.values.size());
            // Going through one side is enough: the numbers of cells are equal, so if each of
            // theirs is found in ours, ours has no extra ones.
            for (const auto& [key, value] : theirs.values) {
                auto row = static_cast<std::int32_t>(key >> 32);
                auto column = static_cast<std::int32_t>(key & 0xFFFFFFFFu);
                EXPECT_EQ(show(ours.find(row, column)), show(&value)) << cellName(row, column);
            }
        }
    }
    EXPECT_EQ(usedRange(biffSheetCells(book, book.sheets[0], 11)), "A1:O30");
}

TEST_F(Biff8Fixtures, CachedFormulaResultsTruthAndErrorValuesRead) {
    BiffWorkbook book = readBiff8Workbook(fixture("values.xls"));
    ASSERT_EQ(book.sheets.size(), 1u);
    // Keeping 26 columns covers A to Z, so nothing in this sheet is left out for lack of room.
    SheetCells cells = biffSheetCells(book, book.sheets[0], 26);
    struct Case {
        const char* ref;
        const char* value;
    };
    const Case cases[] = {
        {"B1", "n 42"},          {"B2", "s abcd"},
        {"B3", "b TRUE"},        {"B4", "b FALSE"},
        {"B5", "b TRUE"},        {"B6", "s "},
        {"B7", "e #DIV/0!"},     {"B8", "s \xCE\xA3 \xC3\xBC \xE4\xB8\xAD"},
        {"B9", "n 2.5"},         {"B10", "n 12"},
        {"B11", "n -5"},         {"B12", "n 123456789.125"},
        {"K7", "e #N/A"},        {"K8", "e #DIV/0!"},
        {"A8", "s 16-bit text"}, {"C20", "outside the used range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        EXPECT_EQ(cellAt(cells, c.ref), c.value);
    }
    // The formatted blanks at C20:H20 and Z200 are not part of it.
    EXPECT_EQ(usedRange(cells), "A1:K12");
}

TEST_F(Biff8Fixtures, ALongSharedStringTableReadsAcrossItsContinueRecords) {
    BiffWorkbook book = readBiff8Workbook(fixture("long_strings.xls"));
    SheetCells cells = biffSheetCells(book, book.sheets.at(0), 2);
    // The loop below goes over exactly these 150 rows.
    ASSERT_EQ(usedRange(cells), "A1:B150");
    for (int i = 0; i < 150; ++i) {
        char text[128];
        // Every fifth string ends in Greek letters, which need 16 bits; the others end in letters
        // that fit in 8. The table thus mixes both widths, and the number in each text shows at
        // once if a string is lost or shifted.
        std::snprintf(text, sizeof text,
                      "s Element %04d of the shared-string table, long enough to cross records %s",
                      i, i % 5 == 0 ? "\xCE\x94\xCE\xA3" : "\xC3\xA9t\xC3\xA9");
        ASSERT_EQ(show(cells.find(i + 1, 1)), text) << "row " << i + 1;
        ASSERT_EQ(show(cells.find(i + 1, 2)), "n " + std::to_string(i));
    }
}

// LibreOffice has no chart sheets: it turns one into a worksheet holding the chart, so the
// chart sheet of the .xlsx comes back as an empty worksheet (real chart sheets are covered by
// the hand-made streams above).
TEST_F(Biff8Fixtures, AChartSheetFirstComesBackFromLibreOfficeAsAnEmptyWorksheet) {
    BiffWorkbook book = readBiff8Workbook(fixture("chart_first.xls"));
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, u"Chart");
    // A worksheet without any value cells gives no range at all, so its `empty` flag is checked
    // instead.
    EXPECT_TRUE(biffSheetCells(book, book.sheets[0], 11).empty);
    EXPECT_EQ(usedRange(biffSheetCells(book, book.sheets[1], 11)), "A1:B5");
}

TEST_F(Biff8Fixtures, AFileCutShortIsError1004) {
    std::string whole = test::readFileBytes(fixture("export.xls"));
    std::string path = folder_.file("cut.xls");
    // Each of these lengths must fail, unlike in format detection, where a cut file may still be
    // recognised: here the cells are needed as well.
    for (std::size_t size : {600u, 2048u, 4100u, 5000u, 7000u, 9000u, 11000u, 12288u}) {
        SCOPED_TRACE(size);
        test::writeFileBytes(path, whole.substr(0, size));
        try {
            readBiff8Workbook(path);
            ADD_FAILURE() << "read";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
            // The path is the one passed in, so the report must name the file and not only the
            // stream.
            EXPECT_NE(failure.report().find("file \"" + path + "\""), std::string::npos);
        }
    }
}

TEST(Biff8Corpus, EveryRealXlsReadsOrGivesOneClearFailure) {
    struct Case {
        const char* file;
        const char* failure;  // nullptr: reads
    };
    const Case cases[] = {
        {"poi_SampleSS.xls", nullptr},
        {"sj_RkNumber.xls", nullptr},
        {"cal_sst_continue.xls", nullptr},
        {"sj_1904.xls", nullptr},
        {"sj_A4X_gnumeric.xls", nullptr},
        {"sj_phpexcel_bad_cfb_dir.xls", nullptr},
        {"poi_password.xls", kEncryptedWorkbook},
        {"poi_xor-encryption-abc.xls", kEncryptedWorkbook},
        {"sj_password_2002_128_strong.xls", kEncryptedWorkbook},
        {"poi_testEXCEL_95.xls", kExcel95Workbook},
        {"poi_testEXCEL_4.xls", "old Excel format"},
        {"sj_CRLFX5_2.XLS", "old Excel format"},
        {"cal_too_small.xls", "not a workbook"},
    };
    int found = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = corpusFile(c.file);
        if (path.empty()) continue;
        ++found;
        ::testing::internal::CaptureStderr();
        std::string report;
        try {
            // Detection runs first, as for any input file, and both steps share the handler below:
            // an old or encrypted file may be refused by either one.
            if (detectWorkbookFormat(path) == WorkbookFormat::Biff8) {
                BiffWorkbook book = readBiff8Workbook(path);
                // The sheets are converted too, so a fault that shows only then counts as well.
                for (const BiffSheet& sheet : book.sheets) biffSheetCells(book, sheet, 11);
            }
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
            report = failure.report();
        }
        // Output is checked for every file, whether it reads or not.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        if (c.failure == nullptr) {
            // An empty report means that nothing was thrown on the way.
            EXPECT_EQ(report, "");
        } else {
            EXPECT_NE(report.find("file \"" + path + "\": "), std::string::npos) << report;
            EXPECT_NE(report.find(c.failure), std::string::npos) << report;
        }
    }
    if (found == 0) GTEST_SKIP() << "no corpus: set COLUMN_SUMMARY_CORPUS to its files folder";
}

TEST(Biff8Corpus, RkNumbersAndContinuedStringsOfOtherWriters) {
    std::string rk = corpusFile("sj_RkNumber.xls");
    std::string continued = corpusFile("cal_sst_continue.xls");
    // Both files are needed here, so the test is skipped if either one is missing.
    if (rk.empty() || continued.empty()) GTEST_SKIP() << "no corpus";
    BiffWorkbook book = readBiff8Workbook(rk);
    SheetCells cells = biffSheetCells(book, book.sheets.at(0), 3);
    // Column C holds one sample of each RK form: plain and integer, each with and without x100.
    EXPECT_EQ(cellAt(cells, "C2"), "n 10000000");
    EXPECT_EQ(cellAt(cells, "C3"), "n 1200455");
    EXPECT_EQ(cellAt(cells, "C4"), "n 0.01");
    // This is 1200455 divided by 100. The double nearest to 12004.55 prints like this with 17
    // digits, so the last digits are not an error in reading.
    EXPECT_EQ(cellAt(cells, "C5"), "n 12004.549999999999");

    BiffWorkbook strings = readBiff8Workbook(continued);
    // Only column A matters here, so one column is kept.
    SheetCells column = biffSheetCells(strings, strings.sheets.at(0), 1);
    EXPECT_EQ(usedRange(column), "A1:A136");
    // The last string of the table's first record ends there; the next begins the CONTINUE.
    EXPECT_EQ(cellAt(column, "A135"), "s This is a long string with a serial num");
    EXPECT_EQ(cellAt(column, "A136"), "s New CONTINUE block");
}

}  // namespace
}  // namespace cs
