#include "workbook/xlsx_write/xlsx_writer.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <set>

#include "base/failure.h"
#include "support/independent_reader.h"
#include "support/paths.h"
#include "support/program_run.h"
#include "support/zip_builder.h"
#include "support/zip_contents.h"
#include "workbook/limits.h"
#include "workbook/xml/namespaces.h"
#include "workbook/xml/xml_document.h"

namespace cs {
namespace {

using test::ZipEntry;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const std::string kMain(kTransitional.spreadsheet);
const std::string kOffice(kTransitional.relationships);

// An entry as the archive stores it.
struct StoredEntry {
    std::string name;
    std::string compressed;
    int method = 0;
};

std::vector<StoredEntry> storedEntries(const std::string& path) {
    int error = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error), &zip_discard);
    EXPECT_TRUE(archive) << "libzip cannot open " << path;
    std::vector<StoredEntry> out;
    for (zip_int64_t i = 0; archive && i < zip_get_num_entries(archive.get(), 0); ++i) {
        zip_uint64_t index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_index(archive.get(), index, 0, &st);
        StoredEntry entry{zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW), {}, st.comp_method};
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen_index(archive.get(), index, ZIP_FL_COMPRESSED), &zip_fclose);
        char buffer[65536];
        zip_int64_t n = 0;
        while (file && (n = zip_fread(file.get(), buffer, sizeof buffer)) > 0) {
            entry.compressed.append(buffer, static_cast<std::size_t>(n));
        }
        out.push_back(std::move(entry));
    }
    return out;
}

std::string partOf(const std::string& path, const std::string& name) {
    for (const ZipEntry& entry : test::readZipEntries(path)) {
        if (entry.name == name) return entry.bytes;
    }
    ADD_FAILURE() << path << " has no entry " << name;
    return {};
}

bool hasEntry(const std::string& path, const std::string& name) {
    for (const ZipEntry& entry : test::readZipEntries(path)) {
        if (entry.name == name) return true;
    }
    return false;
}

// A compact form of an element, for comparing the elements we add.
std::string serialized(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// The summary the run writes, in small.
NewWorksheet summarySheet() {
    NewWorksheet sheet;
    sheet.name = u"Summary";
    sheet.centreColumnA = true;
    sheet.cells[{1, 1}] = CellValue::makeText(u"S.No");
    sheet.cells[{1, 2}] = CellValue::makeText(u"COLUMN LABEL");
    sheet.cells[{1, 5}] = CellValue::makeText(u"CRITICAL");
    sheet.cells[{2, 1}] = CellValue::makeNumber(1);
    sheet.cells[{2, 2}] = CellValue::makeText(u"C1 & C2 <top>");
    sheet.cells[{2, 5}] = CellValue::makeNumber(-250);
    return sheet;
}

struct InputSheet {
    std::string name;
    bool active = false;
};

// A workbook as libxlsxwriter writes it: each sheet holds a text and a number, and a defined
// name (listed in the application properties after the worksheets) points into the first.
void writeInput(const std::string& path, const std::vector<InputSheet>& sheets) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    for (const InputSheet& input : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, input.name.c_str());
        worksheet_write_string(sheet, 0, 0, ("text of " + input.name).c_str(), nullptr);
        worksheet_write_number(sheet, 1, 1, 42, nullptr);
        if (input.active) worksheet_activate(sheet);
    }
    workbook_define_name(workbook, "Total", ("='" + sheets[0].name + "'!$A$1").c_str());
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

class XlsxWriterTest : public ::testing::Test {
  protected:
    // Adds `sheet` to the workbook at `input` and saves the result; returns its path.
    std::string addSheet(const std::string& input, const NewWorksheet& sheet = summarySheet()) {
        XlsxWorkbook workbook = openXlsxWorkbook(input);
        std::string output = folder_.file("out" + std::to_string(++outputs_) + ".xlsx");
        test::writeFileBytes(output, packageWithNewSheets(workbook, {sheet}));
        return output;
    }

    std::string writeZip(const std::string& name, const std::vector<ZipEntry>& entries) {
        std::string path = folder_.file(name);
        test::writeZip(path, entries);
        return path;
    }

    test::TempDir folder_;
    int outputs_ = 0;
};

TEST_F(XlsxWriterTest, NewSheetIsLastActiveAndTheOnlySelectedOne) {
    std::string input = folder_.file("in.xlsx");
    writeInput(input, {{"Data"}, {"Notes", true}, {"More"}});
    std::string output = addSheet(input);

    test::IndependentWorkbook book = test::readWithOpenpyxl(output);
    EXPECT_EQ(book.sheetTitles(), (std::vector<std::string>{"Data", "Notes", "More", "Summary"}));
    EXPECT_EQ(book.activeSheet, "Summary");
    for (const test::IndependentSheet& sheet : book.sheets) {
        EXPECT_EQ(sheet.selected, sheet.title == "Summary") << sheet.title;
    }
    const test::IndependentSheet* summary = book.sheet("Summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->columnAAlignment, "center");
    struct Expected {
        const char* ref;
        char type;
        double number;
        const char* text;
    };
    const Expected expected[] = {{"A1", 's', 0, "S.No"},          {"B1", 's', 0, "COLUMN LABEL"},
                                 {"E1", 's', 0, "CRITICAL"},      {"A2", 'n', 1, ""},
                                 {"B2", 's', 0, "C1 & C2 <top>"}, {"E2", 'n', -250, ""}};
    ASSERT_EQ(summary->cells.size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.ref);
        const test::IndependentCell* cell = summary->find(e.ref);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, e.type);
        if (e.type == 'n') {
            EXPECT_EQ(cell->number, e.number);
        } else {
            EXPECT_EQ(cell->text, e.text);
        }
        EXPECT_EQ(cell->horizontalAlignment,
                  e.ref[0] == 'A' ? std::optional<std::string>("center") : std::nullopt);
    }
    // The other sheets still hold what they held.
    const test::IndependentCell* kept = book.sheet("More")->find("A1");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text, "text of More");

    // Our own reader sees the same.
    XlsxWorkbook reread = openXlsxWorkbook(output);
    ASSERT_EQ(reread.sheets.size(), 4u);
    EXPECT_EQ(reread.sheets[3].name, u"Summary");
    EXPECT_EQ(reread.sheets[3].partName, "xl/worksheets/sheet4.xml");
    SheetCells cells = readXlsxWorksheet(reread, reread.sheets[3], 5);
    ASSERT_NE(cells.find(2, 5), nullptr);
    EXPECT_EQ(cells.find(2, 5)->number, -250);

    XmlDocument workbook =
        XmlDocument::parse(partOf(output, "xl/workbook.xml"), output, "workbook");
    pugi::xml_node sheets = workbook.root().child("sheets");
    EXPECT_EQ(serialized(sheets.last_child()),
              "<sheet name=\"Summary\" sheetId=\"4\" r:id=\"rId7\"/>");
    EXPECT_EQ(
        workbook.root().child("bookViews").child("workbookView").attribute("activeTab").as_int(),
        3);
}

TEST_F(XlsxWriterTest, UnchangedEntriesAreCopiedByteForByteInTheirOrder) {
    std::string input = folder_.file("in.xlsx");
    writeInput(input, {{"Data", true}, {"Notes"}});
    std::string output = addSheet(input);

    const std::set<std::string> edited = {"[Content_Types].xml",        "xl/workbook.xml",
                                          "xl/_rels/workbook.xml.rels", "xl/styles.xml",
                                          "docProps/app.xml",           "xl/worksheets/sheet1.xml"};
    std::vector<StoredEntry> before = storedEntries(input);
    std::vector<StoredEntry> after = storedEntries(output);
    ASSERT_EQ(after.size(), before.size() + 1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].name);
        EXPECT_EQ(after[i].name, before[i].name);
        if (edited.count(before[i].name)) {
            EXPECT_NE(after[i].compressed, before[i].compressed);
        } else {
            EXPECT_EQ(after[i].compressed, before[i].compressed);
            EXPECT_EQ(after[i].method, before[i].method);
        }
    }
    EXPECT_EQ(after.back().name, "xl/worksheets/sheet3.xml");
    EXPECT_EQ(after.back().method, ZIP_CM_DEFLATE);

    // The sheet that was selected loses that attribute and nothing else.
    std::string sheet = partOf(input, "xl/worksheets/sheet1.xml");
    std::string selected = " tabSelected=\"1\"";
    ASSERT_NE(sheet.find(selected), std::string::npos);
    EXPECT_EQ(partOf(output, "xl/worksheets/sheet1.xml"),
              sheet.erase(sheet.find(selected), selected.size()));

    XmlDocument types = XmlDocument::parse(partOf(output, "[Content_Types].xml"), output, "types");
    EXPECT_EQ(serialized(types.root().last_child()),
              "<Override PartName=\"/xl/worksheets/sheet3.xml\" "
              "ContentType=\"application/"
              "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>");
    XmlDocument relationships =
        XmlDocument::parse(partOf(output, "xl/_rels/workbook.xml.rels"), output, "relationships");
    EXPECT_EQ(serialized(relationships.root().last_child()),
              "<Relationship Id=\"rId6\" Type=\"" + kOffice +
                  "/worksheet\" Target=\"worksheets/sheet3.xml\"/>");
}

// A selected sheet as large as an export keeps its deflated data past its first blocks as it
// is; the package stays one that every reader takes.
TEST_F(XlsxWriterTest, LargeSelectedSheetKeepsMostOfItsDeflatedData) {
    std::string input = folder_.file("in.xlsx");
    lxw_workbook* book = workbook_new(input.c_str());
    lxw_worksheet* data = workbook_add_worksheet(book, "Data");
    for (int r = 0; r < 6000; ++r) {
        worksheet_write_string(data, r, 0, ("C" + std::to_string(r % 400 + 1)).c_str(), nullptr);
        worksheet_write_number(data, r, 10, (r * 37) % 3000, nullptr);
    }
    workbook_add_worksheet(book, "Notes");
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    std::string output = addSheet(input);

    const std::string part = "xl/worksheets/sheet1.xml";
    std::string sheet = partOf(input, part);
    const std::string selected = " tabSelected=\"1\"";
    ASSERT_NE(sheet.find(selected), std::string::npos);
    EXPECT_TRUE(partOf(output, part) == sheet.erase(sheet.find(selected), selected.size()));
    std::string before, after;
    for (const StoredEntry& entry : storedEntries(input)) {
        if (entry.name == part) before = entry.compressed;
    }
    for (const StoredEntry& entry : storedEntries(output)) {
        if (entry.name == part) after = entry.compressed;
    }
    ASSERT_GT(before.size(), 20000u);
    const std::string tail = before.substr(before.size() / 2);
    EXPECT_EQ(after.compare(after.size() - tail.size(), tail.size(), tail), 0);

    test::RunResult unzip = test::runExecutable("/usr/bin/unzip", {"-tq", output});
    EXPECT_TRUE(unzip.exited && unzip.status == 0) << test::describeRun(unzip);
    test::IndependentWorkbook reread = test::readWithOpenpyxl(output);
    EXPECT_EQ(reread.sheetTitles(), (std::vector<std::string>{"Data", "Notes", "Summary"}));
    EXPECT_FALSE(reread.sheet("Data")->selected);
    EXPECT_TRUE(reread.sheet("Summary")->selected);
    const test::IndependentCell* last = reread.sheet("Data")->find("K6000");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->number, (5999 * 37) % 3000);
}

TEST_F(XlsxWriterTest, ApplicationPropertiesListTheNewWorksheet) {
    std::string input = folder_.file("in.xlsx");
    writeInput(input, {{"Data"}, {"Notes"}});
    std::string output = addSheet(input);

    XmlDocument app = XmlDocument::parse(partOf(output, "docProps/app.xml"), output, "app");
    EXPECT_EQ(serialized(app.root().child("HeadingPairs")),
              "<HeadingPairs><vt:vector size=\"4\" baseType=\"variant\">"
              "<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>"
              "<vt:variant><vt:i4>3</vt:i4></vt:variant>"
              "<vt:variant><vt:lpstr>Named Ranges</vt:lpstr></vt:variant>"
              "<vt:variant><vt:i4>1</vt:i4></vt:variant></vt:vector></HeadingPairs>");
    EXPECT_EQ(serialized(app.root().child("TitlesOfParts")),
              "<TitlesOfParts><vt:vector size=\"4\" baseType=\"lpstr\"><vt:lpstr>Data</vt:lpstr>"
              "<vt:lpstr>Notes</vt:lpstr><vt:lpstr>Summary</vt:lpstr><vt:lpstr>Total</vt:lpstr>"
              "</vt:vector></TitlesOfParts>");
}

TEST_F(XlsxWriterTest, TakenNameGetsTheFirstFreeNumber) {
    std::string input = folder_.file("in.xlsx");
    writeInput(input, {{"SUMMARY"}, {"summary (2)"}, {"Summary (4)"}});
    std::string output = addSheet(input);
    test::IndependentWorkbook book = test::readWithOpenpyxl(output);
    EXPECT_EQ(book.sheetTitles(),
              (std::vector<std::string>{"SUMMARY", "summary (2)", "Summary (4)", "Summary (3)"}));
    EXPECT_EQ(book.activeSheet, "Summary (3)");
    EXPECT_NE(partOf(output, "docProps/app.xml").find("<vt:lpstr>Summary (3)</vt:lpstr>"),
              std::string::npos);
}

// libxlsxwriter's package with every transitional URI replaced by its strict one.
std::vector<ZipEntry> strictEntries(const std::string& transitionalPath) {
    std::vector<ZipEntry> entries = test::readZipEntries(transitionalPath);
    for (ZipEntry& entry : entries) {
        for (const auto& [from, to] : {std::pair{kMain, std::string(kStrict.spreadsheet)},
                                       std::pair{kOffice, std::string(kStrict.relationships)}}) {
            for (std::size_t at = 0; (at = entry.bytes.find(from, at)) != std::string::npos;) {
                entry.bytes.replace(at, from.size(), to);
                at += to.size();
            }
        }
    }
    return entries;
}

TEST_F(XlsxWriterTest, StrictWorkbookStaysStrict) {
    std::string transitional = folder_.file("transitional.xlsx");
    writeInput(transitional, {{"Data"}});
    std::string input = writeZip("strict.xlsx", strictEntries(transitional));
    ASSERT_EQ(openXlsxWorkbook(input).namespaces, &kStrict);
    std::string output = addSheet(input);

    for (const ZipEntry& entry : test::readZipEntries(output)) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.bytes.find(kMain), std::string::npos);
        EXPECT_EQ(entry.bytes.find(kOffice), std::string::npos);
    }
    EXPECT_NE(partOf(output, "xl/worksheets/sheet2.xml")
                  .find("<worksheet xmlns=\"" + std::string(kStrict.spreadsheet) + "\">"),
              std::string::npos);
    EXPECT_NE(partOf(output, "xl/_rels/workbook.xml.rels")
                  .find("Type=\"" + std::string(kStrict.relationships) + "/worksheet\""),
              std::string::npos);
    XlsxWorkbook reread = openXlsxWorkbook(output);
    EXPECT_EQ(reread.namespaces, &kStrict);
    ASSERT_EQ(reread.sheets.size(), 2u);
    EXPECT_EQ(reread.sheets[1].name, u"Summary");
    EXPECT_EQ(readXlsxWorksheet(reread, reread.sheets[1], 5).find(2, 1)->number, 1);
}

TEST_F(XlsxWriterTest, MissingStylesPartIsCreated) {
    std::string original = folder_.file("original.xlsx");
    writeInput(original, {{"Data"}});
    std::vector<ZipEntry> entries;
    for (ZipEntry& entry : test::readZipEntries(original)) {
        if (entry.name == "xl/styles.xml") continue;
        entry.bytes =
            std::regex_replace(entry.bytes, std::regex("<Relationship [^>]*/styles\"[^>]*/>"), "");
        entry.bytes = std::regex_replace(
            entry.bytes, std::regex("<Override PartName=\"/xl/styles.xml\"[^>]*/>"), "");
        entries.push_back(std::move(entry));
    }
    std::string input = writeZip("unstyled.xlsx", entries);
    ASSERT_EQ(partOf(input, "xl/_rels/workbook.xml.rels").find("styles"), std::string::npos);
    std::string output = addSheet(input);

    std::vector<StoredEntry> after = storedEntries(output);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[after.size() - 2].name, "xl/worksheets/sheet2.xml");
    EXPECT_EQ(after.back().name, "xl/styles.xml");
    EXPECT_NE(partOf(output, "xl/_rels/workbook.xml.rels")
                  .find("Type=\"" + kOffice + "/styles\" Target=\"styles.xml\""),
              std::string::npos);
    EXPECT_NE(partOf(output, "[Content_Types].xml")
                  .find("<Override PartName=\"/xl/styles.xml\" ContentType=\"" +
                        std::string(kStylesContentType) + "\"/>"),
              std::string::npos);
    test::IndependentWorkbook book = test::readWithOpenpyxl(output);
    EXPECT_EQ(book.sheet("Summary")->columnAAlignment, "center");
    EXPECT_EQ(book.sheet("Summary")->find("A2")->horizontalAlignment, "center");
    EXPECT_EQ(book.sheet("Summary")->find("B2")->horizontalAlignment, std::nullopt);
}

TEST_F(XlsxWriterTest, WithoutCentringTheStylesPartIsCopied) {
    std::string input = folder_.file("in.xlsx");
    writeInput(input, {{"Data"}});
    NewWorksheet sheet = summarySheet();
    sheet.centreColumnA = false;
    std::string output = addSheet(input, sheet);
    std::string styles = partOf(output, "xl/styles.xml");
    EXPECT_EQ(styles, partOf(input, "xl/styles.xml"));
    EXPECT_EQ(partOf(output, "xl/worksheets/sheet2.xml").find(" s=\""), std::string::npos);
    EXPECT_EQ(test::readWithOpenpyxl(output).sheet("Summary")->columnAAlignment, std::nullopt);
}

// Packages made by hand in the ways other writers make them: prefixed elements, no window
// list, a tab bar scrolled past its end, parts under other names, no styles part. (openpyxl
// looks for the styles only at xl/styles.xml, so the workbook stays in xl/.)
TEST_F(XlsxWriterTest, HandMadeWorkbooksKeepTheirOwnPrefixes) {
    const std::string kRelsNs(kPackageRelationshipsNs);
    struct Case {
        const char* what;
        std::string bookViews;
        std::string expectedBookViews;
    };
    const Case cases[] = {
        {"no window list", "", "<x:bookViews><x:workbookView activeTab=\"1\"/></x:bookViews>"},
        {"tab bar past the end",
         "<x:bookViews><x:workbookView firstSheet=\"7\" activeTab=\"0\"/></x:bookViews>",
         "<x:bookViews><x:workbookView activeTab=\"1\"/></x:bookViews>"},
        {"valid tab bar",
         "<x:bookViews><x:workbookView firstSheet=\"0\"/><x:workbookView/></x:bookViews>",
         "<x:bookViews><x:workbookView firstSheet=\"0\" "
         "activeTab=\"1\"/><x:workbookView/></x:bookViews>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ZipEntry> entries = {
            {"[Content_Types].xml",
             kDeclaration +
                 "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" "
                 "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/xl/main.xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                 "<Override PartName=\"/xl/sheets/only.xml\" ContentType=\"" +
                 std::string(kWorksheetContentType) + "\"/></Types>"},
            {"_rels/.rels", kDeclaration + "<Relationships xmlns=\"" + kRelsNs +
                                "\"><Relationship Id=\"a\" Type=\"" + kOffice +
                                "/officeDocument\" Target=\"xl/main.xml\"/></Relationships>"},
            {"xl/main.xml", kDeclaration + "<x:workbook xmlns:x=\"" + kMain + "\" xmlns:rel=\"" +
                                kOffice + "\">" + c.bookViews +
                                "<x:sheets><x:sheet name=\"Only\" sheetId=\"9\" rel:id=\"rId1\"/>"
                                "</x:sheets><x:calcPr/></x:workbook>"},
            {"xl/_rels/main.xml.rels",
             kDeclaration + "<p:Relationships xmlns:p=\"" + kRelsNs +
                 "\"><p:Relationship Id=\"rId1\" Type=\"" + kOffice +
                 "/worksheet\" Target=\"sheets/only.xml\"/><p:Relationship Id=\"RID2\" "
                 "Type=\"urn:x\" "
                 "Target=\"x.xml\"/></p:Relationships>"},
            {"xl/sheets/only.xml", kDeclaration + "<worksheet xmlns=\"" + kMain +
                                       "\"><sheetData><row r=\"1\"><c "
                                       "r=\"A1\"><v>5</v></c></row></sheetData></worksheet>"},
            {"xl/sheets/SHEET1.XML", "taken in another letter case"},
        };
        std::string output = addSheet(writeZip("hand.xlsx", entries));

        XmlDocument workbook =
            XmlDocument::parse(partOf(output, "xl/main.xml"), output, "workbook");
        pugi::xml_node root = workbook.root();
        EXPECT_EQ(serialized(root.first_child()), c.expectedBookViews);
        EXPECT_EQ(serialized(root.child("x:sheets")),
                  "<x:sheets><x:sheet name=\"Only\" sheetId=\"9\" rel:id=\"rId1\"/>"
                  "<x:sheet name=\"Summary\" sheetId=\"10\" rel:id=\"rId3\"/></x:sheets>");
        XmlDocument relationships =
            XmlDocument::parse(partOf(output, "xl/_rels/main.xml.rels"), output, "relationships");
        std::string added;
        for (pugi::xml_node node =
                 relationships.root().child("p:Relationship").next_sibling().next_sibling();
             node; node = node.next_sibling()) {
            added += serialized(node);
        }
        EXPECT_EQ(added, "<p:Relationship Id=\"rId3\" Type=\"" + kOffice +
                             "/worksheet\" Target=\"sheets/sheet2.xml\"/>"
                             "<p:Relationship Id=\"rId4\" Type=\"" +
                             kOffice + "/styles\" Target=\"styles.xml\"/>");
        EXPECT_TRUE(hasEntry(output, "xl/styles.xml"));

        test::IndependentWorkbook book = test::readWithOpenpyxl(output);
        EXPECT_EQ(book.sheetTitles(), (std::vector<std::string>{"Only", "Summary"}));
        EXPECT_EQ(book.activeSheet, "Summary");
        EXPECT_EQ(book.sheet("Summary")->find("A1")->horizontalAlignment, "center");
    }
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// Some writers store a folder entry twice; a zip can hold one name once, so the copy keeps
// the first and the workbook is still summarised.
TEST_F(XlsxWriterTest, AFolderEntryStoredTwiceIsCopiedOnce) {
    std::string original = folder_.file("original.xlsx");
    writeInput(original, {{"Data"}});
    std::string input = folder_.file("folders.xlsx");
    const char* script =
        "import sys, zipfile, warnings\n"
        "warnings.simplefilter('ignore')\n"
        "src = zipfile.ZipFile(sys.argv[1])\n"
        "with zipfile.ZipFile(sys.argv[2], 'w') as dst:\n"
        "    dst.writestr('xl/', b'')\n"
        "    dst.writestr('xl/', b'')\n"
        "    for info in src.infolist():\n"
        "        dst.writestr(info, src.read(info))\n";
    test::RunResult made = test::runExecutable("/usr/bin/python3", {"-c", script, original, input});
    ASSERT_EQ(made.status, 0) << test::describeRun(made);
    std::string output = addSheet(input);
    std::vector<StoredEntry> after = storedEntries(output);
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const StoredEntry& e) { return e.name == "xl/"; }),
              1);
    EXPECT_EQ(test::readWithOpenpyxl(output).activeSheet, "Summary");
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// Two new sheets, their XML written on two threads: each part holds its own sheet's cells, and
// a fault in the second (a merge outside the grid) is the one failure, naming that sheet.
TEST_F(XlsxWriterTest, TwoNewSheetsEachHoldTheirOwnCellsAndTheSecondsFaultIsReported) {
    const std::string input = folder_.file("two.xlsx");
    writeInput(input, {{"Columns", true}});
    // Large enough that its XML is deflated in several pieces as it is written.
    NewWorksheet schedule;
    schedule.name = u"Schedule";
    for (std::int32_t row = 1; row <= 8000; ++row) {
        schedule.cells[{row, 1}] = CellValue::makeNumber(row);
        schedule.cells[{row, 2}] = CellValue::makeText(u"bars");
        schedule.numberPlaces[{row, 1}] = 2;
    }
    XlsxWorkbook workbook = openXlsxWorkbook(input);
    const std::string output = folder_.file("two-out.xlsx");
    test::writeFileBytes(output, packageWithNewSheets(workbook, {summarySheet(), schedule}));
    XlsxWorkbook reread = openXlsxWorkbook(output);
    ASSERT_EQ(reread.sheets.size(), 3u);
    SheetCells summary = readXlsxWorksheet(reread, reread.sheets[1], 5);
    ASSERT_NE(summary.find(2, 5), nullptr);
    EXPECT_EQ(summary.find(2, 5)->number, -250);
    SheetCells written = readXlsxWorksheet(reread, reread.sheets[2], 2);
    for (std::int32_t row : {1, 4000, 8000}) {
        SCOPED_TRACE(row);
        ASSERT_NE(written.find(row, 1), nullptr);
        EXPECT_EQ(written.find(row, 1)->number, row);
    }

    schedule.merges.push_back(CellRange{1, 1, 1, kMaxColumn + 1});
    try {
        packageWithNewSheets(workbook, {summarySheet(), schedule});
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.report().find("sheet \"Schedule\""), std::string::npos)
            << failure.report();
    }
}

}  // namespace
}  // namespace cs
