#include "intake/layout_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "intake/units.h"
#include "support/memory_host.h"

namespace cs {
namespace {

using test::MemoryHost;
using test::num;
using test::txt;

const char16_t* const kFields[] = {u"Story",    u"Label",      u"UniqueName", u"DesignSect",
                                   u"Station",  u"DesignType", u"Status",     u"PMMCombo",
                                   u"PMMRatio", u"AsMin",      u"As"};

struct Element {
    const char16_t* storey;
    const char16_t* label;
};

// A tidy export as the analysis program writes it: title, field names, units, then each
// element's storey, label and unique name on each of its three rows.
MemoryHost exportHost(const std::vector<Element>& elements) {
    MemoryHost host;
    host.set(1, 1, txt(u"TABLE:  Concrete Column Summary"));
    for (int column = 1; column <= 11; ++column) host.set(2, column, txt(kFields[column - 1]));
    host.set(3, 11, txt(u"mm\u00B2"));
    int row = 4;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        for (int station = 0; station < 3; ++station, ++row) {
            host.set(row, 1, txt(elements[e].storey));
            host.set(row, 2, txt(elements[e].label));
            host.set(row, 3, num(100 + static_cast<double>(e)));
            host.set(row, 4, txt(u"300X600"));
            host.set(row, 11, num(1000 + station));
        }
    }
    return host;
}

std::vector<Notice> warnings(const MemoryHost& host, const TableReading& reading = {}) {
    return checkLayout(host, host.range.rowCount, host.range.columnCount, reading,
                       host.readCell(kUnitRow, reading.columns.value), NumberLocale{});
}

// The texts of the findings of one kind.
std::vector<std::string> texts(const std::vector<Notice>& found, Notice::Kind kind) {
    std::vector<std::string> out;
    for (const Notice& notice : found) {
        if (notice.kind == kind) out.push_back(notice.text);
    }
    return out;
}

std::vector<std::string> check(const MemoryHost& host, const TableReading& reading = {}) {
    return texts(warnings(host, reading), Notice::Kind::Warning);
}

std::vector<std::string> remarks(const MemoryHost& host, const TableReading& reading = {}) {
    return texts(warnings(host, reading), Notice::Kind::Remark);
}

const std::vector<Element> kTidy = {{u"L2", u"C1"}, {u"L2", u"C2"}, {u"L1", u"C1"}, {u"L1", u"C2"}};

TEST(LayoutChecks, ATidyExportGivesNone) {
    EXPECT_EQ(check(exportHost(kTidy)), std::vector<std::string>{});
    // Field names in other letter cases and with blanks around them are the same names.
    MemoryHost cased = exportHost(kTidy);
    cased.set(2, 4, txt(u" design section "));
    cased.set(2, 11, txt(u"AS"));
    EXPECT_EQ(check(cased), std::vector<std::string>{});
    // An export that lists no element is rightly summarised as empty.
    EXPECT_EQ(check(exportHost({})), std::vector<std::string>{});
}

// Only a table that lists no element gets a remark, and only where no warning says so.
TEST(LayoutChecks, ATidyTableOfNoElementIsRemarkedOn) {
    const std::vector<std::string> remark = {
        "the table lists no element: the summary holds only its heading row"};
    EXPECT_EQ(remarks(exportHost({})), remark);
    TableReading byName;
    byName.fieldsByName = true;
    MemoryHost empty = exportHost({});
    byName.columns = findFieldColumns(empty, empty.range.columnCount);
    EXPECT_EQ(remarks(empty, byName), remark);

    EXPECT_EQ(remarks(exportHost(kTidy)), std::vector<std::string>{});
    MemoryHost cover;
    cover.set(1, 1, txt(u"Cover sheet"));
    EXPECT_EQ(remarks(cover), std::vector<std::string>{});
    EXPECT_EQ(check(cover).size(), 1u);
}

// Each fault against the tidy export, with the lines it gives.
TEST(LayoutChecks, EachMisshapeIsOneWarningNamingItsPlace) {
    struct Case {
        const char* name;
        std::function<void(MemoryHost&)> change;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"one more field moves As from K to L",
         [](MemoryHost& host) {
             for (int row = 2; row <= host.range.rowCount; ++row) {
                 host.set(row, 12, host.readCell(row, 11));
                 host.set(row, 11, row >= 4 ? num(500) : host.readCell(row, 10));  // AsMin
             }
             host.set(2, 10, txt(u"Rebar%"));
         },
         {"cell R2C11 holds \"AsMin\", where the value field \"As\" is read from; cell R2C12 "
          "holds \"As\": --fields auto reads each field from the column that row 2 names"}},
        {"a field nowhere in row 2",
         [](MemoryHost& host) { host.set(2, 4, txt(u"Section")); },
         {"cell R2C4 holds \"Section\", where the section field \"DesignSect\" or \"Design "
          "Section\" is read from"}},
        {"a station row missing",
         [](MemoryHost& host) {
             // Element 2 (rows 7 to 9) loses its last row: later rows move up one.
             for (int row = 9; row < host.range.rowCount; ++row) {
                 for (int column : {1, 2, 3, 4, 11})
                     host.set(row, column, host.readCell(row + 1, column));
             }
             for (int column : {1, 2, 3, 4, 11}) host.input.erase({host.range.rowCount, column});
             host.range.rowCount -= 1;
         },
         {"rows 4 to 14 are 11 rows, not a multiple of three: a station row is missing or extra, "
          "and the last element, from row 13, has 2 of its three rows",
          "rows 7 to 9 are not the three rows of one element: storey \"L2\", \"L2\", \"L1\"; "
          "label \"C2\", \"C2\", \"C1\"; unique name 101, 101, 102",
          "rows 10 to 12 are not the three rows of one element: label \"C1\", \"C1\", \"C2\"; "
          "unique name 102, 102, 103"}},
        {"a unique name that differs is enough; an empty one is not",
         [](MemoryHost& host) {
             host.set(5, 3, num(7));
             host.input.erase({8, 3});
         },
         {"rows 4 to 6 are not the three rows of one element: unique name 100, 7, 100"}},
        {"sorted by label instead of storey by storey",
         [](MemoryHost& host) {
             MemoryHost sorted =
                 exportHost({{u"L2", u"C1"}, {u"L1", u"C1"}, {u"L2", u"C2"}, {u"L1", u"C2"}});
             host = sorted;
         },
         {"row 10: storey \"L2\" comes back after other storeys: the table is not listed storey "
          "by storey, so the summary repeats storey columns, the repeats empty: --storeys "
          "distinct gives each storey one column"}},
        {"a value blank at all three stations; one blank station is no fault",
         [](MemoryHost& host) {
             for (int row : {5, 7, 8, 9}) host.input.erase({row, 11});
         },
         {"rows 7 to 9: the value of element \"C2\" at storey \"L2\" is blank at all three "
          "stations: counted as 0"}},
        {"the last element's rows missing below a blank value",
         [](MemoryHost& host) {
             for (int column : {1, 2, 3, 4, 11}) {
                 host.input.erase({15, column});
                 host.input.erase({14, column});
             }
             host.input.erase({13, 11});
             host.range.rowCount = 13;
         },
         {"rows 4 to 13 are 10 rows, not a multiple of three: a station row is missing or extra, "
          "and the last element, from row 13, has 1 of its three rows",
          "row 13: the value of element \"C2\" at storey \"L1\" is blank at all three stations: "
          "counted as 0"}},
        {"no element and no field names",
         [](MemoryHost& host) {
             host = MemoryHost();
             host.set(1, 1, txt(u"Cover sheet"));
         },
         {"row 1 holds no element (elements start below three heading rows): the summary is "
          "empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryHost host = exportHost(kTidy);
        c.change(host);
        EXPECT_EQ(check(host), c.warnings);
    }
}

// The option that reads a moved field rightly comes with its warning; a field that no column
// names has none.
TEST(LayoutChecks, AMovedFieldNamesFieldsAutoAsItsRemedy) {
    MemoryHost moved = exportHost(kTidy);
    for (int row = 2; row <= moved.range.rowCount; ++row) {
        moved.set(row, 12, moved.readCell(row, 11));
        moved.set(row, 11, row >= 4 ? num(500) : moved.readCell(row, 10));
    }
    std::vector<Notice> found = warnings(moved);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].remedy, (Remedy{"fields", "auto"}));

    MemoryHost unnamed = exportHost(kTidy);
    unnamed.set(2, 4, txt(u"Section"));
    found = warnings(unnamed);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].remedy);
}

TEST(LayoutChecks, ManyDisagreeingElementsGiveThreeLinesAndACount) {
    std::vector<Element> elements;
    for (int i = 0; i < 10; ++i) elements.push_back({u"L1", i % 2 == 0 ? u"C1" : u"C2"});
    MemoryHost host = exportHost(elements);
    // A row too many at the top shifts every element by one.
    for (int row = host.range.rowCount + 1; row > 4; --row) {
        for (int column : {1, 2, 3, 4, 11}) host.set(row, column, host.readCell(row - 1, column));
    }
    host.set(4, 2, txt(u"C0"));
    std::vector<std::string> warnings = check(host);
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_EQ(warnings[0].rfind("rows 4 to 34 are 31 rows", 0), 0u) << warnings[0];
    EXPECT_EQ(warnings[1].rfind("rows 4 to 6 are not the three rows", 0), 0u) << warnings[1];
    EXPECT_EQ(warnings[3].rfind("rows 10 to 12 are not the three rows", 0), 0u) << warnings[3];
    EXPECT_EQ(warnings[4], "rows 13 to 34: 7 more elements whose rows do not agree");
}

TEST(LayoutChecks, ManyBlankValuesGiveThreeLinesAndACount) {
    std::vector<Element> elements;
    for (int i = 0; i < 6; ++i) elements.push_back({u"L1", i % 2 == 0 ? u"C1" : u"C2"});
    MemoryHost host = exportHost(elements);
    for (int row = 4; row <= host.range.rowCount; ++row) host.input.erase({row, 11});
    host.set(4, 2, num(7));
    std::vector<std::string> warnings = check(host);
    ASSERT_EQ(warnings.size(), 5u);
    // A label that is a number is shown as one, as the summary shows it.
    EXPECT_EQ(warnings[0],
              "rows 4 to 6 are not the three rows of one element: label 7, \"C1\", \"C1\"");
    EXPECT_EQ(warnings[1].rfind("rows 4 to 6: the value of element 7 at storey \"L1\"", 0), 0u)
        << warnings[1];
    EXPECT_EQ(warnings[3].rfind("rows 10 to 12: the value of element \"C1\"", 0), 0u)
        << warnings[3];
    EXPECT_EQ(warnings[4],
              "rows 13 to 21: 3 more elements whose values are blank at all three stations: "
              "counted as 0");
}

// A table sorted by label: the warning names --storeys distinct, which gives each storey one
// column, so with it the order is no fault.
TEST(LayoutChecks, AStoreyThatComesBackNamesStoreysDistinct) {
    MemoryHost sorted =
        exportHost({{u"L2", u"C1"}, {u"L1", u"C1"}, {u"L2", u"C2"}, {u"L1", u"C2"}});
    std::vector<Notice> found = warnings(sorted);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].remedy, (Remedy{"storeys", "distinct"}));
    TableReading distinct;
    distinct.storeys = StoreyColumns::Distinct;
    EXPECT_EQ(check(sorted, distinct), std::vector<std::string>{});
}

TEST(LayoutChecks, FieldsFoundByNameAreCheckedWhereTheyStand) {
    MemoryHost host = exportHost(kTidy);
    // Storey and label exchanged, and named so.
    for (int row = 2; row <= host.range.rowCount; ++row) {
        CellValue storey = host.readCell(row, 1);
        host.set(row, 1, host.readCell(row, 2));
        host.set(row, 2, storey);
    }
    TableReading reading;
    reading.fieldsByName = true;
    reading.columns = findFieldColumns(host, host.range.columnCount);
    EXPECT_EQ(reading.columns.level, 2);
    EXPECT_EQ(reading.columns.label, 1);
    EXPECT_EQ(check(host, reading), std::vector<std::string>{});
}

// Row 3 of the value column: a unit other than mm² is a warning naming --units; blank and
// unknown units say nothing, as before. With --units, the unit is read, and only a unit it does
// not know is told.
TEST(LayoutChecks, TheUnitRowOfTheValueColumn) {
    struct Case {
        const char16_t* unit;  // nullptr: the cell is empty
        bool exactValues;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {u"mm\u00B2", false, {}},
        {u" MM2 ", false, {}},
        {u"sq mm", false, {}},
        {nullptr, false, {}},
        {u"", false, {}},
        {u"kip", false, {}},
        {u"mm", false, {}},
        {u"cm\u00B2",
         false,
         {"cell R3C11 gives the values' unit as \"cm\xC2\xB2\": they are read as whole mm\xC2\xB2, "
          "so the summary's values and percentages are wrong; --units reads them in cm\xC2\xB2"}},
        {u"sq in",
         false,
         {"cell R3C11 gives the values' unit as \"sq in\": they are read as whole mm\xC2\xB2, so "
          "the summary's values and percentages are wrong; --units reads them in in\xC2\xB2"}},
        {u"m2",
         false,
         {"cell R3C11 gives the values' unit as \"m2\": they are read as whole mm\xC2\xB2, so the "
          "summary's values and percentages are wrong; --units reads them in m\xC2\xB2"}},
        {u"cm\u00B2", true, {}},
        {u"in\u00B2", true, {}},
        {u"mm\u00B2", true, {}},
        {nullptr, true, {}},
        {u"  ", true, {}},
        {u"kip",
         true,
         {"cell R3C11 holds \"kip\", which is not a unit --units reads (mm\xC2\xB2, cm\xC2\xB2, "
          "m\xC2\xB2, in\xC2\xB2, ft\xC2\xB2): the values are read as mm\xC2\xB2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit == nullptr ? "(empty)" : textToUtf8(c.unit)) +
                     (c.exactValues ? " with --units" : ""));
        MemoryHost host = exportHost(kTidy);
        host.input.erase({3, 11});
        if (c.unit != nullptr) host.set(3, 11, txt(c.unit));
        TableReading reading;
        reading.exactValues = c.exactValues;
        std::vector<Notice> found = warnings(host, reading);
        std::vector<std::string> texts;
        for (const Notice& notice : found) texts.push_back(notice.text);
        EXPECT_EQ(texts, c.warnings);
        if (!found.empty() && !c.exactValues) {
            EXPECT_EQ(found[0].kind, Notice::Kind::Warning);
            EXPECT_EQ(found[0].remedy, (Remedy{"units", ""}));
        }
        if (!found.empty() && c.exactValues) {
            EXPECT_FALSE(found[0].remedy);
        }
    }
}

// With --fields auto the unit is the one above As, wherever row 2 names it.
TEST(LayoutChecks, TheUnitIsReadWhereTheValueFieldIs) {
    MemoryHost host = exportHost(kTidy);
    for (int row = 2; row <= host.range.rowCount; ++row) {
        host.set(row, 12, host.readCell(row, 11));
        host.set(row, 11, row == 2 ? txt(u"AsMin") : host.readCell(row, 10));
    }
    host.set(3, 11, txt(u"mm\u00B2"));
    host.set(3, 12, txt(u"cm\u00B2"));
    TableReading reading;
    reading.fieldsByName = true;
    reading.columns = findFieldColumns(host, host.range.columnCount);
    ASSERT_EQ(reading.columns.value, 12);
    const std::vector<std::string> found = check(host, reading);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("cell R3C12 gives the values' unit as \"cm\xC2\xB2\"", 0), 0u)
        << found[0];
}

}  // namespace
}  // namespace cs
