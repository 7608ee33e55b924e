/*
 * Assembles the parts of a one-sheet workbook as strings, by plain concatenation with no XML
 * library. The row and item helpers wrap a caller's fragment in its root element, and their
 * results can go straight into workbookEntries as whole parts. Nothing is escaped or checked on
 * the way, so malformed XML passes through unchanged and callers must escape their own text. The
 * result is a list of names and bytes, not yet an archive.
 */
#include "support/package_parts.h"

namespace cs::test {

namespace {

constexpr const char* kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice: as the namespace bound to the r prefix in the workbook, and as the stem of
// relationship types, which append a suffix such as /worksheet.
constexpr const char* kOfficeRels =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

}  // namespace

std::string worksheetXml(const std::string& rows) {
    return std::string(kDeclaration) + "<worksheet xmlns=\"" + kMainNs + "\"><sheetData>" + rows +
           "</sheetData></worksheet>";
}

std::string sharedStringsXml(const std::string& items) {
    return std::string(kDeclaration) + "<sst xmlns=\"" + kMainNs + "\">" + items + "</sst>";
}

std::vector<ZipEntry> workbookEntries(const std::string& sheetXml,
                                      const std::string& sharedStringsPartXml) {
    // This flag drives three places that must agree: the content type override, the rId2
    // relationship and the entry itself.
    bool strings = !sharedStringsPartXml.empty();
    std::string contentTypes =
        std::string(kDeclaration) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/"
        ">" +
        (strings ? "<Override PartName=\"/xl/sharedStrings.xml\" "
                   "ContentType=\"application/"
                   "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                 : "") +
        "</Types>";
    std::string packageRels =
        std::string(kDeclaration) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        kOfficeRels + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    std::string workbook = std::string(kDeclaration) + "<workbook xmlns=\"" + kMainNs +
                           "\" xmlns:r=\"" + kOfficeRels +
                           "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                           "</sheets></workbook>";
    // Targets here are relative to the xl folder, so worksheets/sheet1.xml means
    // xl/worksheets/sheet1.xml. The rId1 must match the r:id of the sheet in the workbook; the
    // rId1 in the package relationships is a separate scope.
    std::string workbookRels =
        std::string(kDeclaration) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        kOfficeRels + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
        (strings ? std::string("<Relationship Id=\"rId2\" Type=\"") + kOfficeRels +
                       "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                 : std::string()) +
        "</Relationships>";
    std::vector<ZipEntry> entries = {{"[Content_Types].xml", contentTypes},
                                     {"_rels/.rels", packageRels},
                                     {"xl/workbook.xml", workbook},
                                     {"xl/_rels/workbook.xml.rels", workbookRels},
                                     {"xl/worksheets/sheet1.xml", sheetXml}};
    if (strings) entries.push_back({"xl/sharedStrings.xml", sharedStringsPartXml});
    return entries;
}

}  // namespace cs::test
