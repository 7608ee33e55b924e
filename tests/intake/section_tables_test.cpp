#include "intake/section_tables.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/failure.h"
#include "intake/table_title.h"
#include "support/memory_host.h"

namespace cs {
namespace {

using test::num;
using test::txt;
using Sheet = std::map<std::pair<std::int32_t, std::int32_t>, CellValue>;

const char16_t* kRectangular = u"TABLE:  Frame Section Property Definitions - Concrete Rectangular";
const char16_t* kCircle = u"TABLE:  Frame Section Property Definitions - Concrete Circle";

// A table as the export writes it: the title, the names, the units, then one row a section.
Sheet tableSheet(const char16_t* title, const std::vector<std::vector<CellValue>>& rows) {
    Sheet sheet;
    sheet[{1, 1}] = txt(title);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].kind != CellValue::Kind::Empty)
                sheet[{static_cast<std::int32_t>(r + 2), static_cast<std::int32_t>(c + 1)}] =
                    rows[r][c];
        }
    }
    return sheet;
}

// A definition in a line: "rectangle 600 300 sheet 2 "Rect" row 4", or its problem.
std::string describe(const SectionTable& table, const Text& name) {
    const SectionDefinition* d = table.find(name);
    if (d == nullptr) return "(none)";
    if (!d->problem.empty()) return d->problem;
    char out[64];
    if (d->shape == SectionDefinition::Shape::Circle) {
        std::snprintf(out, sizeof out, "circle %g ", d->depth);
    } else {
        std::snprintf(out, sizeof out, "rectangle %g %g ", d->depth, d->width);
    }
    return out + d->place;
}

test::MemoryHost workbookHost() {
    test::MemoryHost host;
    host.sheetList = {
        {u"Columns", true}, {u"Rect", true}, {u"Circ", true}, {u"Chart", false}, {u"Forces", true}};
    host.otherSheets[2] = tableSheet(
        kRectangular, {
                          {txt(u"Name"), txt(u"Material"), txt(u" depth "), txt(u"Width")},
                          {CellValue(), CellValue(), txt(u"cm"), txt(u" MM")},
                          {txt(u"COL-A"), txt(u"C30"), num(60), num(300)},
                          {num(600), txt(u"C30"), num(30.5), txt(u"300")},
                          {txt(u"COL-A"), txt(u"C30"), num(99), num(99)},  // again
                          {CellValue(), txt(u"C30"), num(1), num(1)},      // no name
                          {txt(u"BAD"), txt(u"C30"), txt(u"x"), num(300)},
                          {txt(u"NEG"), txt(u"C30"), num(40), num(-1)},
                          {txt(u"EMPTY"), txt(u"C30")},
                      });
    host.otherSheets[3] = tableSheet(kCircle, {
                                                  {txt(u"Name"), txt(u"Diameter")},
                                                  {CellValue(), txt(u"m")},
                                                  {txt(u"PILE"), num(0.75)},
                                                  {txt(u"COL-A"), num(1)},  // the first stays
                                              });
    // Another table of the export, with a column of the same name: not read.
    host.otherSheets[5] = tableSheet(u"TABLE:  Column Forces",
                                     {{txt(u"Name"), txt(u"Depth")}, {}, {txt(u"F1"), num(1)}});
    return host;
}

TEST(SectionTables, ReadsBothTablesInMillimetresFromTheUnitsOfRowThree) {
    test::MemoryHost host = workbookHost();
    const SectionTable table = readSectionTables(host, NumberLocale{});
    EXPECT_EQ(describe(table, u"COL-A"), "rectangle 600 300 sheet 2 \"Rect\" row 4");
    EXPECT_EQ(describe(table, u"600"), "rectangle 305 300 sheet 2 \"Rect\" row 5");
    EXPECT_EQ(describe(table, u"PILE"), "circle 750 sheet 3 \"Circ\" row 4");
    EXPECT_EQ(describe(table, u"BAD"),
              "sheet \"Rect\" cell C8, the depth of section \"BAD\", holds \"x\", which is not a "
              "length");
    EXPECT_EQ(describe(table, u"NEG"),
              "sheet \"Rect\" cell D9, the width of section \"NEG\", holds -1, which is not a "
              "length");
    EXPECT_EQ(describe(table, u"EMPTY"),
              "sheet \"Rect\" cell C10, the depth of section \"EMPTY\", holds nothing, which is "
              "not a length");
    EXPECT_EQ(describe(table, u"F1"), "(none)");
    EXPECT_EQ(table.definitions.size(), 6u);
    // Only the section tables were read beyond their first cell; the chart sheet not at all.
    EXPECT_EQ(host.visitedSheets, (std::vector<std::int32_t>{2, 2, 3, 3}));
}

TEST(SectionTables, EachUnitAndTheOtherNamesOfTheDimensions) {
    struct Case {
        CellValue unit;
        double depth;  // of 2 in that unit, in mm; 0: error 13
    };
    const Case cases[] = {
        {txt(u"mm"), 2},    {txt(u"cm"), 20},     {txt(u"m"), 2000},
        {txt(u"in"), 50.8}, {txt(u" IN "), 50.8}, {txt(u"ft"), 609.6},
        {CellValue(), 2},   {txt(u"yd"), 0},      {num(1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.unit.text));
        test::MemoryHost host;
        host.sheetList = {{u"Columns", true}, {u"Rect", true}};
        host.otherSheets[2] = tableSheet(kRectangular, {{txt(u"Name"), txt(u"t3"), txt(u"t2")},
                                                        {CellValue(), c.unit, txt(u"mm")},
                                                        {txt(u"R"), num(2), num(3)}});
        try {
            const SectionTable table = readSectionTables(host, NumberLocale{});
            ASSERT_NE(table.find(u"R"), nullptr);
            EXPECT_DOUBLE_EQ(table.find(u"R")->depth, c.depth);
            EXPECT_DOUBLE_EQ(table.find(u"R")->width, 3);
        } catch (const Failure& failure) {
            EXPECT_EQ(c.depth, 0);
            EXPECT_EQ(failure.number(), ErrorNumber::TypeMismatch);
            EXPECT_NE(failure.context().find("sheet \"Rect\" cell B3 holds "), std::string::npos)
                << failure.context();
            EXPECT_NE(failure.context().find("which is not a length unit (mm, cm, m, in or ft)"),
                      std::string::npos);
        }
    }
}

TEST(SectionTables, ATableWhoseRowTwoLacksANameIsErrorThirteen) {
    test::MemoryHost host;
    host.sheetList = {{u"Columns", true}, {u"Circ", true}};
    host.otherSheets[2] =
        tableSheet(kCircle, {{txt(u"Name"), txt(u"Material")}, {}, {txt(u"P"), txt(u"C30")}});
    try {
        readSectionTables(host, NumberLocale{});
        ADD_FAILURE() << "read";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), ErrorNumber::TypeMismatch);
        EXPECT_EQ(failure.context(),
                  "sheet \"Circ\" row 2 does not name the section definitions' diameter, "
                  "\"Diameter\" or \"t3\"; it names \"Name\", \"Material\"");
    }
}

TEST(TableTitle, NamesTheSectionDefinitionTables) {
    struct Case {
        CellValue cell;
        SectionTableKind kind;
    };
    const Case cases[] = {
        {txt(kRectangular), SectionTableKind::Rectangular},
        {txt(kCircle), SectionTableKind::Circle},
        {txt(u"table: frame section property definitions -- concrete CIRCLE"),
         SectionTableKind::Circle},
        {txt(u"TABLE:  Frame Section Property Definitions - Concrete Tee"), SectionTableKind::None},
        {txt(u"TABLE:  Frame Section Property Definitions - Steel Circle"), SectionTableKind::None},
        {txt(u"Frame Section Property Definitions - Concrete Circle"), SectionTableKind::None},
        {txt(u"TABLE:  Frame Section Property Definitions - Concrete Circle 2"),
         SectionTableKind::Circle},  // words only: the digit is no word
        {txt(u"TABLE:  Frame Section Property Definitions - Concrete Circle Rebar"),
         SectionTableKind::None},
        {num(1), SectionTableKind::None},
        {CellValue(), SectionTableKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.cell.text));
        EXPECT_EQ(namesSectionDefinitionTable(c.cell), c.kind);
    }
}

}  // namespace
}  // namespace cs
