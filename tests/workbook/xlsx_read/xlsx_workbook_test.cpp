#include "workbook/xlsx_read/xlsx_workbook.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/export_fixture.h"
#include "support/package_parts.h"
#include "support/paths.h"
#include "support/zip_builder.h"

namespace cs {
namespace {

using test::ZipEntry;

constexpr const char* kRels = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kOffice =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kMainContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";

std::string relationship(const std::string& id, const std::string& type,
                         const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
}

std::string relationships(const std::string& items) {
    return std::string("<Relationships xmlns=\"") + kRels + "\">" + items + "</Relationships>";
}

std::string contentTypes(const std::string& workbookPart, const std::string& workbookType) {
    return "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/" +
           workbookPart + "\" ContentType=\"" + workbookType + "\"/></Types>";
}

class XlsxWorkbookTest : public ::testing::Test {
  protected:
    std::string write(const std::vector<ZipEntry>& entries) {
        std::string path = folder_.file("book" + std::to_string(++count_) + ".xlsx");
        test::writeZip(path, entries);
        return path;
    }

    // The report of the failure that opening `entries` gives; empty when it opens.
    std::string openingFailure(const std::vector<ZipEntry>& entries) {
        try {
            openXlsxWorkbook(write(entries));
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
            return failure.report();
        }
        return {};
    }

    test::TempDir folder_;
    int count_ = 0;
};

// The workbook part is wherever _rels/.rels says; sheet targets may be absolute; the r:id
// prefix is whatever the writer chose; each sheet's kind comes from its relationship type.
TEST_F(XlsxWorkbookTest, FindsTheWorkbookAndClassifiesItsSheets) {
    const std::string ms = "http://schemas.microsoft.com/office/2006/relationships";
    std::string workbook = std::string("<workbook xmlns=\"") + kMain + "\" xmlns:ns=\"" + kOffice +
                           "\"><sheets>"
                           "<sheet name=\"Chart \xC3\xA9\" sheetId=\"1\" ns:id=\"c\"/>"
                           "<sheet name=\"Data\" sheetId=\"2\" ns:id=\"w\"/>"
                           "<sheet name=\"Dialog\" sheetId=\"3\" ns:id=\"d\"/>"
                           "<sheet name=\"Macro\" sheetId=\"4\" ns:id=\"m\"/>"
                           "<sheet name=\"Intl\" sheetId=\"5\" ns:id=\"i\"/>"
                           "<sheet name=\"Odd\" sheetId=\"6\" ns:id=\"o\"/>"
                           "</sheets></workbook>";
    std::string workbookRels = relationships(
        relationship("c", std::string(kOffice) + "/chartsheet", "/book/charts/c.xml") +
        relationship("w", std::string(kOffice) + "/worksheet", "/book/sheets/w.xml") +
        relationship("d", std::string(kOffice) + "/dialogsheet", "sheets/d.xml") +
        relationship("m", ms + "/xlMacrosheet", "../book/sheets/m.xml") +
        relationship("i", ms + "/xlIntlMacrosheet", "sheets/i.xml") +
        relationship("o", "urn:example:sheet", "sheets/o.xml") +
        relationship("s", std::string(kOffice) + "/sharedStrings", "/book/strings.xml"));
    std::vector<ZipEntry> entries = {
        {"[Content_Types].xml", contentTypes("book/main.xml", kMainContentType)},
        {"_rels/.rels", relationships(relationship("r1", std::string(kOffice) + "/officeDocument",
                                                   "/book/main.xml"))},
        {"book/main.xml", workbook},
        {"book/_rels/main.xml.rels", workbookRels},
        {"book/charts/c.xml", "<chartsheet/>"},
        {"book/sheets/w.xml", test::worksheetXml("")},
        {"book/sheets/d.xml", "<dialogsheet/>"},
        {"book/sheets/m.xml", "<macrosheet/>"},
        {"book/sheets/i.xml", "<macrosheet/>"},
        {"book/sheets/o.xml", "<other/>"},
        {"book/strings.xml", test::sharedStringsXml("")},
    };
    XlsxWorkbook book = openXlsxWorkbook(write(entries));
    EXPECT_EQ(book.workbookPart, "book/main.xml");
    EXPECT_EQ(book.namespaces, &kTransitional);
    EXPECT_FALSE(book.macroEnabled);
    EXPECT_EQ(book.sharedStringsPart, "book/strings.xml");
    using Kind = SheetEntry::Kind;
    struct Expected {
        Text name;
        const char* part;
        Kind kind;
    };
    const Expected expected[] = {
        {u"Chart \u00e9", "book/charts/c.xml", Kind::Chartsheet},
        {u"Data", "book/sheets/w.xml", Kind::Worksheet},
        {u"Dialog", "book/sheets/d.xml", Kind::Dialogsheet},
        {u"Macro", "book/sheets/m.xml", Kind::Macrosheet},
        {u"Intl", "book/sheets/i.xml", Kind::Macrosheet},
        {u"Odd", "book/sheets/o.xml", Kind::Other},
    };
    ASSERT_EQ(book.sheets.size(), std::size(expected));
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(book.sheets[i].name, expected[i].name);
        EXPECT_EQ(book.sheets[i].partName, expected[i].part);
        EXPECT_EQ(book.sheets[i].kind, expected[i].kind);
    }
    EXPECT_EQ(book.sheets[1].relationshipId, "w");
}

TEST_F(XlsxWorkbookTest, ListsAWrittenWorkbooksSheetsInTabOrder) {
    test::FixtureWorkbook fixture;
    fixture.sheets = {{"Zeta", {test::numberCell(1, 1, 1)}},
                      {"Alpha", {}},
                      {"M\xC3\xBC", {test::textCell(2, 2, "x")}}};
    std::string path = folder_.file("written.xlsx");
    test::writeFixture(path, fixture);
    XlsxWorkbook book = openXlsxWorkbook(path);
    ASSERT_EQ(book.sheets.size(), 3u);
    EXPECT_EQ(book.sheets[0].name, u"Zeta");
    EXPECT_EQ(book.sheets[1].name, u"Alpha");
    EXPECT_EQ(book.sheets[2].name, u"M\u00fc");
    for (const SheetEntry& sheet : book.sheets) EXPECT_EQ(sheet.kind, SheetEntry::Kind::Worksheet);
    EXPECT_EQ(book.sharedStringsPart, "xl/sharedStrings.xml");
}

TEST_F(XlsxWorkbookTest, TakesTheFlavourFromTheRootAndMacrosFromTheContentType) {
    const std::string strictMain = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const std::string strictRels = "http://purl.oclc.org/ooxml/officeDocument/relationships";
    std::vector<ZipEntry> strict =
        test::workbookEntries("<worksheet xmlns=\"" + strictMain + "\"><sheetData/></worksheet>");
    strict[1].bytes =
        relationships(relationship("rId1", strictRels + "/officeDocument", "xl/workbook.xml"));
    strict[2].bytes = "<workbook xmlns=\"" + strictMain + "\" xmlns:r=\"" + strictRels +
                      "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                      "</workbook>";
    strict[3].bytes =
        relationships(relationship("rId1", strictRels + "/worksheet", "worksheets/sheet1.xml"));
    XlsxWorkbook book = openXlsxWorkbook(write(strict));
    EXPECT_EQ(book.namespaces, &kStrict);
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].kind, SheetEntry::Kind::Worksheet);

    std::vector<ZipEntry> macro = test::workbookEntries(test::worksheetXml(""));
    macro[0].bytes =
        contentTypes("xl/workbook.xml", "application/vnd.ms-excel.sheet.macroEnabled.main+xml");
    EXPECT_TRUE(openXlsxWorkbook(write(macro)).macroEnabled);
}

// Part names are matched as the package format says: case-insensitively, '\' as '/'.
TEST_F(XlsxWorkbookTest, ReadsPartsStoredWithBackslashNames) {
    std::vector<ZipEntry> entries = test::workbookEntries(test::worksheetXml(""));
    entries[3].name = "xl\\_rels\\workbook.xml.rels";
    entries[4].name = "XL\\Worksheets\\Sheet1.xml";
    XlsxWorkbook book = openXlsxWorkbook(write(entries));
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].partName, "xl/worksheets/sheet1.xml");
}

TEST_F(XlsxWorkbookTest, RefusesPackagesThatAreNoReadableWorkbook) {
    const std::string office = kOffice;
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* message;
    };
    auto with = [](std::size_t index, std::string bytes) {
        std::vector<ZipEntry> entries = test::workbookEntries(test::worksheetXml(""));
        entries[index].bytes = std::move(bytes);
        return entries;
    };
    auto without = [](const std::string& name) {
        std::vector<ZipEntry> entries = test::workbookEntries(test::worksheetXml(""));
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->name == name) {
                entries.erase(it);
                break;
            }
        }
        return entries;
    };
    const Case cases[] = {
        {"binary workbook",
         with(0, contentTypes("xl/workbook.xml",
                              "application/vnd.ms-excel.sheet.binary.macroEnabled.main")),
         "binary workbooks (.xlsb) are not supported; save it as .xlsx"},
        {"no package relationships", without("_rels/.rels"), "names no workbook part"},
        {"no officeDocument relationship",
         with(1, relationships(relationship("r", office + "/styles", "xl/workbook.xml"))),
         "names no workbook part"},
        {"workbook part missing", without("xl/workbook.xml"),
         "no part \"xl/workbook.xml\", which _rels/.rels names as its workbook"},
        {"sheet part missing", without("xl/worksheets/sheet1.xml"),
         "no part \"xl/worksheets/sheet1.xml\", the part of sheet \"Sheet1\""},
        {"no workbook relationships", without("xl/_rels/workbook.xml.rels"),
         "sheet \"Sheet1\" names relationship \"rId1\""},
        {"no sheets",
         with(2, std::string("<workbook xmlns=\"") + kMain + "\"><sheets/></workbook>"),
         "part \"xl/workbook.xml\" lists no sheets"},
        {"not a spreadsheet",
         with(2,
              "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
              "main\"/>"),
         "is not a spreadsheet workbook (its root is <document>)"},
        {"workbook with a DTD", with(2, "<!DOCTYPE workbook [<!ENTITY a \"b\">]><workbook/>"),
         "has a DTD, which workbooks never have"},
        {"shared strings missing",
         with(3,
              relationships(relationship("rId1", office + "/worksheet", "worksheets/sheet1.xml") +
                            relationship("rId2", office + "/sharedStrings", "strings.xml"))),
         "no part \"xl/strings.xml\", the workbook's shared strings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string report = openingFailure(c.entries);
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace cs
