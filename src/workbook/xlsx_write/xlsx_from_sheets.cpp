/*
 * Builds a complete .xlsx package in memory: copied sheets first, then added ones. Small helpers
 * write the fixed parts as strings, and the public function settles names, shared texts and cell
 * formats before any zip entry is written, because the later parts quote those results. A sheet's
 * position ties the parts together: the same 1-based number appears in its part name, its sheetId
 * and its relationship id. Content types, relationships, workbook and zip entries must therefore
 * follow one count and one order.
 */
#include "workbook/xlsx_write/xlsx_from_sheets.h"

#include "workbook/package/zip_writer.h"
#include "workbook/sheet/sheet_name.h"
#include "workbook/xlsx_write/shared_strings_part.h"
#include "workbook/xlsx_write/styles_part.h"
#include "workbook/xlsx_write/workbook_part_edit.h"
#include "workbook/xlsx_write/worksheet_xml.h"
#include "workbook/xml/namespaces.h"

namespace cs {
namespace {

constexpr int kSheetDeflateLevel = 3;
constexpr int kSmallPartDeflateLevel = 6;
// Zip entry names, so without a leading slash; contentTypesXml adds the one a PartName needs.
// workbookRelationshipsXml spells the same parts relative to xl/, so a change here needs one there
// too.
constexpr const char* kStylesPart = "xl/styles.xml";
constexpr const char* kSharedStringsPart = "xl/sharedStrings.xml";

// A character above U+FFFF is a high surrogate followed by a low one, as U+1F600 is D83D DE00;
// either half alone is no character and cannot be written as XML.
bool isSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// `text` (already a valid sheet name) as an XML attribute value.
void appendAttribute(const Text& text, std::string& out) {
    // Escaping byte by byte is sound because each byte of a multi-byte UTF-8 sequence is 0x80 or
    // above and cannot match a markup character.
    std::string utf8 = textToUtf8(text);
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

// `sheetCount` covers copied and added sheets together, and `sharedStrings` must say whether that
// part is really written. The styles override has no condition, as the package always gets a
// styles part.
std::string contentTypesXml(std::size_t sheetCount, bool sharedStrings) {
    std::string out(kXmlDeclaration);
    out += "<Types xmlns=\"";
    out += kContentTypesNs;
    out +=
        "\"><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet."
        "main+xml\"/>";
    for (std::size_t i = 1; i <= sheetCount; ++i) {
        out += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
               ".xml\" ContentType=\"";
        out += kWorksheetContentType;
        out += "\"/>";
    }
    out += "<Override PartName=\"/";
    out += kStylesPart;
    out += "\" ContentType=\"";
    out += kStylesContentType;
    out += "\"/>";
    if (sharedStrings) {
        out += "<Override PartName=\"/";
        out += kSharedStringsPart;
        out += "\" ContentType=\"";
        out += kSharedStringsContentType;
        out += "\"/>";
    }
    out += "</Types>";
    return out;
}

std::string packageRelationshipsXml() {
    std::string out(kXmlDeclaration);
    out += "<Relationships xmlns=\"";
    out += kPackageRelationshipsNs;
    out += "\"><Relationship Id=\"rId1\" Type=\"";
    out += kTransitional.relationships;
    out += "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    return out;
}

// The print titles of one sheet: its position among the sheets and its formula.
struct PrintTitles {
    // Counted from 0, as localSheetId is, whereas sheetId counts from 1.
    std::size_t index;
    std::string formula;
};

// `names` must not be empty, since the active tab is its size less one: three names give
// activeTab="2". The schema fixes the order of bookViews, sheets and definedNames.
std::string workbookXml(const std::vector<Text>& names, const std::vector<PrintTitles>& titles) {
    std::string out(kXmlDeclaration);
    out += "<workbook xmlns=\"";
    out += kTransitional.spreadsheet;
    out += "\" xmlns:r=\"";
    out += kTransitional.relationships;
    // The last sheet, the summary (or the sheet after it), is the one shown when the file opens.
    out += "\"><bookViews><workbookView activeTab=\"" + std::to_string(names.size() - 1) +
           "\"/></bookViews><sheets>";
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string number = std::to_string(i + 1);
        out += "<sheet name=\"";
        appendAttribute(names[i], out);
        out += "\" sheetId=\"" + number + "\" r:id=\"rId" + number + "\"/>";
    }
    out += "</sheets>";
    if (!titles.empty()) {
        out += "<definedNames>";
        for (const PrintTitles& title : titles) {
            out += "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" +
                   std::to_string(title.index) + "\">";
            // The formula quotes the sheet's name, which may hold "&", so it needs the same
            // escaping although it is element content here.
            appendAttribute(textFromUtf8(title.formula, "the print titles"), out);
            out += "</definedName>";
        }
        out += "</definedNames>";
    }
    out += "</workbook>";
    return out;
}

// Sheets take rId1 to rIdN, which workbookXml refers to; styles and shared strings take the next
// ids. With three sheets those are rId4 and rId5.
std::string workbookRelationshipsXml(std::size_t sheetCount, bool sharedStrings) {
    std::string out(kXmlDeclaration);
    out += "<Relationships xmlns=\"";
    out += kPackageRelationshipsNs;
    out += "\">";
    for (std::size_t i = 1; i <= sheetCount; ++i) {
        std::string number = std::to_string(i);
        out += "<Relationship Id=\"rId" + number + "\" Type=\"";
        out += kTransitional.relationships;
        out += "/worksheet\" Target=\"worksheets/sheet" + number + ".xml\"/>";
    }
    out += "<Relationship Id=\"rId" + std::to_string(sheetCount + 1) + "\" Type=\"";
    out += kTransitional.relationships;
    out += "/styles\" Target=\"styles.xml\"/>";
    if (sharedStrings) {
        out += "<Relationship Id=\"rId" + std::to_string(sheetCount + 2) + "\" Type=\"";
        out += kTransitional.relationships;
        out += "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    }
    out += "</Relationships>";
    return out;
}

}  // namespace

Text validSheetName(const Text& name, const Text& fallback) {
    Text valid;
    for (std::size_t i = 0; i < name.size() && valid.size() < kMaxSheetNameLength; ++i) {
        char16_t c = name[i];
        bool pair = isHighSurrogate(c) && i + 1 < name.size() && isLowSurrogate(name[i + 1]);
        if (pair) {
            // With 30 units kept, a pair would make 32, so the name ends at 30.
            if (valid.size() + 2 > kMaxSheetNameLength) break;  // never split a character
            valid += c;
            valid += name[++i];
            continue;
        }
        // Complete pairs have been taken above, so a surrogate that gets here is a lone one.
        bool refused = c < 0x20 || c == u':' || c == u'\\' || c == u'/' || c == u'?' || c == u'*' ||
                       c == u'[' || c == u']' || c == 0xFFFE || c == 0xFFFF || isSurrogate(c);
        valid += refused ? u'_' : c;
    }
    // Tested after the cut, which can leave an inner apostrophe at the end.
    if (!valid.empty() && valid.front() == u'\'') valid.front() = u'_';
    if (!valid.empty() && valid.back() == u'\'') valid.back() = u'_';
    // Only an empty `name` leads here; `fallback` is returned unchecked.
    if (valid.empty()) return fallback;
    if (sameSheetName(valid, u"History")) valid += u'_';
    return valid;
}

std::string packageFromSheets(const CopiedWorksheets& copied,
                              const std::vector<NewWorksheet>& added, const std::string& sourcePath,
                              std::uint64_t textBudget) {
    const std::vector<CopiedWorksheet>& sheets = copied.sheets;
    std::string place = "the new package of file \"" + sourcePath + "\"";
    std::vector<Text> names;
    names.reserve(sheets.size() + added.size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        Text fallback = asciiText("Sheet" + std::to_string(i + 1));
        names.push_back(uniqueSheetName(validSheetName(sheets[i].name, fallback), names, place));
    }
    SharedStringsPart sharedStrings = sharedStringsPart(copied, textBudget, place);
    // Read before the XML is moved away below. It decides the content type, the relationship and
    // the entry alike, which must agree.
    const bool hasSharedStrings = !sharedStrings.xml.empty();
    std::vector<PrintTitles> titles;
    for (const NewWorksheet& sheet : added) {
        names.push_back(uniqueSheetName(sheet.name, names, place));
        if (sheet.printTitleRows > 0) {
            // Uses the name as made unique, since the formula must match the sheet's final name.
            // After two copied sheets, the first added one has index 2.
            titles.push_back(
                {names.size() - 1,
                 printTitlesFormula(names.back(), sheet.printTitleRows, sheet.printTitleColumns)});
        }
    }

    // No existing styles part is passed, so one is made from nothing; only added sheets contribute
    // looks, as copied ones carry no formats.
    FormattedStyles styles =
        withCellFormats(nullptr, sourcePath, kStylesPart, kTransitional, looksOfSheets(added));

    ZipWriter zip(place);
    zip.addBytes("[Content_Types].xml", contentTypesXml(names.size(), hasSharedStrings),
                 kSmallPartDeflateLevel);
    zip.addBytes("_rels/.rels", packageRelationshipsXml(), kSmallPartDeflateLevel);
    zip.addBytes("xl/workbook.xml", workbookXml(names, titles), kSmallPartDeflateLevel);
    zip.addBytes("xl/_rels/workbook.xml.rels",
                 workbookRelationshipsXml(names.size(), hasSharedStrings), kSmallPartDeflateLevel);
    // Only the XML is moved out; `styles.index` must stay intact, because the added sheets below
    // look up their formats in it.
    zip.addBytes(kStylesPart, std::move(styles.xml), kSmallPartDeflateLevel);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        zip.addBytes("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml",
                     copiedWorksheetXml(sheets[i], sharedStrings.index), kSheetDeflateLevel);
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        WorksheetXmlOptions options;
        // The last added sheet is also the last name, so the selected tab agrees with activeTab in
        // workbookXml.
        options.selected = i + 1 == added.size();
        options.centredFormat = centredFormatOf(added[i], styles.index);
        options.formats = &styles.index;
        // Numbering goes on after the copied sheets: with two of them, the first added sheet is
        // sheet3.xml, matching rId3.
        zip.addBytes("xl/worksheets/sheet" + std::to_string(sheets.size() + i + 1) + ".xml",
                     worksheetXml(added[i], options), kSheetDeflateLevel);
    }
    if (hasSharedStrings) {
        zip.addBytes(kSharedStringsPart, std::move(sharedStrings.xml), kSheetDeflateLevel);
    }
    return zip.finish();
}

}  // namespace cs
