// The small parts read as a tree and edited by the writer (content types, relationships,
// workbook, styles, app properties), each in turn hostile inside an otherwise sound package:
// the first input byte picks the part, the rest is its XML. The workbook opens, sheet 1 is
// read and the new workbook built; that one must open again in our own reader.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "workbook/xlsx_read/xlsx_workbook.h"
#include "workbook/xlsx_write/xlsx_writer.h"

namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRels = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kOffice =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

struct Part {
    const char* name;
    std::string xml;
};

std::vector<Part> soundPackage() {
    const std::string rels = std::string("<Relationships xmlns=\"") + kRels + "\">";
    return {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.extended-properties+xml\"/></Types>"},
        {"_rels/.rels", rels + "<Relationship Id=\"rId1\" Type=\"" + kOffice +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/><Relationship "
                            "Id=\"rId2\" Type=\"" +
                            kOffice +
                            "/extended-properties\" Target=\"docProps/app.xml\"/>"
                            "</Relationships>"},
        {"xl/workbook.xml", std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kOffice +
                                "\"><bookViews><workbookView activeTab=\"0\"/></bookViews>"
                                "<sheets><sheet name=\"Columns\" sheetId=\"1\" r:id=\"rId1\"/>"
                                "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         rels + "<Relationship Id=\"rId1\" Type=\"" + kOffice +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
             kOffice + "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId3\" Type=\"" +
             kOffice + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/styles.xml",
         std::string("<styleSheet xmlns=\"") + kMain +
             "\"><fonts count=\"1\"><font/></fonts><fills count=\"1\"><fill/></fills>"
             "<borders count=\"1\"><border/></borders><cellXfs count=\"1\"><xf/></cellXfs>"
             "</styleSheet>"},
        {"docProps/app.xml",
         "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "extended-properties\"><TitlesOfParts><vt:vector xmlns:vt=\"http://"
         "schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\" size=\"1\" "
         "baseType=\"lpstr\"><vt:lpstr>Columns</vt:lpstr></vt:vector></TitlesOfParts>"
         "</Properties>"},
        {"xl/worksheets/sheet1.xml",
         std::string("<worksheet xmlns=\"") + kMain +
             "\"><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
             "<sheetData><row r=\"4\"><c r=\"A4\" t=\"s\"><v>0</v></c><c r=\"K4\"><v>12</v>"
             "</c></row></sheetData></worksheet>"},
        {"xl/sharedStrings.xml",
         std::string("<sst xmlns=\"") + kMain + "\"><si><t>Story1</t></si></sst>"},
    };
}

// The parts the input may stand for, in the order of its first byte.
constexpr std::size_t kFuzzedParts = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<Part> parts = soundPackage();
    parts[data[0] % kFuzzedParts].xml.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        cs::ZipWriter writer("the fuzz package");
        for (const Part& part : parts) writer.addBytes(part.name, part.xml, 0);
        cs::XlsxWorkbook book =
            cs::openXlsxWorkbook(cs::Package::openBuffer(writer.finish(), "fuzz.xlsx"));
        if (book.sheets.front().kind != cs::SheetEntry::Kind::Worksheet) return 0;
        readXlsxWorksheet(book, book.sheets.front(), 11);
        cs::NewWorksheet summary;
        summary.name = u"Summary";
        summary.centreColumnA = true;
        summary.cells[{1, 1}] = cs::CellValue::makeText(u"S.No");
        summary.cells[{2, 1}] = cs::CellValue::makeNumber(1);
        std::string bytes = packageWithNewSheets(book, {summary});
        try {
            cs::XlsxWorkbook again = cs::openXlsxWorkbook(cs::Package::openBuffer(bytes, "out"));
            if (again.sheets.size() != book.sheets.size() + 1) {
                cs::fuzz::finding("the new workbook lost a sheet");
            }
            readXlsxWorksheet(again, again.sheets.back(), 11);
        } catch (const cs::Failure& failure) {
            cs::fuzz::finding("the new workbook does not open: " + failure.report());
        }
    } catch (const cs::Failure& failure) {
        cs::fuzz::reported(failure);
    }
    return 0;
}
