// A worksheet part has two readers: the scanner, and expat for whatever the scanner leaves to
// it. These tests hold the scanner to expat's results, byte for byte, on hand-made sheets cut
// into chunks of every size, and on an export at the program's capacity.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/failure.h"
#include "grouping/ordering.h"
#include "intake/element_reader.h"
#include "intake/level_list.h"
#include "output/summary_writer.h"
#include "summary/summary_computation.h"
#include "support/cell_text.h"
#include "support/export_fixture.h"
#include "support/memory_host.h"
#include "support/package_parts.h"
#include "support/paths.h"
#include "workbook/package/package.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/xlsx_read/shared_strings.h"
#include "workbook/xlsx_read/worksheet_reader.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs {
namespace {

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
const KeptColumns kRunColumns = KeptColumns::only({1, 2, 4, 11});

// The used range, then each kept cell on a line of its own.
std::string render(const SheetCells& cells) {
    if (cells.empty) return "empty\n";
    std::string out = cellName(cells.firstRow, cells.firstColumn) + ":" +
                      cellName(cells.lastRow, cells.lastColumn) + "\n";
    for (const auto& [key, value] : cells.values) {
        out += cellName(static_cast<std::int32_t>(key >> 32),
                        static_cast<std::int32_t>(key & 0xFFFFFFFFu)) +
               " " + test::describeCell(value) + "\n";
    }
    return out;
}

// What one parser makes of the XML: the rendered cells, the failure's report, or that the
// scanner left the part to expat.
std::string outcome(const std::string& xml, const SharedStrings& strings,
                    const KeptColumns& columns, PartParser parser, std::size_t chunk) {
    PartXmlOptions options;
    options.parser = parser;
    options.chunkSize = chunk;
    options.packagePath = "book.xlsx";
    try {
        std::optional<SheetCells> cells = readWorksheetXml(xml, strings, columns, options);
        return cells ? render(*cells) : "left to expat";
    } catch (const Failure& failure) {
        return "failure: " + failure.report();
    }
}

SharedStrings table(std::initializer_list<const char16_t*> entries) {
    SharedStrings strings;
    for (const char16_t* entry : entries) strings.append(entry);
    return strings;
}

std::string sheet(const std::string& rows) {
    return kDeclaration + "<worksheet xmlns=\"" + kMain + "\"><sheetData>" + rows +
           "</sheetData></worksheet>";
}

// Whether the scanner reads a part itself.
enum class Scanned {
    Always,     // at every chunk size
    Sometimes,  // depending on where the chunks end (a '>' in text, a token longer than kMaxToken)
    Never,      // at no chunk size: the part is expat's
};

struct Case {
    const char* what;
    std::string xml;
    Scanned scanned = Scanned::Always;
};

// Every case through both parsers: the scanner, fed in chunks from one byte to the whole part,
// gives expat's outcome or leaves the part to expat as the case says; the automatic choice
// always gives expat's outcome.
void expectSameThroughBothParsers(const std::vector<Case>& cases, const SharedStrings& strings,
                                  const KeptColumns& columns) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string expat = outcome(c.xml, strings, columns, PartParser::Expat, c.xml.size());
        EXPECT_EQ(outcome(c.xml, strings, columns, PartParser::Automatic, 7), expat);
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                                  std::size_t{13}, std::size_t{64}, c.xml.size()}) {
            SCOPED_TRACE("chunks of " + std::to_string(chunk));
            const std::string scanned =
                outcome(c.xml, strings, columns, PartParser::Scanner, chunk);
            if (c.scanned == Scanned::Never) {
                EXPECT_EQ(scanned, "left to expat");
            } else if (c.scanned == Scanned::Always || scanned != "left to expat") {
                EXPECT_EQ(scanned, expat);
            }
        }
    }
}

TEST(SheetScannerTest, ReadsTrickySheetsAsExpatDoes) {
    const SharedStrings strings = table({u"zero", u"one", u"two"});
    const std::vector<Case> cases = {
        {"cells and rows without references, out of order, a cell given twice",
         sheet("<row r=\"5\"><c><v>1</v></c><c t=\"inlineStr\"><is><t>x</t></is></c></row>"
               "<row><c r=\"C6\"><v>2</v></c><c><v>3</v></c></row><row r=\"2\"><c r=\"B2\">"
               "<v>4</v></c></row><row><c><v>5</v></c><c r=\"A3\" t=\"s\"><v>2</v></c></row>")},
        {"what holds a value and what does not",
         sheet("<row r=\"1\"><c r=\"A1\"><f>1+1</f></c><c r=\"B1\" t=\"str\"><f>\"\"</f><v></v>"
               "</c><c r=\"C1\"><v/></c><c r=\"D1\" s=\"3\"/><c r=\"E1\" t=\"d\"><v>2024-01-31"
               "</v></c><c r=\"F1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"G1\" t=\"b\">"
               "<v>1</v></c><c r=\"H1\"><v> +1.5E+3 </v></c><c r=\"I1\" t=\"inlineStr\"><is><r>"
               "<t>ri</t></r><r><rPr><b/></rPr><t>ch</t></r><rPh sb=\"0\" eb=\"1\"><t>ph</t></rPh>"
               "</is></c><c r=\"J1\" t=\"inlineStr\"><is><t>a_x000D_b</t></is></c><c r=\"K1\" "
               "t=\"str\"><f>A1</f><v>x_x005F_x0041_</v></c><c r=\"L1\" t=\"inlineStr\"><is/>"
               "</c><c r=\"M1\" t=\"s\"/><c r=\"N1\" t=\"inlineStr\"><v>iv</v></c></row>"
               "<row r=\"9\"><c r=\"A9\" s=\"1\"/></row>")},
        {"the usual cells: shared strings, numbers, styles, blanks, odd spacing",
         sheet("<row r=\"1\" spans=\"1:15\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
               "t=\"s\" s=\"2\"><v>1</v></c><c r=\"C1\" s=\"4\"/><c r=\"D1\"><v>-0.25</v></c>"
               "<c r=\"E1\"><v></v></c><c r = 'F1'  t='s' ><v>2</v></c><c r=\"G1\" cm=\"1\">"
               "<v>7</v></c><c r=\"H1\"\n><v>8</v ></c ><c r=\"I1\"><v>9</v>\n</c></row>")},
        {"namespace prefixes matched by URI, other namespaces ignored",
         "<x:worksheet xmlns:x=\"" + kMain +
             "\" xmlns:o=\"urn:other\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\">"
             "<x:v>0</x:v></x:c><o:c r=\"B1\"><o:v>9</o:v></o:c><x:c r=\"C1\"><o:v>8</o:v></x:c>"
             "<c r=\"D1\"><v>6</v></c></x:row></x:sheetData><o:sheetData><x:row r=\"7\"><x:c "
             "r=\"A7\"><x:v>7</x:v></x:c></x:row></o:sheetData></x:worksheet>"},
        {"the strict namespace",
         "<worksheet xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><dimension "
         "ref=\"A1:Z99\"/><sheetData><row r=\"2\"><c r=\"B2\"><v>2</v></c></row></sheetData>"
         "</worksheet>"},
        {"default namespaces declared and undeclared inside",
         sheet("<row r=\"1\"><c r=\"A1\" xmlns=\"urn:other\"><v>1</v></c><c r=\"B1\"><v>2</v>"
               "</c></row><row r=\"2\" xmlns=\"\"><c r=\"A2\"><v>3</v></c></row><row r=\"3\" "
               "xmlns:s=\"" +
               kMain + "\"><s:c r=\"C3\"><s:v>4</s:v></s:c></row>")},
        {"prefixed attributes, as spreadsheet applications write them",
         kDeclaration + "<worksheet xmlns=\"" + kMain +
             "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
             "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
             "mc:Ignorable=\"x14ac\" xmlns:x14ac=\"http://schemas.microsoft.com/office/"
             "spreadsheetml/2009/9/ac\"><sheetData><row r=\"1\" x14ac:dyDescent=\"0.25\"><c "
             "r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> a </t></is></c></row>"
             "</sheetData><extLst><ext uri=\"{1}\" xmlns:x14=\"urn:x14\"><x14:c r=\"Z9\">"
             "<x14:v>1</x14:v></x14:c></ext></extLst></worksheet>"},
        {"references in text and in attributes",
         sheet("<row r=\"&#49;\"><c r=\"&#65;1\" t=\"&#x73;\"><v>&#x31;</v></c><c r=\"B1\" "
               "t=\"inlineStr\"><is><t>a&amp;b&lt;&gt;&quot;&apos;&#x1F600;&#233;</t></is></c>"
               "<c r=\"C1\"><v>1&#46;5</v></c></row>")},
        {"line ends in text: CR LF and CR are LF, a CR by reference stays",
         sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a\r\nb\rc\n\r\r\nd&#13;e</t>"
               "</is></c><c r=\"B1\" t=\"str\"><v>x\r</v></c></row>")},
        {"white space in attribute values becomes spaces",
         sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\" o=\"a\tb\r\nc\"><is><t>1</t></is></c>"
               "</row>")},
        {"a reference whose value needs normalising",
         sheet("<row r=\"1\"><c r=\"A1\n\"><v>1</v></c></row>")},
        {"lower-case references", sheet("<row r=\"1\"><c r=\"b1\"><v>1</v></c></row>")},
        {"text beyond ASCII",
         sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>\xE6\x9F\xB1 "
               "\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBF\xBD</t></is></c><c r=\"B1\" "
               "o=\"\xC3\xA9\"><v>2</v></c></row>")},
        {"declarations as writers put them, and a byte order mark",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone='no' ?>\n<worksheet "
         "xmlns='" +
             kMain +
             "'><sheetData><row r='1'><c r='A1'><v>1</v></c></row></sheetData></worksheet>"},
        {"no declaration",
         "<worksheet><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>"},
        {"pretty-printed",
         kDeclaration + "\n<worksheet xmlns=\"" + kMain +
             "\">\n  <sheetData>\n    <row r=\"1\">\n      <c r=\"A1\">\n        <v>1</v>\n"
             "      </c>\n    </row>\n  </sheetData>\n</worksheet>\n"},
        {"an empty sheet", "<worksheet xmlns=\"" + kMain + "\"/>"},
        {"a '>' in text",
         sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a>b</t></is></c>"
               "</row>"),
         Scanned::Sometimes},
        {"a reference right of the kept columns is still checked",
         sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"Q1\"><v>x</v></c></row>")},
    };
    expectSameThroughBothParsers(cases, strings, KeptColumns::leftmost(16));
    expectSameThroughBothParsers(cases, strings, kRunColumns);
}

TEST(SheetScannerTest, FailsAsExpatDoes) {
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<x>";
    for (int i = 0; i < 300; ++i) deep += "</x>";
    auto row = [](const std::string& cells) { return sheet("<row r=\"7\">" + cells + "</row>"); };
    const std::vector<Case> cases = {
        // The walk's own faults, which the scanner reports itself.
        {"malformed number", row("<c r=\"A7\"><v>1.2.3</v></c>")},
        {"malformed number in an unusual cell", row("<c r=\"A7\" cm=\"1\"><v>1,5</v></c>")},
        {"unknown type", row("<c r=\"A7\" t=\"zz\"><v>2</v></c>")},
        {"truth value", row("<c r=\"A7\" t=\"b\"><v>2</v></c>")},
        {"reference outside the grid", row("<c r=\"XFE7\"><v>1</v></c>")},
        {"row outside the grid", sheet("<row r=\"1048577\"/>")},
        {"shared string past the table", row("<c r=\"B7\" t=\"s\"><v>3</v></c>")},
        {"the first fault counts", row("<c r=\"A7\"><v>x</v></c><c r=\"B7\"><v>1</v></c>")},
        // XML faults, which the scanner leaves to expat.
        {"invalid UTF-8", row("<c r=\"A7\" t=\"inlineStr\"><is><t>\xC3\x28</t></is></c>"),
         Scanned::Never},
        {"a surrogate in UTF-8", row("<c r=\"A7\"><v>\xED\xA0\x80</v></c>"), Scanned::Never},
        {"U+FFFE", row("<c r=\"A7\" t=\"inlineStr\"><is><t>\xEF\xBF\xBE</t></is></c>"),
         Scanned::Never},
        {"a control character", row("<c r=\"A7\"><v>1\x01</v></c>"), Scanned::Never},
        {"mismatched tags", row("<c r=\"A7\"><v>1</c>"), Scanned::Never},
        {"an end tag longer than its start", row("<c r=\"A7\"><v>1</vv></c>"), Scanned::Never},
        {"truncated", "<worksheet><sheetData>", Scanned::Never},
        {"truncated in a tag", sheet("<row r=\"1\">").substr(0, 80), Scanned::Never},
        {"no root", kDeclaration, Scanned::Never},
        {"junk after the root", sheet("") + "x", Scanned::Never},
        {"a second root", sheet("") + "<worksheet/>", Scanned::Never},
        {"a DTD", "<!DOCTYPE worksheet>" + row(""), Scanned::Never},
        {"an undefined entity", row("<c r=\"A7\"><v>&lol;</v></c>"), Scanned::Never},
        {"a reference to no character", row("<c r=\"A7\"><v>&#0;</v></c>"), Scanned::Never},
        {"a reference to a surrogate", row("<c r=\"A7\"><v>&#xD800;</v></c>"), Scanned::Never},
        {"a reference without its end", row("<c r=\"A7\"><v>&amp</v></c>"), Scanned::Never},
        {"nesting too deep", row("<c r=\"A7\">" + deep + "</c>"), Scanned::Never},
        {"a duplicate attribute", row("<c r=\"A7\" r=\"B7\"><v>1</v></c>"), Scanned::Never},
        {"a duplicate attribute by namespace",
         row("<c xmlns:a=\"urn:u\" xmlns:b=\"urn:u\" a:x=\"1\" b:x=\"2\"><v>1</v></c>"),
         Scanned::Never},
        {"attributes not apart", row("<c r=\"A7\"t=\"s\"><v>1</v></c>"), Scanned::Never},
        {"'<' in an attribute value", row("<c r=\"A<7\"><v>1</v></c>"), Scanned::Never},
        {"an unbound prefix", row("<y:c r=\"A7\"><v>1</v></y:c>"), Scanned::Never},
        {"undeclaring a prefix", row("<c xmlns:a=\"\" r=\"A7\"><v>1</v></c>"), Scanned::Never},
        {"']]>' in text", row("<c r=\"A7\" t=\"inlineStr\"><is><t>a]]>b</t></is></c>"),
         Scanned::Never},
        {"a declaration not at the start", " " + sheet(""), Scanned::Never},
        {"a start tag that is no tag", row("< c r=\"A7\"/>"), Scanned::Never},
    };
    expectSameThroughBothParsers(cases, table({u"s"}), kRunColumns);
}

TEST(SheetScannerTest, LeavesWhatItDoesNotReadToExpat) {
    const std::vector<Case> cases = {
        {"CDATA", sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v><![CDATA[<a>]]></v></c></row>"),
         Scanned::Never},
        {"a comment", sheet("<!-- made by hand --><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"),
         Scanned::Never},
        {"a processing instruction",
         "<?xml-stylesheet href=\"a\"?>" + sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"),
         Scanned::Never},
        {"another encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row r=\"1\"><c "
         "r=\"A1\" t=\"inlineStr\"><is><t>\xE9</t></is></c></row></sheetData></worksheet>",
         Scanned::Never},
        {"a name beyond ASCII",
         sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><\xC3\xA9l xmlns=\"urn:x\"/></row>"),
         Scanned::Never},
        {"an attribute longer than a token",
         sheet("<row r=\"1\"><c r=\"A1\" o=\"" + std::string(70000, 'a') + "\"><v>1</v></c></row>"),
         Scanned::Sometimes},
    };
    expectSameThroughBothParsers(cases, SharedStrings(), kRunColumns);
}

// The shared-string table goes through the same scanner, with a walk of its own.
TEST(SheetScannerTest, ReadsSharedStringTablesAsExpatDoes) {
    auto outcomeOf = [](const std::string& xml, PartParser parser, std::size_t chunk) {
        PartXmlOptions options;
        options.parser = parser;
        options.chunkSize = chunk;
        options.partName = "xl/sharedStrings.xml";
        try {
            std::optional<SharedStrings> strings = readSharedStringsXml(xml, options);
            if (!strings) return std::string("left to expat");
            std::string out = std::to_string(strings->size()) + " entries";
            for (std::size_t i = 0; i < strings->size(); ++i) {
                out += " [" + textToUtf8(Text(strings->at(i))) + "]";
            }
            return out;
        } catch (const Failure& failure) {
            return "failure: " + failure.report();
        }
    };
    auto sst = [](const std::string& items) {
        return kDeclaration + "<sst xmlns=\"" + kMain + "\" count=\"9\">" + items + "</sst>";
    };
    const std::vector<Case> cases = {
        {"runs joined, phonetics skipped, empty entries counted, escapes decoded",
         sst("<si><r><t>Col</t></r><r><rPr><i/></rPr><t xml:space=\"preserve\">umn </t></r>"
             "<r><t>A</t></r></si><si><t>\xE6\x9F\xB1</t><rPh sb=\"0\" eb=\"1\"><t>hashira</t>"
             "</rPh><phoneticPr fontId=\"1\"/></si><si/><si><t>line_x000D_\nnext</t></si>"
             "<si><t xml:space=\"preserve\"> \t </t></si>")},
        {"references and line ends", sst("<si><t>a&amp;b&#x1F600;\r\nc&#13;</t></si>")},
        {"prefixed, and the strict namespace",
         "<x:sst xmlns:x=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><x:si><x:t>s</x:t>"
         "</x:si><si><t>not in the namespace</t></si></x:sst>"},
        {"no namespace at all", "<sst><si><t>a</t></si></sst>"},
        {"a text in no namespace inside an item",
         sst("<si><t>a</t><t xmlns=\"\">b</t><o:t xmlns:o=\"urn:o\">c</o:t></si>")},
        {"a cell-like element", sst("<si><c r=\"A1\"><v>1</v></c><t>x</t></si>")},
        {"invalid UTF-8", sst("<si><t>\xED\xA0\x80</t></si>"), Scanned::Never},
        {"a DTD", "<!DOCTYPE sst>" + sst(""), Scanned::Never},
        {"truncated", sst("<si><t>a</t></si>").substr(0, 120), Scanned::Never},
        {"CDATA", sst("<si><t><![CDATA[a]]></t></si>"), Scanned::Never},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string expat = outcomeOf(c.xml, PartParser::Expat, c.xml.size());
        EXPECT_EQ(outcomeOf(c.xml, PartParser::Automatic, 5), expat);
        for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{8}, c.xml.size()}) {
            SCOPED_TRACE("chunks of " + std::to_string(chunk));
            const std::string scanned = outcomeOf(c.xml, PartParser::Scanner, chunk);
            EXPECT_EQ(scanned, c.scanned == Scanned::Never ? "left to expat" : expat);
        }
    }
}

// Kept columns 1, 2, 4 and 11 counted from a first column that only a later row shows: the
// first pass drops E1 and L1 as columns 3 and 10 of C, which from B are columns 4 and 11, and
// keeps M1, which from B is column 12.
TEST(SheetScannerTest, ReadsAgainWhenTheFirstColumnMovesLeftPastADroppedCell) {
    const std::string xml = sheet(
        "<row r=\"1\"><c r=\"C1\"><v>1</v></c><c r=\"D1\"><v>2</v></c><c r=\"E1\"><v>3</v></c>"
        "<c r=\"L1\"><v>4</v></c><c r=\"M1\"><v>5</v></c></row><row r=\"2\"><c r=\"B2\"><v>6</v>"
        "</c></row>");
    for (PartParser parser : {PartParser::Scanner, PartParser::Expat}) {
        EXPECT_EQ(outcome(xml, SharedStrings(), kRunColumns, parser, 16),
                  "B1:M2\nC1 n:1\nE1 n:3\nL1 n:4\nB2 n:6\n");
    }
}

// The export at the program's capacity, written the way the analysis program's users save it:
// its cells, and the summary made of them, are the same through either parser.
TEST(SheetScannerTest, TheCapacityExportReadsAndSummarisesTheSameThroughEitherParser) {
    test::ExportTable export_;
    const char* sections[] = {"300X600", "400X400", "450X450", "300X900", "500X500", "600X600"};
    for (int storey = 25; storey >= 1; --storey) {
        for (int label = 1; label <= 400; ++label) {
            test::ExportElement element;
            element.storey = "Story" + std::to_string(storey);
            element.label = "C" + std::to_string(label);
            element.section = sections[(label * 7 + (storey <= 8 ? 2 : storey <= 16 ? 1 : 0)) % 6];
            for (int station = 0; station < 3; ++station) {
                const int whole = (label * 37 + storey * 11 + station * 5) % 3000;
                element.values[static_cast<std::size_t>(station)] =
                    label % 5 == 0 ? whole + 0.5 : whole;
            }
            export_.elements.push_back(element);
        }
    }
    test::TempDir folder;
    const std::string path = folder.file("capacity.xlsx");
    test::writeFixture(path, test::exportWorkbook(export_));

    XlsxWorkbook book = openXlsxWorkbook(path);
    const SharedStrings strings = readSharedStrings(book.package, book.sharedStringsPart);
    const std::string xml = book.package.read(book.sheets.at(0).partName, 1u << 30);

    auto summaryOf = [](const SheetCells& cells) {
        test::MemoryHost host;
        host.range =
            UsedRange{cells.firstRow, cells.firstColumn, cells.lastRow - cells.firstRow + 1,
                      cells.lastColumn - cells.firstColumn + 1};
        for (const auto& [key, value] : cells.values) {
            host.input[{static_cast<std::int32_t>(key >> 32) - cells.firstRow + 1,
                        static_cast<std::int32_t>(key & 0xFFFFFFFFu) - cells.firstColumn + 1}] =
                value;
        }
        ElementTable elements =
            readElements(host, static_cast<std::int32_t>(host.range.rowCount), NumberLocale{});
        LevelList levels = buildLevelList(elements);
        GroupTable groups = orderAndGroup(elements);
        writeSummary(host, computeSummary(host, levels, groups, NumberLocale{}));
        std::string out;
        for (const auto& [where, value] : host.summary()) {
            out += cellName(where.first, where.second) + " " + test::describeCell(value) + "\n";
        }
        return out;
    };

    PartXmlOptions scanner;
    scanner.parser = PartParser::Scanner;
    std::optional<SheetCells> scanned = readWorksheetXml(xml, strings, kRunColumns, scanner);
    ASSERT_TRUE(scanned.has_value()) << "the scanner left the export to expat";
    PartXmlOptions expat;
    expat.parser = PartParser::Expat;
    const SheetCells parsed = *readWorksheetXml(xml, strings, kRunColumns, expat);

    // Four columns of 30000 element rows, and the headings' cells in them.
    EXPECT_EQ(scanned->values.size(), 4u * 30000 + 6);
    const std::string cells = render(parsed);
    EXPECT_EQ(render(*scanned), cells);
    // As the run reads it: from the package, in its inflated chunks.
    EXPECT_EQ(render(readXlsxWorksheet(book, book.sheets.at(0), kRunColumns)), cells);

    const std::string summary = summaryOf(parsed);
    EXPECT_EQ(summaryOf(*scanned), summary);
    // A numbered row for every group, and every label has one at least.
    std::size_t groups = 0;
    for (std::size_t at = 0; (at = summary.find("\nA", at)) != std::string::npos; ++at) {
        if (summary.compare(summary.find(' ', at), 3, " n:") == 0) ++groups;
    }
    EXPECT_GE(groups, 400u);
}

}  // namespace
}  // namespace cs
