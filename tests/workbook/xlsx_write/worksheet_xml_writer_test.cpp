#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <random>

#include "base/failure.h"
#include "workbook/xlsx_write/worksheet_xml.h"
#include "workbook/xml/escaped_text.h"

namespace cs {
namespace {

// Shared opening of each whole-document comparison; the newline at its end is part of what must
// match.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const std::string kMargins =
    "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
    "footer=\"0.3\"/>";

// Positions are {row, column}, both counted from 1. Assignment through operator[] means that a
// position given twice keeps its last value. The fixed name matters too: the grid test looks for
// it in the error context.
NewWorksheet sheetOf(std::initializer_list<std::pair<std::pair<int, int>, CellValue>> cells) {
    NewWorksheet sheet;
    sheet.name = u"Summary";
    for (const auto& [position, value] : cells) sheet.cells[position] = value;
    return sheet;
}

// The <sheetData> of a sheet holding only `value` in B2.
std::string sheetDataOf(const CellValue& value) {
    std::string xml = worksheetXml(sheetOf({{{2, 2}, value}}), {});
    std::size_t begin = xml.find("<sheetData");
    std::size_t end = xml.find("</sheetData>");
    // A sheet with no written cells has a self-closed <sheetData/>, so there is no closing tag to
    // find and the slice ends after the next "/>". Otherwise 12 is the length of "</sheetData>",
    // which keeps the closing tag in the result.
    end = end == std::string::npos ? xml.find("/>", begin) + 2 : end + 12;
    return xml.substr(begin, end - begin);
}

// appendEscapedText adds to the string it is given, so starting from an empty one yields the
// escaped form of this text alone.
std::string escaped(const Text& text) {
    std::string out;
    appendEscapedText(text, out);
    return out;
}

// A3 holds empty text, yet it is expected as a bare styled cell, because the centred format
// applies to column A; that also stretches the dimension to row 3. C2 was never set, so row 2 goes
// straight from B2 to D2.
TEST(WorksheetXml, SmallCentredTableIsWrittenExactly) {
    NewWorksheet sheet = sheetOf({
        {{2, 2}, CellValue::makeText(u"C1")},  // out of order on purpose: rows come sorted
        {{1, 1}, CellValue::makeText(u"S.No")},
        {{1, 2}, CellValue::makeText(u"COLUMN LABEL")},
        {{2, 1}, CellValue::makeNumber(1)},
        {{2, 4}, CellValue::makeNumber(2.5)},
        {{3, 1}, CellValue::makeText(u"")},
    });
    WorksheetXmlOptions options;
    // This number comes out as the style of the first <col> and as s="3" on A1, A2 and A3. Cells
    // in other columns carry no s attribute here.
    options.centredFormat = 3;
    options.selected = true;
    EXPECT_EQ(worksheetXml(sheet, options),
              kDeclaration +
                  "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                  "<dimension ref=\"A1:D3\"/>"
                  "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                  "<sheetFormatPr defaultRowHeight=\"15\"/>"
                  "<cols><col min=\"1\" max=\"1\" width=\"9.140625\" style=\"3\"/></cols>"
                  "<sheetData>"
                  "<row r=\"1\"><c r=\"A1\" s=\"3\" t=\"inlineStr\"><is><t>S.No</t></is></c>"
                  "<c r=\"B1\" t=\"inlineStr\"><is><t>COLUMN LABEL</t></is></c></row>"
                  "<row r=\"2\"><c r=\"A2\" s=\"3\"><v>1</v></c>"
                  "<c r=\"B2\" t=\"inlineStr\"><is><t>C1</t></is></c>"
                  "<c r=\"D2\"><v>2.5</v></c></row>"
                  "<row r=\"3\"><c r=\"A3\" s=\"3\"/></row>"
                  "</sheetData>" +
                  kMargins + "</worksheet>");
}

// "centred bold fill=FFC000", for comparing looks.
std::string describe(const CellLook& look) {
    std::string out;
    if (look.centred) out += "centred ";
    if (look.bold) out += "bold ";
    if (look.fill) {
        // "fill=", up to eight hex digits, the space and the terminating zero need at most 15
        // bytes, so any 32-bit colour fits.
        char colour[16];
        std::snprintf(colour, sizeof colour, "fill=%06X ", static_cast<unsigned>(*look.fill));
        out += colour;
    }
    return out;
}

// Covers the options that add elements around the cells: fit to page, frozen pane, print options
// and page setup. Each has its own place in the sequence, and the comparison fails if one moves.
TEST(WorksheetXml, FormattedTableIsWrittenExactly) {
    NewWorksheet sheet = sheetOf({
        {{1, 1}, CellValue::makeText(u"S.No")},
        {{1, 2}, CellValue::makeText(u"COLUMN LABEL")},
        {{2, 1}, CellValue::makeNumber(1)},
        {{2, 2}, CellValue::makeText(u"C1")},
        {{2, 3}, CellValue::makeText(u"0.5 %")},
    });
    sheet.boldRow = 1;
    sheet.fitColumns = true;
    sheet.frozenRows = 1;
    sheet.landscape = true;
    sheet.onePageWide = true;
    sheet.printGridLines = true;
    // Keyed {row, column} like the cells, so this fills C2.
    sheet.fills[{2, 3}] = 0xFFC000;

    std::string looks;
    for (const CellLook& look : sheetLooks(sheet, true)) looks += describe(look) + "/ ";
    // One entry per distinct look, in the order the format numbers below rely on. A1 is both in
    // the bold row and in column A, which gives the combined look; B2 has no special look, and the
    // plain look is not listed.
    EXPECT_EQ(looks, "fill=FFC000 / bold / centred / centred bold / ");

    std::map<CellLook, int> formats;
    int next = 3;
    // Numbers are handed out in the order sheetLooks returns, starting at 3. The writer then looks
    // up each cell's look in this map: A1 becomes s="6", B1 s="4", A2 s="5" and C2 s="3".
    for (const CellLook& look : sheetLooks(sheet, true)) formats[look] = next++;
    // 3 the fill, 4 bold, 5 centred, 6 centred and bold.
    WorksheetXmlOptions options;
    // Must equal the map's number for the look that is centred only, since column A's <col> and
    // its plain cells are both expected with 5.
    options.centredFormat = 5;
    options.selected = true;
    options.formats = &formats;
    // Row 1 carries s="4" with customFormat as well as the style on its cells. The fitted widths
    // are whole multiples of 1/256, for example 4.53125 = 1160/256, so their decimal forms are
    // exact and can be compared as text.
    EXPECT_EQ(worksheetXml(sheet, options),
              kDeclaration +
                  "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                  "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>"
                  "<dimension ref=\"A1:C2\"/>"
                  "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                  "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                  "state=\"frozen\"/><selection pane=\"bottomLeft\" activeCell=\"A2\" "
                  "sqref=\"A2\"/></sheetView></sheetViews>"
                  "<sheetFormatPr defaultRowHeight=\"15\"/>"
                  "<cols><col min=\"1\" max=\"1\" width=\"4.53125\" style=\"5\" "
                  "bestFit=\"1\" customWidth=\"1\"/>"
                  "<col min=\"2\" max=\"2\" width=\"13.62109375\" bestFit=\"1\" "
                  "customWidth=\"1\"/>"
                  "<col min=\"3\" max=\"3\" width=\"5.07421875\" bestFit=\"1\" "
                  "customWidth=\"1\"/></cols>"
                  "<sheetData>"
                  "<row r=\"1\" s=\"4\" customFormat=\"1\">"
                  "<c r=\"A1\" s=\"6\" t=\"inlineStr\"><is><t>S.No</t></is></c>"
                  "<c r=\"B1\" s=\"4\" t=\"inlineStr\"><is><t>COLUMN LABEL</t></is></c></row>"
                  "<row r=\"2\"><c r=\"A2\" s=\"5\"><v>1</v></c>"
                  "<c r=\"B2\" t=\"inlineStr\"><is><t>C1</t></is></c>"
                  "<c r=\"C2\" s=\"3\" t=\"inlineStr\"><is><t>0.5 %</t></is></c></row>"
                  "</sheetData><printOptions gridLines=\"1\"/>" +
                  kMargins +
                  "<pageSetup orientation=\"landscape\" fitToWidth=\"1\" fitToHeight=\"0\"/>"
                  "</worksheet>");
}

// The only cell is empty text in a column without a format, so nothing is written for it. The
// dimension then falls back to A1 rather than C4, <sheetData/> is self-closed and <cols> is
// absent.
TEST(WorksheetXml, EmptyUnselectedStrictSheet) {
    NewWorksheet sheet = sheetOf({{{4, 3}, CellValue::makeText(u"")}});
    WorksheetXmlOptions options;
    options.namespaces = &kStrict;
    EXPECT_EQ(worksheetXml(sheet, options),
              kDeclaration +
                  "<worksheet xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\">"
                  "<dimension ref=\"A1\"/>"
                  "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
                  "<sheetFormatPr defaultRowHeight=\"15\"/>"
                  "<sheetData/>" +
                  kMargins + "</worksheet>");
}

TEST(WorksheetXml, EachKindOfValue) {
    struct Case {
        const char* what;
        CellValue value;
        std::string sheetData;
    };
    // Stops before the end of the <c> tag, so that each case can add a t attribute or close the
    // tag at once.
    const std::string open = "<sheetData><row r=\"2\"><c r=\"B2\"";
    const std::string close = "</c></row></sheetData>";
    // Blanks at the ends of a text need xml:space="preserve", or a reader may drop them. Infinity
    // turns into an error cell with #NUM!, while empty text and an empty value leave out the row
    // as well as the cell.
    const Case cases[] = {
        {"integer", CellValue::makeNumber(-32768), open + "><v>-32768</v>" + close},
        {"text kept with its blanks", CellValue::makeText(u" a b "),
         open + " t=\"inlineStr\"><is><t xml:space=\"preserve\"> a b </t></is>" + close},
        {"true", CellValue::makeBoolean(true), open + " t=\"b\"><v>1</v>" + close},
        {"false", CellValue::makeBoolean(false), open + " t=\"b\"><v>0</v>" + close},
        {"error", CellValue::makeError(u"#N/A"), open + " t=\"e\"><v>#N/A</v>" + close},
        {"infinity has no number form",
         CellValue::makeNumber(std::numeric_limits<double>::infinity()),
         open + " t=\"e\"><v>#NUM!</v>" + close},
        {"empty text writes nothing", CellValue::makeText(u""), "<sheetData/>"},
        {"empty", CellValue{}, "<sheetData/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sheetDataOf(c.value), c.sheetData);
    }
}

// The range is the bounding box of the written cells: rows 2 to 5 and columns 3 to 28, where 28 =
// 26 + 2 is AB. Its corner C2 need not be a cell itself, and A9 does not widen it. With one
// written cell left, the reference has no colon.
TEST(WorksheetXml, DimensionSpansTheWrittenCells) {
    NewWorksheet sheet = sheetOf({{{5, 3}, CellValue::makeNumber(1)},
                                  {{2, 28}, CellValue::makeNumber(1)},
                                  {{9, 1}, CellValue::makeText(u"")}});  // writes nothing
    EXPECT_NE(worksheetXml(sheet, {}).find("<dimension ref=\"C2:AB5\"/>"), std::string::npos);
    sheet.cells.erase({2, 28});
    EXPECT_NE(worksheetXml(sheet, {}).find("<dimension ref=\"C5\"/>"), std::string::npos);
}

TEST(WorksheetXml, NumbersAreTheShortestFormThatReadsBack) {
    // Negative zero loses its sign. The literal 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so it is already 9007199254740992 before numberXml sees it. 5e-324 is the
    // smallest positive double, where one digit is enough to read back the same value.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-7, "-7"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789012345, "123456789012345"},
        {9007199254740993.0, "9007199254740992"},
        {1e21, "1e+21"},
        {5e-324, "5e-324"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(numberXml(value), text);
    }
    // The fixed seed gives the same 10000 bit patterns on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 10000; ++i) {
        std::uint64_t bits = random();
        double value;
        // Random bits, rather than a uniform range, spread the values over the whole span of
        // exponents and both signs.
        std::memcpy(&value, &bits, sizeof value);
        // NaN never compares equal to itself, and infinity has no number form, so neither can take
        // part in the round trip.
        if (!std::isfinite(value)) continue;
        std::string text = numberXml(value);
        // ASSERT ends the test at the first bad value instead of reporting thousands.
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

TEST(WorksheetXml, TextEscapes) {
    // Carriage return and other control characters become _xHHHH_, but tab and newline stay. Text
    // that already looks like such an escape has its first underscore escaped, so "_x0041_" does
    // not read back as "A"; this needs a lower-case x, four hex digits and a closing underscore. A
    // lone surrogate is escaped, while a proper pair becomes four UTF-8 bytes. The explicit length
    // 5 keeps the text from ending at its NUL.
    const std::pair<Text, std::string> cases[] = {
        {u"a&b<c>d\"e'", "a&amp;b&lt;c&gt;d\"e'"},
        {u"tab\tand\nline", "tab\tand\nline"},
        {u"cr\r\n", "cr_x000D_\n"},
        {Text(u"nul\0x", 5), "nul_x0000_x"},
        {u"\x1f\x0b", "_x001F__x000B_"},
        {u"_x0041_", "_x005F_x0041_"},
        {u"_x004g_ _x00 _X0041_ x_", "_x004g_ _x00 _X0041_ x_"},
        {u"\u00e9\u20ac\U0001F363", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xA3"},
        {Text(1, char16_t(0xD800)) + u"a" + Text(1, char16_t(0xDC00)), "_xD800_a_xDC00_"},
        {u"\uFFFE\uFFFF", "_xFFFE__xFFFF_"},
    };
    for (const auto& [text, xml] : cases) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(escaped(text), xml);
    }
}

// What we escape, the reader's decoder turns back into the same text.
TEST(WorksheetXml, EscapedTextDecodesToTheOriginal) {
    // Chosen to confuse a decoder: text that is itself the escape for an underscore, extra
    // underscores around an escape, and a false start, "_x", directly before a real one.
    const Text texts[] = {
        u"_x005F_",  u"__x0041__", u"a\rb", Text(u"\0\x01\x7f", 3), Text(1, char16_t(0xDBFF)),
        u"_x_x0030_"};
    for (const Text& text : texts) {
        std::string xml = escaped(text);
        SCOPED_TRACE(xml);
        // Undo the XML entities as a parser would; none other are written.
        std::string characters;
        for (std::size_t i = 0; i < xml.size(); ++i) {
            if (xml.compare(i, 5, "&amp;") == 0) {
                characters += '&';
                // The loop's own increment steps over the fifth character of the entity.
                i += 4;
            } else {
                characters += xml[i];
            }
        }
        // UTF-8 is converted first and the _xHHHH_ escapes are undone afterwards, in place. The
        // lone surrogate survives this order because it is still plain ASCII, "_xDBFF_", during
        // the conversion.
        Text decoded = textFromUtf8(characters, "test");
        decodeEscapedText(decoded);
        EXPECT_EQ(decoded, text);
    }
}

TEST(WorksheetXml, CellOutsideTheGridIsError1004) {
    // The grid has 1048576 rows and 16384 columns, counted from 1, so these places lie just
    // outside each edge, plus one that is negative in both.
    const std::pair<int, int> places[] = {{0, 1}, {1, 0}, {1048577, 1}, {1, 16385}, {-1, -1}};
    for (const auto& place : places) {
        SCOPED_TRACE(std::to_string(place.first) + "," + std::to_string(place.second));
        try {
            worksheetXml(sheetOf({{place, CellValue::makeNumber(1)}}), {});
            // Reached only if no error was thrown; FAIL also returns from the test, so the
            // remaining places are not tried.
            FAIL() << "written";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
            EXPECT_NE(failure.context().find("sheet \"Summary\""), std::string::npos);
        }
    }
    // The last cell of the grid is still valid, which pins the limits as inclusive.
    EXPECT_NO_THROW(worksheetXml(sheetOf({{{1048576, 16384}, CellValue::makeNumber(1)}}), {}));
}

// Merged ranges after the data and before the print options, as the schema orders them; a range
// of one cell, reversed or off the grid is error 1004.
TEST(WorksheetXml, MergedCellsStandBetweenTheDataAndThePrintOptions) {
    NewWorksheet sheet = sheetOf({{{2, 4}, CellValue::makeNumber(1)}});
    sheet.printGridLines = true;
    sheet.merges = {CellRange{2, 4, 2, 6}, CellRange{3, 27, 4, 28}};
    const std::string xml = worksheetXml(sheet, {});
    const std::string merges =
        "</sheetData><mergeCells count=\"2\"><mergeCell ref=\"D2:F2\"/>"
        "<mergeCell ref=\"AA3:AB4\"/></mergeCells><printOptions gridLines=\"1\"/><pageMargins";
    EXPECT_NE(xml.find(merges), std::string::npos) << xml;

    const CellRange refused[] = {{2, 4, 2, 4}, {2, 6, 2, 4}, {0, 1, 1, 2}, {1, 16384, 1, 16385}};
    for (const CellRange& range : refused) {
        SCOPED_TRACE(std::to_string(range.firstRow) + "," + std::to_string(range.firstColumn));
        sheet.merges = {range};
        try {
            worksheetXml(sheet, {});
            FAIL() << "written";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
        }
    }
}

// Written in pieces, the text is the whole one's, however small the pieces: a sheet with the
// schedule's formats (bold row, fills, fixed places, merges, fitted columns), one whose cells write
// no element (its data stays "<sheetData/>"), and an empty one.
TEST(WorksheetXml, PiecesEndToEndAreTheWholeText) {
    NewWorksheet formatted;
    formatted.name = u"Schedule";
    formatted.centreColumnA = true;
    formatted.boldRow = 1;
    formatted.fitColumns = true;
    formatted.pageHeader = true;
    for (int row = 1; row <= 300; ++row) {
        for (int column = 1; column <= 12; ++column) {
            if ((row + column) % 7 == 0) continue;
            formatted.cells[{row, column}] =
                column % 3 == 0 ? CellValue::makeText(u"T" + Text(1, u'a' + row % 26) + u" <&>")
                                : CellValue::makeNumber(row * 0.25 + column);
            if ((row * column) % 11 == 0) formatted.fills[{row, column}] = 0xFF5050;
            if (column % 4 == 1) formatted.numberPlaces[{row, column}] = 2;
        }
        if (row % 5 == 0) formatted.merges.push_back({row, 4, row, 6});
    }
    NewWorksheet blank;
    blank.name = u"Schedule";
    for (int row = 1; row <= 500; ++row) blank.cells[{row, 2}] = CellValue::makeText(u"");
    const NewWorksheet empty;
    WorksheetXmlOptions options;
    std::map<CellLook, int> formats;
    int next = 1;
    for (const CellLook& look : sheetLooks(formatted, true)) formats[look] = next++;
    CellLook centred;
    centred.centred = true;
    options.centredFormat = formats.at(centred);
    options.formats = &formats;
    struct Case {
        const char* what;
        const NewWorksheet* sheet;
    };
    for (const Case& c :
         {Case{"formatted", &formatted}, Case{"no element", &blank}, Case{"empty", &empty}}) {
        const std::string whole = worksheetXml(*c.sheet, options);
        for (std::size_t bytes : {std::size_t{1}, std::size_t{100}, std::size_t{4096}}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(bytes));
            std::string joined;
            std::size_t pieces = 0;
            writeWorksheetXml(*c.sheet, options, bytes, [&](std::string&& piece) {
                joined += piece;
                ++pieces;
            });
            EXPECT_EQ(joined, whole);
            if (c.sheet == &formatted) {
                EXPECT_GT(pieces, 2u);
            }
        }
    }
    EXPECT_NE(worksheetXml(blank, options).find("<sheetData/>"), std::string::npos);
}

}  // namespace
}  // namespace cs
