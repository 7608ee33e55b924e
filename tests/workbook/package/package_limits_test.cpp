// Crafted packages against the reader's safety limits and structure checks: each is error 1004
// naming the part, found before any work is done on it.

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/package_parts.h"
#include "support/paths.h"
#include "support/zip_builder.h"
#include "workbook/limits.h"
#include "workbook/package/package.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs {
namespace {

using test::ZipEntry;

constexpr const char* kOffice =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The parts of test::workbookEntries, by index.
enum Part { kContentTypes, kPackageRels, kWorkbook, kWorkbookRels, kSheet, kStrings };

std::vector<ZipEntry> workbook() {
    return test::workbookEntries(test::worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v>"
                                                    "</c></row>"),
                                 test::sharedStringsXml("<si><t>x</t></si>"));
}

std::vector<ZipEntry> with(Part part, std::string bytes) {
    std::vector<ZipEntry> entries = workbook();
    entries[part].bytes = std::move(bytes);
    return entries;
}

std::string relationships(const std::string& id, const std::string& type,
                          const std::string& target) {
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
           "relationships\"><Relationship Id=\"" +
           id + "\" Type=\"" + kOffice + "/" + type + "\" Target=\"" + target +
           "\"/></Relationships>";
}

// The workbook's relationships with the sheet's target (and the shared strings') replaced.
std::string workbookRelationships(const std::string& sheetTarget,
                                  const std::string& stringsTarget = "sharedStrings.xml") {
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
           "relationships\"><Relationship Id=\"rId1\" Type=\"" +
           std::string(kOffice) + "/worksheet\" Target=\"" + sheetTarget +
           "\"/><Relationship Id=\"rId2\" Type=\"" + kOffice + "/sharedStrings\" Target=\"" +
           stringsTarget + "\"/></Relationships>";
}

std::string nested(const std::string& root, int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<x>";
        close += "</x>";
    }
    return "<" + root + ">" + open + close + "</" + root + ">";
}

// UTF-16LE with a byte-order mark: pugixml and expat both take it, so the DTD check must hold
// after their conversion too.
std::string utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

class PackageLimitsTest : public ::testing::Test {
  protected:
    std::string write(const std::string& zipBytes) {
        std::string path = folder_.file("book" + std::to_string(++count_) + ".xlsx");
        test::writeFileBytes(path, zipBytes);
        return path;
    }
    // The report of what opening the workbook and reading its sheet 1 gives; empty when both
    // succeed. Anything but error 1004 is a test failure.
    std::string failureOf(const std::string& zipBytes) {
        try {
            XlsxWorkbook book = openXlsxWorkbook(write(zipBytes));
            readXlsxWorksheet(book, book.sheets.at(0), 11);
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened) << failure.report();
            return failure.report();
        }
        return {};
    }

    test::TempDir folder_;
    int count_ = 0;
};

TEST_F(PackageLimitsTest, TheCraftedWorkbookItselfOpens) {
    EXPECT_EQ(failureOf(test::buildZip(workbook())), "");
}

// Every part is held to its limit by the size the archive declares, before it is inflated,
// and to that declared size while it inflates.
TEST_F(PackageLimitsTest, APartLargerThanItsLimitOrItsDeclaredSize) {
    struct Case {
        const char* part;
        std::uint64_t limit;
    };
    const Case cases[] = {
        {"[Content_Types].xml", kMaxSmallPartBytes},
        {"_rels/.rels", kMaxSmallPartBytes},
        {"xl/workbook.xml", kMaxSmallPartBytes},
        {"xl/_rels/workbook.xml.rels", kMaxSmallPartBytes},
        {"xl/sharedStrings.xml", kMaxSharedStringsBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        std::string zip = test::buildZip(workbook());
        test::setDeclaredSize(zip, c.part, static_cast<std::uint32_t>(c.limit + 1));
        std::string report = failureOf(zip);
        EXPECT_NE(report.find("part \"" + std::string(c.part) + "\" declares " +
                              std::to_string(c.limit + 1) + " bytes, more than the limit of " +
                              std::to_string(c.limit)),
                  std::string::npos)
            << report;

        zip = test::buildZip(workbook());
        test::setDeclaredSize(zip, c.part, 10);
        report = failureOf(zip);
        EXPECT_NE(report.find("part \"" + std::string(c.part) +
                              "\" inflates past the 10 bytes the archive declares"),
                  std::string::npos)
            << report;
    }
}

TEST_F(PackageLimitsTest, MoreEntriesThanAnyWorkbookHas) {
    std::vector<ZipEntry> entries = workbook();
    while (entries.size() <= kMaxPackageEntries) {
        entries.push_back({"xl/media/image" + std::to_string(entries.size()) + ".png", ""});
    }
    std::string report = failureOf(test::buildZip(entries, test::ZipMethod::Stored));
    EXPECT_NE(report.find("the package has " + std::to_string(kMaxPackageEntries + 1) +
                          " entries, more than the limit of " + std::to_string(kMaxPackageEntries)),
              std::string::npos)
        << report;
}

// Two entries under one part name: which one a reader takes is up to the reader, so the sheet
// we summarise might not be the one a spreadsheet application shows.
TEST_F(PackageLimitsTest, TwoEntriesForOnePart) {
    // libzip will not write one name twice; the second is patched to the first's name after.
    const std::string placeholder = "xl/worksheets/sheet1.xmX";
    std::vector<ZipEntry> twice = workbook();
    twice.push_back({placeholder, test::worksheetXml("")});
    std::string zip = test::buildZip(twice, test::ZipMethod::Stored);
    for (std::size_t at = zip.find(placeholder); at != std::string::npos;
         at = zip.find(placeholder, at)) {
        zip.replace(at, placeholder.size(), "xl/worksheets/sheet1.xml");
    }
    std::vector<ZipEntry> cased = workbook();
    cased.push_back({"XL/Worksheets/Sheet1.xml", test::worksheetXml("")});
    std::vector<ZipEntry> slashed = workbook();
    slashed.push_back({"xl\\worksheets\\sheet1.xml", test::worksheetXml("")});
    for (const std::string& bytes : {zip, test::buildZip(cased), test::buildZip(slashed)}) {
        std::string report = failureOf(bytes);
        EXPECT_NE(report.find("the package holds two entries for part \""), std::string::npos)
            << report;
    }
    // Folder entries hold nothing, so a repeated one is harmless.
    std::vector<ZipEntry> folders = workbook();
    folders.push_back({"xl/", ""});
    folders.push_back({"XL/", ""});
    EXPECT_EQ(failureOf(test::buildZip(folders)), "");
}

// Workbooks never carry a DTD: any one is refused before a declaration in it can take effect,
// in the parts read as a tree (pugixml) and in the streamed ones (expat) alike.
TEST_F(PackageLimitsTest, ADtdOfAnyKind) {
    const std::string dtd = "has a DTD, which workbooks never have";
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        std::string message;
    };
    const std::string rels = workbook()[kPackageRels].bytes;
    const std::string sheet = workbook()[kSheet].bytes;
    const std::string strings = test::sharedStringsXml("<si><t>x</t></si>");
    auto afterDeclaration = [](const std::string& xml, const std::string& insert) {
        std::size_t end = xml.find("?>") + 2;
        return xml.substr(0, end) + insert + xml.substr(end);
    };
    const Case cases[] = {
        {"internal entities in the package relationships",
         with(kPackageRels,
              afterDeclaration(rels, "<!DOCTYPE Relationships [<!ENTITY a \"xl/workbook.xml\">]>")),
         "part \"_rels/.rels\" " + dtd},
        {"an external DTD in the content types",
         with(kContentTypes,
              afterDeclaration(workbook()[kContentTypes].bytes,
                               "<!DOCTYPE Types SYSTEM \"http://example.com/t.dtd\">")),
         "part \"[Content_Types].xml\" " + dtd},
        {"a parameter entity in the workbook's relationships",
         with(kWorkbookRels, "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]>" +
                                 workbookRelationships("worksheets/sheet1.xml")),
         "part \"xl/_rels/workbook.xml.rels\" " + dtd},
        {"a DTD in a UTF-16 workbook part",
         with(kWorkbook, utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE workbook>"
                               "<workbook/>")),
         "part \"xl/workbook.xml\" " + dtd},
        {"a public DTD in the sheet",
         with(kSheet, afterDeclaration(sheet, "<!DOCTYPE worksheet PUBLIC \"-//x//y\" \"z.dtd\">")),
         "part \"xl/worksheets/sheet1.xml\" " + dtd},
        {"a DTD in a UTF-16 shared-string part",
         with(kStrings, utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE sst "
                              "[<!ENTITY a \"b\">]><sst/>")),
         "part \"xl/sharedStrings.xml\" " + dtd},
        {"a DTD after the root element", with(kWorkbookRels, "<Relationships/><!DOCTYPE x>"),
         "part \"xl/_rels/workbook.xml.rels\" " + dtd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string report = failureOf(test::buildZip(c.entries));
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
}

// A part that would make expat allocate hundreds of times its size (each of thousands of
// attribute names expanded to a long namespace URI) stops at the parser's memory budget, in the
// sheet and in the shared strings alike.
TEST_F(PackageLimitsTest, APartThatMakesTheXmlParserTakeFarMoreThanItsSize) {
    std::string attributes;
    for (int i = 0; i < 10000; ++i) attributes += " p:a" + std::to_string(i) + "=\"\"";
    const std::string uri = std::string(3000, 'u');
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const struct {
        Part part;
        const char* name;
        std::string xml;
    } cases[] = {
        {kSheet, "xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"" + main + "\" xmlns:p=\"" + uri + "\"><sheetData" + attributes +
             "/></worksheet>"},
        {kStrings, "xl/sharedStrings.xml",
         "<sst xmlns=\"" + main + "\" xmlns:p=\"" + uri + "\"><si" + attributes +
             "><t>x</t></si></sst>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string report = failureOf(test::buildZip(with(c.part, c.xml)));
        EXPECT_NE(report.find(std::string("part \"") + c.name +
                              "\" makes the XML parser take more than "),
                  std::string::npos)
            << report;
    }
}

TEST_F(PackageLimitsTest, XmlNestedTooDeep) {
    const std::string message = " nests deeper than " + std::to_string(kMaxXmlDepth) + " elements";
    const std::string main =
        "worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
        "2006/main\"";
    struct Case {
        const char* part;
        std::vector<ZipEntry> entries;
    };
    const Case cases[] = {
        {"_rels/.rels", with(kPackageRels, nested("Relationships", kMaxXmlDepth + 1))},
        {"xl/workbook.xml", with(kWorkbook, nested("workbook", kMaxXmlDepth + 1))},
        {"xl/sharedStrings.xml", with(kStrings, nested("sst", kMaxXmlDepth + 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        std::string report = failureOf(test::buildZip(c.entries));
        EXPECT_NE(report.find("part \"" + std::string(c.part) + "\"" + message), std::string::npos)
            << report;
    }
}

TEST_F(PackageLimitsTest, RelationshipsOutsideThePackageOrInALoop) {
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* message;
    };
    const Case cases[] = {
        {"workbook above the package root",
         with(kPackageRels, relationships("rId1", "officeDocument", "../../etc/passwd")),
         "part \"_rels/.rels\" relationship \"rId1\" points outside the package "
         "(\"../../etc/passwd\")"},
        {"sheet above the package root",
         with(kWorkbookRels, workbookRelationships("../../worksheets/sheet1.xml")),
         "part \"xl/_rels/workbook.xml.rels\" relationship \"rId1\" points outside the package"},
        {"sheet as a file URI", with(kWorkbookRels, workbookRelationships("file:///etc/passwd")),
         "relationship \"rId1\" points outside the package (\"file:///etc/passwd\")"},
        {"sheet on a drive", with(kWorkbookRels, workbookRelationships("C:\\sheet1.xml")),
         "relationship \"rId1\" points outside the package"},
        {"sheet on a server", with(kWorkbookRels, workbookRelationships("//server/sheet1.xml")),
         "relationship \"rId1\" points outside the package"},
        {"escaped climb", with(kWorkbookRels, workbookRelationships("%2e%2e/%2E%2E/sheet1.xml")),
         "relationship \"rId1\" points outside the package"},
        {"workbook is the package relationships",
         with(kPackageRels, relationships("rId1", "officeDocument", "_rels/.rels")),
         "part \"_rels/.rels\" relationship \"rId1\" leads back to part \"_rels/.rels\", a loop"},
        {"sheet is the workbook", with(kWorkbookRels, workbookRelationships("workbook.xml")),
         "part \"xl/_rels/workbook.xml.rels\" relationship \"rId1\" leads back to part "
         "\"xl/workbook.xml\", a loop"},
        {"sheet is the workbook, spelt otherwise",
         with(kWorkbookRels, workbookRelationships("/XL/./Workbook.xml")),
         "relationship \"rId1\" leads back to part \"XL/Workbook.xml\", a loop"},
        {"sheet is a relationships part",
         with(kWorkbookRels, workbookRelationships("_rels/workbook.xml.rels")),
         "relationship \"rId1\" leads back to part \"xl/_rels/workbook.xml.rels\", a loop"},
        {"shared strings are the workbook",
         with(kWorkbookRels, workbookRelationships("worksheets/sheet1.xml", "../xl/workbook.xml")),
         "relationship \"rId2\" leads back to part \"xl/workbook.xml\", a loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string report = failureOf(test::buildZip(c.entries));
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
}

// The fuzz targets open packages from memory; the same bytes give the same package, and bytes
// that are no zip the same report as a file would.
TEST(PackageBuffer, OpensTheSameAsAFile) {
    Package package = Package::openBuffer(test::buildZip(workbook()), "memory.xlsx");
    EXPECT_EQ(package.path(), "memory.xlsx");
    EXPECT_EQ(package.entryCount(), workbook().size());
    EXPECT_EQ(package.read("xl/worksheets/sheet1.xml", 1000), workbook()[kSheet].bytes);
    XlsxWorkbook book = openXlsxWorkbook(std::move(package));
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(readXlsxWorksheet(book, book.sheets[0], 11).size(), 1u);

    try {
        Package::openBuffer("not a zip at all", "memory.xlsx");
        ADD_FAILURE() << "opened";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.report(),
                  "error 1004: Workbook cannot be opened: file \"memory.xlsx\": it is not a zip "
                  "package");
    }
    // No bytes at all are an empty archive to libzip, which holds no workbook.
    EXPECT_EQ(Package::openBuffer("", "memory.xlsx").entryCount(), 0u);
}

}  // namespace
}  // namespace cs
