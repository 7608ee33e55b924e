// The edits the writer makes to the parts of an existing package, one part at a time.

#include <gtest/gtest.h>

#include <sstream>

#include "base/failure.h"
#include "workbook/sheet/sheet_name.h"
#include "workbook/xlsx_write/app_properties_edit.h"
#include "workbook/xlsx_write/content_types_edit.h"
#include "workbook/xlsx_write/relationships_edit.h"
#include "workbook/xlsx_write/sheet_selection_edit.h"
#include "workbook/xlsx_write/workbook_part_edit.h"
#include "workbook/xml/namespaces.h"

namespace cs {
namespace {

// Prints from the root element in raw format, which adds no indentation or line breaks, so the
// expected strings in these tests can be written as one run of markup.
std::string serialized(const XmlDocument& document) {
    std::ostringstream out;
    document.root().print(out, "", pugi::format_raw);
    return out.str();
}

// findTabSelection gives byte ranges into the text it was passed and changes nothing itself. The
// test cuts the ranges out and compares the whole text, so a range one byte too long or too short
// shows up as damaged markup next to the attribute.
TEST(TabSelection, OnlyTheAttributeOnTheFirstWindowsViewsGoes) {
    struct Case {
        const char* what;
        std::string xml;
        std::string edited;  // the xml with the ranges found removed
        bool complete;
    };
    // A view with no workbookViewId counts as belonging to window 0, while one with workbookViewId
    // 1 keeps its attribute. In "default window" the result is <sheetView/>, so the range has to
    // take in the blank before the attribute as well. The case cut short in the middle of a tag
    // reports no range and is not complete, although tabSelected itself could be read in full.
    const Case cases[] = {
        {"usual",
         "<worksheet><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>",
         "<worksheet><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>", true},
        {"other quotes and blanks",
         "<sheetView\n  tabSelected = '1'\n workbookViewId='0'><sheetData>",
         "<sheetView\n workbookViewId='0'><sheetData>", true},
        {"true",
         "<sheetView workbookViewId=\"0\" tabSelected=\"true\" "
         "zoomScale=\"90\"></sheetView><sheetData/>",
         "<sheetView workbookViewId=\"0\" zoomScale=\"90\"></sheetView><sheetData/>", true},
        {"not selected", "<sheetView tabSelected=\"0\" workbookViewId=\"0\"/><sheetData/>",
         "<sheetView tabSelected=\"0\" workbookViewId=\"0\"/><sheetData/>", true},
        {"prefixed",
         "<x:sheetViews><x:sheetView tabSelected=\"1\" workbookViewId=\"0\"/></x:sheetViews>",
         "<x:sheetViews><x:sheetView workbookViewId=\"0\"/></x:sheetViews>", true},
        {"second window keeps its own",
         "<sheetView tabSelected=\"1\" workbookViewId=\"0\"/><sheetView tabSelected=\"1\" "
         "workbookViewId=\"1\"/></sheetViews>",
         "<sheetView workbookViewId=\"0\"/><sheetView tabSelected=\"1\" "
         "workbookViewId=\"1\"/></sheetViews>",
         true},
        {"default window", "<sheetView tabSelected=\"1\"/></sheetViews>",
         "<sheetView/></sheetViews>", true},
        {"markup in comments, values and instructions",
         "<?x <sheetView tabSelected=\"1\"/>?><!-- <sheetView tabSelected=\"1\"/> -->"
         "<sheetPr codeName=\"a>b</sheetViews>\"/><sheetView tabSelected=\"1\"/><sheetData/>",
         "<?x <sheetView tabSelected=\"1\"/>?><!-- <sheetView tabSelected=\"1\"/> -->"
         "<sheetPr codeName=\"a>b</sheetViews>\"/><sheetView/><sheetData/>",
         true},
        {"nothing after the sheet data is looked at", "<sheetData/><sheetView tabSelected=\"1\"/>",
         "<sheetData/><sheetView tabSelected=\"1\"/>", true},
        {"cut short", "<sheetViews><sheetView tabSelected=\"1\" workbookVi",
         "<sheetViews><sheetView tabSelected=\"1\" workbookVi", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TabSelection found = findTabSelection(c.xml);
        EXPECT_EQ(found.complete, c.complete);
        std::string edited = c.xml;
        // Ranges are half open and in ascending order. Erasing from the last to the first keeps
        // the offsets of the ranges still to be cut valid; going forwards, each cut would shift
        // the ones after it.
        for (auto it = found.attributes.rbegin(); it != found.attributes.rend(); ++it) {
            edited.erase(it->first, it->second - it->first);
        }
        EXPECT_EQ(edited, c.edited);
    }
}

// The wanted name comes back unchanged when no existing name equals it ignoring case. Otherwise it
// gets the lowest free number from 2 up, and the letter case of the wanted name is kept.
TEST(UniqueSheetName, UniqueIgnoringCaseAsTheSpreadsheetNamesCopies) {
    // 31 UTF-16 units is the longest name accepted; the next test has 32 refused.
    const std::u16string thirtyOne(31, u'x');
    struct Case {
        std::u16string wanted;
        std::vector<Text> existing;
        std::u16string expected;
    };
    // With SUMMARY, summary (2) and Summary (4) taken, 2 is in use and 3 is free, so the gap is
    // filled rather than 5 chosen. The suffix " (2)" takes 4 units, so a name of 31 is cut to 27
    // before it is added. In the surrogate case the name has 26 + 2 + 2 = 30 units; a cut at 27
    // would fall inside the first pair, so only the 26 letters stay and the result has 30 units.
    // The accented and Cyrillic cases need case folding beyond ASCII.
    const Case cases[] = {
        {u"Summary", {u"Data"}, u"Summary"},
        {u"Summary", {u"summary"}, u"Summary (2)"},
        {u"Summary", {u"SUMMARY", u"summary (2)", u"Summary (4)"}, u"Summary (3)"},
        {u"\u00c9t\u00e9", {u"\u00e9T\u00c9"}, u"\u00c9t\u00e9 (2)"},
        {u"\u0421\u0432\u043e\u0434\u043a\u0430",
         {u"\u0441\u0412\u041e\u0414\u041a\u0410"},
         u"\u0421\u0432\u043e\u0434\u043a\u0430 (2)"},
        {thirtyOne, {thirtyOne}, std::u16string(27, u'x') + u" (2)"},
        // The cut never splits a surrogate pair.
        {std::u16string(26, u'x') + u"\U0001F363\U0001F363",
         {std::u16string(26, u'x') + u"\U0001F363\U0001F363"},
         std::u16string(26, u'x') + u" (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.wanted));
        EXPECT_EQ(uniqueSheetName(c.wanted, c.existing, "test"), c.expected);
    }
}

// A refused name raises a Failure even with no existing sheets to clash with, so the check of the
// name does not depend on the search for a free one.
TEST(UniqueSheetName, NameTheSpreadsheetRefusesIsError1004) {
    const std::u16string names[] = {u"",         u"a/b",     u"a\\b",    u"[x]",
                                    u"a:b",      u"a?",      u"a*",      u"'quoted",
                                    u"quoted'",  u"History", u"HISTORY", std::u16string(32, u'x'),
                                    u"tab\there"};
    for (const std::u16string& name : names) {
        SCOPED_TRACE(textToUtf8(name));
        try {
            uniqueSheetName(name, {}, "file \"a.xlsx\"");
            // FAIL records the failure and returns from the test, so the first name wrongly
            // accepted ends the loop and the names after it are not tried.
            FAIL() << "accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means that the context begins with the caller's description of the file.
            EXPECT_EQ(failure.context().rfind("file \"a.xlsx\": the sheet name", 0), 0u);
        }
    }
}

// The size is passed in and not counted from the titles, so that a case can state one that
// disagrees with the list.
std::string appXml(const std::string& pairs, const std::string& titles, int size) {
    return "<Properties "
           "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
           "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
           "<HeadingPairs><vt:vector baseType=\"variant\">" +
           pairs + "</vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"" +
           std::to_string(size) + "\" baseType=\"lpstr\">" + titles +
           "</vt:vector></TitlesOfParts></Properties>";
}

// One heading is two variants in a row, the name and then the number of titles that belong to it.
// The count is a string so that a case can put a word in its place.
std::string heading(const std::string& name, const std::string& count) {
    return "<vt:variant><vt:lpstr>" + name + "</vt:lpstr></vt:variant><vt:variant><vt:i4>" + count +
           "</vt:i4></vt:variant>";
}

// The order of the names matters: the heading counts divide this flat list into consecutive runs,
// and nothing else ties a title to its heading.
std::string titles(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* name : names) out += std::string("<vt:lpstr>") + name + "</vt:lpstr>";
    return out;
}

// Adding a worksheet has to change three things together: the count in its heading, the list of
// titles and the size of that list. When the worksheets' run can't be made out, the function
// returns false and the part stays as it was.
TEST(AppPropertiesEdit, TitleGoesAtTheEndOfTheWorksheetsRun) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;  // empty: left as it was
    };
    // In the first case the counts 1, 2 and 1 put the worksheets at titles 1 and 2, so Summary
    // goes in at 3, before Total, the count becomes 3 and the size 5. The German heading is
    // recognised because the titles in its run are the existing sheets Data and Notes; "Feuilles"
    // fails that test because its run holds Other. A heading named Worksheets with a count of 0 is
    // accepted with an empty run, which here ends after Chart1.
    const Case cases[] = {
        {"after the charts",
         appXml(heading("Charts", "1") + heading("Worksheets", "2") + heading("Named Ranges", "1"),
                titles({"Chart1", "Data", "Notes", "Total"}), 4),
         appXml(heading("Charts", "1") + heading("Worksheets", "3") + heading("Named Ranges", "1"),
                titles({"Chart1", "Data", "Notes", "Summary", "Total"}), 5)},
        {"translated heading found by its titles",
         appXml(heading("Arbeitsbl\xC3\xA4tter", "2"), titles({"Data", "Notes"}), 2),
         appXml(heading("Arbeitsbl\xC3\xA4tter", "3"), titles({"Data", "Notes", "Summary"}), 3)},
        {"no worksheets yet",
         appXml(heading("Charts", "1") + heading("Worksheets", "0"), titles({"Chart1"}), 1),
         appXml(heading("Charts", "1") + heading("Worksheets", "1"), titles({"Chart1", "Summary"}),
                2)},
        {"counts that do not add up",
         appXml(heading("Worksheets", "3"), titles({"Data", "Notes"}), 3), ""},
        {"unknown heading", appXml(heading("Feuilles", "1"), titles({"Other"}), 1), ""},
        {"a count that is not a number",
         appXml(heading("Worksheets", "two"), titles({"Data", "Notes"}), 2), ""},
        {"no heading pairs", "<Properties><Application>x</Application></Properties>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument app = XmlDocument::parse(c.before, "a.xlsx", "docProps/app.xml");
        EXPECT_EQ(addWorksheetTitle(app, "Summary", {"Data", "Notes"}), !c.after.empty());
        // The expected text is parsed and printed the same way as the result, so differences in
        // how the XML is written out can't fail the test.
        XmlDocument expected =
            XmlDocument::parse(c.after.empty() ? c.before : c.after, "a.xlsx", "expected");
        EXPECT_EQ(serialized(app), serialized(expected));
    }
}

// Part names are matched ignoring letter case and after percent decoding: %32 is the digit 2, so
// the entry present already stands for xl/worksheets/sheet2.xml. A second Override for the same
// part would make the package invalid.
TEST(ContentTypesEdit, StaleOverrideIsCorrectedNotRepeated) {
    XmlDocument types = XmlDocument::parse(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Override PartName=\"/XL/worksheets/Sheet%32.XML\" ContentType=\"text/plain\"/></Types>",
        "a.xlsx", "[Content_Types].xml");
    // Only the ContentType of the matching entry changes; its PartName keeps its own spelling.
    setContentTypeOverride(types, "xl/worksheets/sheet2.xml", kWorksheetContentType, "a.xlsx");
    // A part with no entry gets a new one at the end, its name given a leading slash and the blank
    // written as %20.
    setContentTypeOverride(types, "xl/new part.xml", kStylesContentType, "a.xlsx");
    EXPECT_EQ(serialized(types),
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Override PartName=\"/XL/worksheets/Sheet%32.XML\" ContentType=\"" +
                  std::string(kWorksheetContentType) +
                  "\"/><Override PartName=\"/xl/new%20part.xml\" ContentType=\"" +
                  std::string(kStylesContentType) + "\"/></Types>");
}

TEST(RelationshipsEdit, NewIdIsUnusedInAnyLetterCaseAndTargetsAreRelative) {
    XmlDocument relationships = XmlDocument::parse(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\"/><Relationship Id=\"RID4\"/><Relationship "
        "Id=\"x\"/></Relationships>",
        "a.xlsx", "xl/_rels/workbook.xml.rels");
    // rId2 and rId3 are free but are not used. RID4 rules out rId4 although its letters differ in
    // case, and the id "x" has no number to take into account.
    EXPECT_EQ(addRelationship(relationships, "urn:t", "a.xml", "a.xlsx", "rels"), "rId5");
    // The second call sees the relationship that the first one added to the same document, hence
    // rId6.
    EXPECT_EQ(addRelationship(relationships, "urn:t", "b.xml", "a.xlsx", "rels"), "rId6");

    // A target below the folder of the source part is written relative to that folder, and one
    // outside it as an absolute name with a leading slash. Escaping works on the UTF-8 bytes, so
    // the two bytes of the accented letter become %C3%A9, and a percent sign in the name becomes
    // %25.
    const std::pair<std::pair<const char*, const char*>, const char*> targets[] = {
        {{"xl/workbook.xml", "xl/worksheets/sheet2.xml"}, "worksheets/sheet2.xml"},
        {{"xl/workbook.xml", "other/sheet.xml"}, "/other/sheet.xml"},
        {{"workbook.xml", "my sheets/caf\xC3\xA9%.xml"}, "my%20sheets/caf%C3%A9%25.xml"},
    };
    for (const auto& [parts, target] : targets) {
        SCOPED_TRACE(target);
        EXPECT_EQ(relativeTarget(parts.first, parts.second), target);
    }

    // A root that is not Relationships is refused and not given a child that means nothing there.
    XmlDocument other = XmlDocument::parse("<Types/>", "a.xlsx", "rels");
    EXPECT_THROW(addRelationship(other, "urn:t", "a.xml", "a.xlsx", "rels"), Failure);
}

TEST(PrintTitlesEdit, ADefinedNameScopedToTheSheetInItsSchemaPlace) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    // localSheetId is the position of the sheet counted from 0, and the formula names whole rows,
    // here just row 1.
    const std::string title =
        "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"2\">'Summary'!$1:$1"
        "</definedName>";
    struct Case {
        const char* what;
        std::string before;  // the children of <workbook>
        std::string after;
    };
    // The workbook schema fixes the order of the children, so definedNames has to come after
    // sheets and externalReferences and before calcPr. In the last case only the print title with
    // localSheetId 2 is dropped; the one for sheet 0 has the same name but another scope and
    // stays, and the new entry goes at the end of the list.
    const Case cases[] = {
        {"no defined names: after the sheets, before the calculation settings",
         "<sheets/><calcPr/>", "<sheets/><definedNames>" + title + "</definedNames><calcPr/>"},
        {"after the external references", "<sheets/><externalReferences/><calcPr/>",
         "<sheets/><externalReferences/><definedNames>" + title + "</definedNames><calcPr/>"},
        {"other names kept, a stale print title of the same scope replaced",
         "<sheets/><definedNames><definedName name=\"x\">1</definedName>"
         "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"2\">Gone!$1:$3</definedName>"
         "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">A!$2:$2</definedName>"
         "</definedNames>",
         "<sheets/><definedNames><definedName name=\"x\">1</definedName>"
         "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">A!$2:$2</definedName>" +
             title + "</definedNames>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument workbook =
            XmlDocument::parse("<workbook xmlns=\"" + main + "\">" + c.before + "</workbook>",
                               "a.xlsx", "xl/workbook.xml");
        // The 2 is the sheet's position and the 1 the number of title rows, counted from the top.
        setPrintTitles(workbook, 2, u"Summary", 1, "a.xlsx", "xl/workbook.xml");
        EXPECT_EQ(serialized(workbook),
                  "<workbook xmlns=\"" + main + "\">" + c.after + "</workbook>");
    }

    // With the document's own prefix.
    XmlDocument prefixed = XmlDocument::parse(
        "<x:workbook xmlns:x=\"" + main + "\"><x:sheets/></x:workbook>", "a.xlsx", "wb");
    // Elements created here must carry the x prefix, since the document declares no default
    // namespace and unprefixed ones would belong to none. Two title rows give $1:$2.
    setPrintTitles(prefixed, 0, u"S", 2, "a.xlsx", "wb");
    EXPECT_EQ(serialized(prefixed),
              "<x:workbook xmlns:x=\"" + main +
                  "\"><x:sheets/><x:definedNames><x:definedName name=\"_xlnm.Print_Titles\" "
                  "localSheetId=\"0\">'S'!$1:$2</x:definedName></x:definedNames></x:workbook>");

    // The sheet name is put in quotes in each of these formulas, even a plain one such as S above,
    // and an apostrophe inside it is doubled.
    EXPECT_EQ(printTitlesFormula(u"Summary (2)", 1), "'Summary (2)'!$1:$1");
    EXPECT_EQ(printTitlesFormula(u"it's", 1), "'it''s'!$1:$1");
    XmlDocument notAWorkbook = XmlDocument::parse("<Types/>", "a.xlsx", "wb");
    EXPECT_THROW(setPrintTitles(notAWorkbook, 0, u"S", 1, "a.xlsx", "wb"), Failure);
}

}  // namespace
}  // namespace cs
