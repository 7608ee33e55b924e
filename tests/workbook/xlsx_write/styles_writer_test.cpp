#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <sstream>

#include "base/failure.h"
#include "support/paths.h"
#include "support/zip_contents.h"
#include "workbook/xlsx_write/styles_part.h"
#include "workbook/xml/xml_document.h"

namespace cs {
namespace {

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

std::string serialized(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

XmlDocument parsed(const std::string& xml) {
    return XmlDocument::parse(xml, "book.xlsx", "xl/styles.xml");
}

// The local names of the root's children, in order.
std::string childNames(const XmlDocument& document) {
    std::string names;
    for (pugi::xml_node child : document.root().children()) {
        names += std::string(localName(child)) + " ";
    }
    return names;
}

// The styles part libxlsxwriter writes for a workbook that uses a bold and a red format.
std::string writerStyles() {
    test::TempDir folder;
    std::string path = folder.file("styles.xlsx");
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* red = workbook_add_format(workbook);
    format_set_font_color(red, LXW_COLOR_RED);
    format_set_align(red, LXW_ALIGN_VERTICAL_TOP);
    worksheet_write_string(sheet, 0, 0, "bold", bold);
    worksheet_write_string(sheet, 1, 0, "red", red);
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    for (const auto& entry : test::readZipEntries(path)) {
        if (entry.name == "xl/styles.xml") return entry.bytes;
    }
    ADD_FAILURE() << "no styles part";
    return {};
}

TEST(StylesPart, EditedPartGainsOneCentredFormatAndKeepsTheRest) {
    std::string original = writerStyles();
    CentredStyles styles =
        withCentredFormat(&original, "book.xlsx", "xl/styles.xml", kTransitional);

    XmlDocument before = parsed(original);
    XmlDocument after = parsed(styles.xml);
    pugi::xml_node oldXfs = childNs(before.root(), kMain, "cellXfs");
    pugi::xml_node newXfs = childNs(after.root(), kMain, "cellXfs");
    int oldCount =
        static_cast<int>(std::distance(oldXfs.children().begin(), oldXfs.children().end()));
    ASSERT_EQ(oldCount, 3);
    EXPECT_EQ(styles.formatIndex, 3);
    EXPECT_EQ(newXfs.attribute("count").as_int(), 4);

    // The new format is format 0 with centred alignment.
    std::vector<pugi::xml_node> xfs(newXfs.children().begin(), newXfs.children().end());
    ASSERT_EQ(xfs.size(), 4u);
    EXPECT_EQ(serialized(xfs[3]),
              "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
              "applyAlignment=\"1\"><alignment horizontal=\"center\"/></xf>");
    // Everything else is as it was.
    newXfs.remove_child(xfs[3]);
    newXfs.attribute("count").set_value(3);
    EXPECT_EQ(serialized(after.root()), serialized(before.root()));
}

TEST(StylesPart, FormatZeroKeepsItsOwnAlignmentAndPrefix) {
    std::string original =
        "<x:styleSheet xmlns:x=\"" + kMain +
        "\"><x:fonts count=\"1\"><x:font/></x:fonts><x:fills count=\"1\"><x:fill/></x:fills>"
        "<x:borders count=\"1\"><x:border/></x:borders><x:cellStyleXfs count=\"1\"><x:xf/>"
        "</x:cellStyleXfs><x:cellXfs count=\"1\"><x:xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\" "
        "applyAlignment=\"0\"><x:alignment vertical=\"top\" horizontal=\"left\"/>"
        "<x:protection locked=\"0\"/></x:xf></x:cellXfs><x:extLst/></x:styleSheet>";
    CentredStyles styles =
        withCentredFormat(&original, "book.xlsx", "xl/styles.xml", kTransitional);
    EXPECT_EQ(styles.formatIndex, 1);
    XmlDocument after = parsed(styles.xml);
    pugi::xml_node xfs = childNs(after.root(), kMain, "cellXfs");
    EXPECT_EQ(serialized(xfs),
              "<x:cellXfs count=\"2\"><x:xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\" "
              "applyAlignment=\"0\"><x:alignment vertical=\"top\" horizontal=\"left\"/>"
              "<x:protection locked=\"0\"/></x:xf><x:xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\" "
              "applyAlignment=\"1\"><x:alignment vertical=\"top\" horizontal=\"center\"/>"
              "<x:protection locked=\"0\"/></x:xf></x:cellXfs>");
}

TEST(StylesPart, MissingListsAreAddedInSchemaOrder) {
    struct Case {
        const char* what;
        std::string xml;
        std::string children;
    };
    const Case cases[] = {
        {"empty styles sheet", "<styleSheet xmlns=\"" + kMain + "\"/>",
         "fonts fills borders cellStyleXfs cellXfs "},
        {"only later lists",
         "<styleSheet xmlns=\"" + kMain + "\"><dxfs count=\"0\"/><extLst/></styleSheet>",
         "fonts fills borders cellStyleXfs cellXfs dxfs extLst "},
        {"empty cell formats",
         "<styleSheet xmlns=\"" + kMain +
             "\"><numFmts count=\"0\"/><cellXfs count=\"0\"/><cellStyles/></styleSheet>",
         "numFmts fonts fills borders cellStyleXfs cellXfs cellStyles "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CentredStyles styles =
            withCentredFormat(&c.xml, "book.xlsx", "xl/styles.xml", kTransitional);
        XmlDocument after = parsed(styles.xml);
        EXPECT_EQ(childNames(after), c.children);
        EXPECT_EQ(styles.formatIndex, 1);
        pugi::xml_node xfs = childNs(after.root(), kMain, "cellXfs");
        EXPECT_EQ(xfs.attribute("count").as_int(), 2);
        EXPECT_EQ(childNs(after.root(), kMain, "fills").attribute("count").as_int(), 2);
        pugi::xml_node centred = xfs.last_child();
        EXPECT_STREQ(centred.child("alignment").attribute("horizontal").value(), "center");
    }
}

TEST(StylesPart, NewPartInEachFlavour) {
    for (const Namespaces* flavour : {&kTransitional, &kStrict}) {
        SCOPED_TRACE(std::string(flavour->spreadsheet));
        CentredStyles styles = withCentredFormat(nullptr, "book.xlsx", "xl/styles.xml", *flavour);
        EXPECT_EQ(styles.formatIndex, 1);
        XmlDocument document = parsed(styles.xml);
        EXPECT_EQ(namespaceOf(document.root()), flavour->spreadsheet);
        EXPECT_EQ(childNames(document), "fonts fills borders cellStyleXfs cellXfs cellStyles ");
        pugi::xml_node xfs = childNs(document.root(), flavour->spreadsheet, "cellXfs");
        EXPECT_EQ(serialized(xfs.last_child()),
                  "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                  "applyAlignment=\"1\"><alignment horizontal=\"center\"/></xf>");
    }
}

TEST(StylesPart, PartThatIsNotAStylesSheetIsError1004) {
    const std::string cases[] = {
        "<styleSheet xmlns=\"urn:other\"/>",
        "<worksheet xmlns=\"" + kMain + "\"/>",
        "<styleSheet xmlns=\"" + kMain + "\">",
        "<!DOCTYPE s [<!ENTITY e \"x\">]><styleSheet xmlns=\"" + kMain + "\"/>",
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml);
        try {
            withCentredFormat(&xml, "book.xlsx", "xl/styles.xml", kTransitional);
            FAIL() << "accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
            EXPECT_NE(failure.context().find("part \"xl/styles.xml\""), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace cs
