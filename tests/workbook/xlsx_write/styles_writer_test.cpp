/*
 * Checks how cell formats are added to a workbook's styles part, or to a new part when there is
 * none. The tests take a part written by libxlsxwriter or by hand, pass it to withCentredFormat or
 * withCellFormats, then parse the returned XML and compare its lists with the original or with
 * literal markup. A format is known by its position in cellXfs, the number a cell refers to, so
 * new formats have to go at the end and the existing ones keep their places. The last test covers
 * input that is refused with a Failure.
 */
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

// Takes a single node, so a test can compare one format, font or list without the rest of the
// part. Raw output adds no blanks between elements.
std::string serialized(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Nodes taken from the result are handles into the document and do not keep it alive, so callers
// hold the document in a local for as long as they use its nodes.
XmlDocument parsed(const std::string& xml) {
    return XmlDocument::parse(xml, "book.xlsx", "xl/styles.xml");
}

// The local names of the root's children, in order.
std::string childNames(const XmlDocument& document) {
    // Each name is followed by a blank, the last one too, so the expected strings end with a
    // blank. Prefixes are dropped, which lets prefixed and unprefixed parts be compared alike.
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
    // Closing writes the file and frees the workbook with its sheet and formats, so the pointers
    // above can't be used after this and the zip can't be read before it. EXPECT is used because
    // fatal assertions need a function that returns void.
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    for (const auto& entry : test::readZipEntries(path)) {
        if (entry.name == "xl/styles.xml") return entry.bytes;
    }
    ADD_FAILURE() << "no styles part";
    return {};
}

// Parses the part before and after the edit, checks the added format, then takes it out again and
// requires the two documents to be equal. That way a change to any other list is caught without
// naming each one.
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
    // The three formats are the default one, the bold one and the red one, at positions 0 to 2, so
    // the added format is number 3.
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
    // The node was removed from the parsed result itself, so setting the count from 4 back to 3
    // undoes the rest of the expected edit, and any difference left was made elsewhere.
    newXfs.attribute("count").set_value(3);
    EXPECT_EQ(serialized(after.root()), serialized(before.root()));
}

// The new format is a full copy of format 0 in which only the horizontal alignment and
// applyAlignment differ. Here left becomes center and applyAlignment goes from 0 to 1, while the
// vertical alignment and the protection are carried over. Format 0 itself must not change, since
// cells without a format of their own use it.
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

// A format refers to fonts, fills, borders and cell style formats by position, so those lists have
// to exist before one can be added. They are created where missing, in the order the schema asks
// for, around the lists the part has.
TEST(StylesPart, MissingListsAreAddedInSchemaOrder) {
    struct Case {
        const char* what;
        std::string xml;
        std::string children;
    };
    // In the last case numFmts is there already and has to stay first, so the four lists missing
    // go between it and cellXfs.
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
        // With no cell formats to copy, a default one is made first at position 0, and the centred
        // one follows it at 1. An empty cellXfs list is treated the same as a missing one.
        EXPECT_EQ(styles.formatIndex, 1);
        pugi::xml_node xfs = childNs(after.root(), kMain, "cellXfs");
        EXPECT_EQ(xfs.attribute("count").as_int(), 2);
        // Two fills are expected because the spreadsheet reserves the first two positions for its
        // own patterns; a colour placed there would not be shown.
        EXPECT_EQ(childNs(after.root(), kMain, "fills").attribute("count").as_int(), 2);
        pugi::xml_node centred = xfs.last_child();
        EXPECT_STREQ(centred.child("alignment").attribute("horizontal").value(), "center");
    }
}

// A null pointer in place of the XML asks for a new part. It is written in the namespace of the
// flavour passed in, which has to match the rest of the workbook.
TEST(StylesPart, NewPartInEachFlavour) {
    for (const Namespaces* flavour : {&kTransitional, &kStrict}) {
        SCOPED_TRACE(std::string(flavour->spreadsheet));
        CentredStyles styles = withCentredFormat(nullptr, "book.xlsx", "xl/styles.xml", *flavour);
        EXPECT_EQ(styles.formatIndex, 1);
        XmlDocument document = parsed(styles.xml);
        EXPECT_EQ(namespaceOf(document.root()), flavour->spreadsheet);
        // A new part also gets cellStyles, which an existing part that lacks the list is not
        // given.
        EXPECT_EQ(childNames(document), "fonts fills borders cellStyleXfs cellXfs cellStyles ");
        pugi::xml_node xfs = childNs(document.root(), flavour->spreadsheet, "cellXfs");
        EXPECT_EQ(serialized(xfs.last_child()),
                  "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                  "applyAlignment=\"1\"><alignment horizontal=\"center\"/></xf>");
    }
}

// Copies the node handles into a vector so that they can be counted and indexed. A list that is
// not there gives an empty vector, since a null node has no children.
std::vector<pugi::xml_node> childrenOf(pugi::xml_node list) {
    return std::vector<pugi::xml_node>(list.children().begin(), list.children().end());
}

// Asks for seven looks of which the last repeats the second, so six formats are added to the three
// in the part, making nine. The three bold looks share one new font and the two amber ones share
// one new fill.
TEST(StylesPart, CellFormatsShareOneBoldFontAndOneFillPerColour) {
    std::string original = writerStyles();
    CellLook centred, bold, centredBold, amber, red, boldAmber;
    centred.centred = true;
    bold.bold = true;
    centredBold.centred = centredBold.bold = true;
    amber.fill = 0xFFC000;
    red.fill = 0xFF5050;
    boldAmber.bold = true;
    boldAmber.fill = 0xFFC000;
    FormattedStyles styles =
        withCellFormats(&original, "book.xlsx", "xl/styles.xml", kTransitional,
                        {centred, bold, centredBold, amber, red, boldAmber, bold});

    XmlDocument before = parsed(original);
    XmlDocument after = parsed(styles.xml);
    auto list = [](const XmlDocument& document, const char* name) {
        return childrenOf(childNs(document.root(), kMain, name));
    };
    const std::size_t fonts = list(before, "fonts").size();
    const std::size_t fills = list(before, "fills").size();
    ASSERT_EQ(list(before, "cellXfs").size(), 3u);
    // One font is added even though the part has a bold font already, the one from the workbook's
    // bold format: the new font is made from font 0 and not looked for in the list.
    ASSERT_EQ(list(after, "fonts").size(), fonts + 1);
    ASSERT_EQ(list(after, "fills").size(), fills + 2);
    ASSERT_EQ(list(after, "cellXfs").size(), 9u);
    EXPECT_EQ(childNs(after.root(), kMain, "cellXfs").attribute("count").as_int(), 9);
    EXPECT_EQ(childNs(after.root(), kMain, "fills").attribute("count").as_int(),
              static_cast<int>(fills + 2));

    // The bold font is font 0 with <b/>; each fill is solid in its colour.
    EXPECT_EQ(serialized(list(after, "fonts").back()),
              "<font><b/>" + serialized(list(before, "fonts").front()).substr(6));
    // The old number of fills is also the position of the first new one. The colour 0xFFC000 is
    // written as FFFFC000, with FF for full opacity in front of the six digits.
    EXPECT_EQ(serialized(list(after, "fills")[fills]),
              "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFC000\"/>"
              "<bgColor indexed=\"64\"/></patternFill></fill>");
    EXPECT_EQ(serialized(list(after, "fills")[fills + 1]),
              "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFF5050\"/>"
              "<bgColor indexed=\"64\"/></patternFill></fill>");

    const std::string font = std::to_string(fonts);
    const std::string amberFill = std::to_string(fills), redFill = std::to_string(fills + 1);
    const std::string base = "<xf numFmtId=\"0\" fontId=\"";
    // Each apply attribute appears only for a property that the look sets. The pairs are in the
    // order in which the looks were first asked for, and the loop below relies on that for the
    // positions.
    const std::pair<CellLook, std::string> expected[] = {
        {centred, base + "0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
                         "<alignment horizontal=\"center\"/></xf>"},
        {bold, base + font + "\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"},
        {centredBold, base + font +
                          "\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\" "
                          "applyFont=\"1\"><alignment horizontal=\"center\"/></xf>"},
        {amber,
         base + "0\" fillId=\"" + amberFill + "\" borderId=\"0\" xfId=\"0\" applyFill=\"1\"/>"},
        {red, base + "0\" fillId=\"" + redFill + "\" borderId=\"0\" xfId=\"0\" applyFill=\"1\"/>"},
        {boldAmber, base + font + "\" fillId=\"" + amberFill +
                        "\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\"/>"},
    };
    ASSERT_EQ(styles.index.size(), std::size(expected));  // the repeated look made no second
    const std::vector<pugi::xml_node> xfs = list(after, "cellXfs");
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const int index = styles.index.at(expected[i].first);
        // Positions follow the order of the request: centred is 3, bold 4, and so on up to
        // boldAmber at 8. The repeated bold at the end takes no position.
        EXPECT_EQ(index, static_cast<int>(3 + i));
        EXPECT_EQ(serialized(xfs.at(static_cast<std::size_t>(index))), expected[i].second);
    }
}

// Numbers of fixed places: 0 and 0.00 are built in; others get a <numFmts> entry, reused when
// the part has that code, else numbered after the part's own.
TEST(StylesPart, NumberFormatsOfFixedPlaces) {
    // Ids and places go in pairs by position: the look made from places[i] must end up with the
    // number format ids[i].
    struct Case {
        const char* what;
        std::string xml;
        std::vector<int> places;
        std::vector<int> ids;       // numFmtId of each look's format
        std::string numberFormats;  // the <numFmts> list after, "" for none
    };
    const std::string head = "<styleSheet xmlns=\"" + kMain + "\">";
    // Ids 1 and 2 are the built-in codes 0 and 0.00, and custom codes start at 164. In the last
    // case the code for six places is found under 170 and reused. The code 0.0 is not the same as
    // #,##0.0, so it gets a new entry, numbered one above the highest id and not one above the
    // last in the list: 170 + 1 = 171.
    const Case cases[] = {
        {"built in", head + "</styleSheet>", {0, 2}, {1, 2}, ""},
        {"added",
         head + "</styleSheet>",
         {6, 3},
         {164, 165},
         "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.000000\"/>"
         "<numFmt numFmtId=\"165\" formatCode=\"0.000\"/></numFmts>"},
        {"the part's own reused and numbered after",
         head + "<numFmts count=\"2\"><numFmt numFmtId=\"170\" formatCode=\"0.000000\"/>"
                "<numFmt numFmtId=\"164\" formatCode=\"#,##0.0\"/></numFmts></styleSheet>",
         {6, 1},
         {170, 171},
         "<numFmts count=\"3\"><numFmt numFmtId=\"170\" formatCode=\"0.000000\"/>"
         "<numFmt numFmtId=\"164\" formatCode=\"#,##0.0\"/>"
         "<numFmt numFmtId=\"171\" formatCode=\"0.0\"/></numFmts>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CellLook> looks;
        for (int places : c.places) {
            CellLook look;
            look.places = places;
            looks.push_back(look);
        }
        FormattedStyles styles =
            withCellFormats(&c.xml, "book.xlsx", "xl/styles.xml", kTransitional, looks);
        XmlDocument after = parsed(styles.xml);
        // The schema puts numFmts before fonts, so the first child shows whether the list was
        // created in the right place, or left out when only built-in formats are used.
        EXPECT_EQ(childNames(after).rfind(c.numberFormats.empty() ? "fonts" : "numFmts", 0), 0u)
            << childNames(after);
        pugi::xml_node list = childNs(after.root(), kMain, "numFmts");
        EXPECT_EQ(list ? serialized(list) : "", c.numberFormats);
        const std::vector<pugi::xml_node> xfs = childrenOf(childNs(after.root(), kMain, "cellXfs"));
        for (std::size_t i = 0; i < looks.size(); ++i) {
            const pugi::xml_node xf = xfs.at(static_cast<std::size_t>(styles.index.at(looks[i])));
            EXPECT_EQ(xf.attribute("numFmtId").as_int(), c.ids[i]);
            // The format states that its number format applies, for the built-in ids as well as
            // the added ones.
            EXPECT_STREQ(xf.attribute("applyNumberFormat").value(), "1");
        }
    }
}

TEST(StylesPart, PartThatIsNotAStylesSheetIsError1004) {
    // In turn: the right name in a foreign namespace, another root in the right namespace, an
    // element that is never closed, and a document type declaration, which is refused although the
    // styles sheet after it is well formed.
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
            // The context has to name the part, so that the message tells the user where in the
            // workbook the trouble lies; what else it says is left open.
            EXPECT_NE(failure.context().find("part \"xl/styles.xml\""), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace cs
